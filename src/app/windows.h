#pragma once

namespace platform {
class WindowRegistry;
}

namespace app {

// Every window of the program, registered as the program runs them; the
// benchmark registers the same list.
void registerProgramWindows(platform::WindowRegistry &registry);

} // namespace app
