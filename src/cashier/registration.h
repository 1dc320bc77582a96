#pragma once

namespace platform {
class WindowRegistry;
}

namespace cashier {

// Registers every window of the cashier (the cashier list and the folio
// windows) with the window registry, under their given names.
void registerCashierWindows(platform::WindowRegistry &registry);

} // namespace cashier
