#pragma once

namespace platform {
class WindowRegistry;
}

namespace audit {

// The night-audit windows, in the program's registry.
void registerAuditWindows(platform::WindowRegistry &registry);

} // namespace audit
