/*
 * Declares the call that adds the report windows to a registry.
 */
#pragma once

namespace platform {
class WindowRegistry;
}

namespace reports {

void registerReportsWindows(platform::WindowRegistry &registry);

} // namespace reports
