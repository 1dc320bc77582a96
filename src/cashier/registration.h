#pragma once

namespace platform {
class WindowRegistry;
}

namespace cashier {

// Registers every window of the cashier (the cashier list and the folio
// windows) with the window registry, under its given name.
void registerCashierWindows(platform::WindowRegistry &registry);

} // namespace cashier
