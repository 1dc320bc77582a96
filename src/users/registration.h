#pragma once

namespace platform {
class WindowRegistry;
}

namespace users {

// Registers every window of the users, rights and activity-log windows
// with the window registry, under its given name.
void registerUsersWindows(platform::WindowRegistry &registry);

} // namespace users
