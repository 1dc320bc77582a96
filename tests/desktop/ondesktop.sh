#!/usr/bin/env bash
# Runs a test program on a virtual 1366 x 768 X display (Xvfb) under a
# window manager (openbox) that keeps 40 pixels at the bottom for a taskbar,
# so that the work area is 1366 x 728. Usage: ondesktop.sh CONFIG PROGRAM [ARGS]
set -u
# The window manager reads its configuration only by an absolute path.
config="$(realpath "$1")"
program="$(realpath "$2")"
shift 2
for tool in Xvfb openbox xprop xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing: scripts/setup installs it"
    exit 1
  fi
done
dir="$(mktemp -d)"
pids=()
finish() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$dir"
}
trap finish EXIT

# Xvfb takes a free display itself and writes its number once it listens.
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
pids+=($!)
for _ in $(seq 600); do
  [ -s "$dir/display" ] && break
  sleep 0.05
done
if [ ! -s "$dir/display" ]; then
  echo "Xvfb did not start"
  cat "$dir/xvfb.log"
  exit 1
fi
export DISPLAY=":$(head -n 1 "$dir/display")"

HOME="$dir" openbox --config-file "$config" >"$dir/wm.log" 2>&1 &
pids+=($!)
ready=no
for _ in $(seq 600); do
  if xprop -root _NET_WORKAREA 2>/dev/null | grep -q "= 0, 0, 1366, 728"; then
    ready=yes
    break
  fi
  sleep 0.05
done
if [ "$ready" != yes ]; then
  echo "the window manager did not set up its work area"
  cat "$dir/wm.log"
  exit 1
fi

QT_QPA_PLATFORM=xcb "$program" "$@"
