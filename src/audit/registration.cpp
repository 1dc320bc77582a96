/*
 * Adds the night-audit window to the program's window registry, placed on top.
 */
#include "audit/registration.h"

#include "audit/tutuphari.h"
#include "platform/windowregistry.h"

namespace audit {

void registerAuditWindows(platform::WindowRegistry &registry)
{
    registry.add<tutuphari>(platform::Placement::OnTop);
}

} // namespace audit
