#include "users/registration.h"

#include "platform/windowregistry.h"
#include "users/logact.h"
#include "users/passmanager.h"

namespace users {

void registerUsersWindows(platform::WindowRegistry &registry)
{
    using platform::Placement;
    registry.add<PassManager>(PassManager::Name, Placement::OnTop);
    registry.add<LogAct>(LogAct::Name, Placement::OnTop);
}

} // namespace users
