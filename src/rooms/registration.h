#pragma once

namespace platform {
class WindowRegistry;
}

namespace rooms {

// Registers every window of room status and housekeeping with the window
// registry, under its given name.
void registerRoomsWindows(platform::WindowRegistry &registry);

} // namespace rooms
