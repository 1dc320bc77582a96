#pragma once

#include <functional>

namespace platform {

// How long work reports its progress, without knowing who shows it: told
// the number of steps once, then each step done, then that it finished
// (also after a failure). Any of the three may be left empty. A window
// shows it on a bar with progressOn() (platform/progressbar.h).
struct Progress {
    std::function<void(int total)> started;
    std::function<void(int done)> advanced;
    std::function<void()> finished;
};

} // namespace platform
