#pragma once

namespace platform {
class WindowRegistry;
}

namespace statistics {

// Registers every window of the statistics views with the window registry,
// under its given name.
void registerStatisticsWindows(platform::WindowRegistry &registry);

} // namespace statistics
