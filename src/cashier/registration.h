#pragma once

namespace platform {
class WindowRegistry;
}

namespace cashier {

// Registers the windows of this folder.
void registerCashierWindows(platform::WindowRegistry &registry);

} // namespace cashier
