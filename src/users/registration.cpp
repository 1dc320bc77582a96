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
    registry.add<tambahuser>(tambahuser::Name, Placement::OnTop);
    registry.add<gantipass>(gantipass::Name, Placement::OnTop);
    registry.add<hakakses>(hakakses::Name, Placement::OnTop);
    registry.add<PassManager>(PassManager::Name, Placement::OnTop);
    registry.add<LogAct>(LogAct::Name, Placement::OnTop);
}

} // namespace users
