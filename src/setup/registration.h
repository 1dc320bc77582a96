#pragma once

namespace platform {
class WindowRegistry;
}

namespace setup {

// Registers every window of the hotel and room setup with the window
// registry, under its given name ("hotelid", "SalamPisah").
void registerSetupWindows(platform::WindowRegistry &registry);

} // namespace setup
