#include "core/corewindows.h"

#include "core/frmfirstuser.h"
#include "core/frmuser.h"
#include "core/login.h"
#include "core/mdiform1.h"
#include "core/menu.h"
#include "platform/database.h"
#include "platform/endprogram.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/windowregistry.h"

namespace core {

void registerCoreWindows(platform::WindowRegistry &registry)
{
    using platform::Placement;
    registry.add<frmuser>(QStringLiteral("frmuser"), Placement::Free);
    registry.add<frmFirstUser>(QStringLiteral("frmFirstUser"), Placement::Free);
    registry.add<MDIForm1>(QStringLiteral("MDIForm1"), Placement::Free);
    registry.add<Menu>(QStringLiteral("Menu"), Placement::Child);
}

void startProgram()
{
    platform::WindowRegistry &reg = platform::windows();
    reg.get(QStringLiteral("frmuser"));
    bool anyUser = false;
    try {
        anyUser = hasLoginUser();
    } catch (const platform::DbError &e) {
        platform::reportFailure(nullptr, e);
        platform::endProgram(1);
    }
    reg.show(anyUser ? QStringLiteral("frmuser") : QStringLiteral("frmFirstUser"));
}

} // namespace core
