#pragma once

namespace platform {
class WindowRegistry;
}

namespace users {

// Registers every window of the user accounts with the window registry,
// under its given name.
void registerUsersWindows(platform::WindowRegistry &registry);

} // namespace users
