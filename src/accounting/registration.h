#pragma once

namespace platform {
class WindowRegistry;
}

namespace accounting {

// Registers every window of the accounting link with the window registry,
// under its given name ("Dperkiraan_sok").
void registerAccountingWindows(platform::WindowRegistry &registry);

} // namespace accounting
