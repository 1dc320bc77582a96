/*
 * Adds the key-card window classes to the registry, all with on-top placement.
 */
#include "keycards/registration.h"

#include "keycards/dldlock.h"
#include "keycards/dleguard.h"
#include "keycards/dleguardy8.h"
#include "keycards/dlguardy8.h"
#include "keycards/dlonindo.h"
#include "keycards/dlxeeder.h"
#include "keycards/dorlok.h"
#include "platform/windowregistry.h"

namespace keycards {

void registerKeycardWindows(platform::WindowRegistry &registry)
{
    using platform::Placement;
    // No name is passed, only the class and its placement. A further key-card window needs its
    // header included above and a line of its own here.
    registry.add<DLDLock>(Placement::OnTop);
    registry.add<DLXeeder>(Placement::OnTop);
    registry.add<DlOnindo>(Placement::OnTop);
    registry.add<DlEguard>(Placement::OnTop);
    registry.add<DlGuardY8>(Placement::OnTop);
    registry.add<DlEguardY8>(Placement::OnTop);
    registry.add<DorLok>(Placement::OnTop);
}

} // namespace keycards
