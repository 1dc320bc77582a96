#!/usr/bin/env bash
# Starts the program from a copy of its program folder and checks that it is
# still running after a few seconds (it waits for its user).
set -u
exe="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
cp -r "$(dirname "$exe")"/. "$dir"/
cd "$dir"
timeout 4 "./$(basename "$exe")" >/dev/null 2>&1
rc=$?
if [ $rc -eq 124 ]; then
  echo "program started and kept running"
  exit 0
fi
echo "program ended early with code $rc"
exit 1
