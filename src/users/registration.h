#pragma once

namespace platform {
class WindowRegistry;
}

namespace users {

// Registers the user-account, rights, supervisor-password and activity-log windows
// with the window registry, under their given names.
void registerUsersWindows(platform::WindowRegistry &registry);

} // namespace users
