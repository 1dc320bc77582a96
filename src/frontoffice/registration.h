#pragma once

namespace platform {
class WindowRegistry;
}

namespace frontoffice {

// Registers every window of the front office (reservations and check-in)
// with the window registry, under its given name.
void registerFrontOfficeWindows(platform::WindowRegistry &registry);

} // namespace frontoffice
