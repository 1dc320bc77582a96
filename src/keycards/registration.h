#pragma once

namespace platform {
class WindowRegistry;
}

namespace keycards {

// Registers every key-card window with the window registry, under its
// given name.
void registerKeycardWindows(platform::WindowRegistry &registry);

} // namespace keycards
