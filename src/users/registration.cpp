/*
 * Hands the given registry five window classes by type, all with the same on-top placement. A
 * further users window needs its header and a line here.
 */
#include "users/registration.h"

#include "platform/windowregistry.h"
#include "users/gantipass.h"
#include "users/hakakses.h"
#include "users/tambahuser.h"
#include "users/logact.h"
#include "users/passmanager.h"

namespace users {

void registerUsersWindows(platform::WindowRegistry &registry)
{
    using platform::Placement;
    registry.add<tambahuser>(Placement::OnTop);
    registry.add<gantipass>(Placement::OnTop);
    registry.add<hakakses>(Placement::OnTop);
    registry.add<PassManager>(Placement::OnTop);
    registry.add<LogAct>(Placement::OnTop);
}

} // namespace users
