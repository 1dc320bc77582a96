#include "keycards/registration.h"

#include "keycards/dldlock.h"
#include "platform/windowregistry.h"

namespace keycards {

void registerKeycardWindows(platform::WindowRegistry &registry)
{
    using platform::Placement;
    registry.add<DLDLock>(DLDLock::Name, Placement::OnTop);
}

} // namespace keycards
