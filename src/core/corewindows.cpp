/*
 * Registers the windows of this folder and chooses the first one the clerk sees. startProgram()
 * finds its windows by Name in platform::windows(), so they must be registered there beforehand.
 */
#include "core/corewindows.h"

#include "core/compress.h"
#include "core/connection.h"
#include "core/databasebaru.h"
#include "core/databaselocation.h"
#include "core/frmfirstuser.h"
#include "core/frmuser.h"
#include "core/login.h"
#include "core/mdiform1.h"
#include "core/menu.h"
#include "core/optimasi2.h"
#include "platform/database.h"
#include "platform/endprogram.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/windowregistry.h"

namespace core {

void registerCoreWindows(platform::WindowRegistry &registry)
{
    using platform::Placement;
    registry.add<frmuser>(Placement::Free);
    registry.add<frmFirstUser>(Placement::Free);
    registry.add<MDIForm1>(Placement::Free);
    registry.add<Menu>(Placement::Child);
    registry.add<database>(Placement::OnTop);
    registry.add<databasebaru>(Placement::OnTop);
    registry.add<Optimasi2>(Placement::OnTop);
    registry.add<Compress>(Placement::OnTop);
}

void startProgram()
{
    platform::WindowRegistry &reg = platform::windows();
    reg.get(frmuser::Name);
    bool anyUser = false;
    try {
        // hotelDb() opens the hotel file itself when no connection exists yet, and otherwise
        // returns the one already open. A database error here must not pass for "no user", which
        // would bring up the first-user window.
        anyUser = hasLoginUser(hotelDb());
    } catch (const platform::DbError &e) {
        platform::reportFailure(nullptr, e);
        platform::endProgram(1);
    }
    reg.show(anyUser ? frmuser::Name : frmFirstUser::Name);
}

} // namespace core
