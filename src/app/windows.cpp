/*
 * Fills one registry with the windows of the whole program by passing it to each module's own
 * registration function in turn, starting with the platform and core windows.
 */
#include "app/windows.h"

#include "accounting/registration.h"
#include "audit/registration.h"
#include "cashier/registration.h"
#include "core/corewindows.h"
#include "frontoffice/registration.h"
#include "keycards/registration.h"
#include "platform/windowregistry.h"
#include "rooms/registration.h"
#include "reports/registration.h"
#include "setup/registration.h"
#include "statistics/registration.h"
#include "users/registration.h"

namespace app {

void registerProgramWindows(platform::WindowRegistry &registry)
{
    // A window added to a module called here needs no change in this list; a new module needs its
    // header and its call.
    platform::registerPlatformWindows(registry);
    core::registerCoreWindows(registry);
    setup::registerSetupWindows(registry);
    frontoffice::registerFrontOfficeWindows(registry);
    users::registerUsersWindows(registry);
    keycards::registerKeycardWindows(registry);
    accounting::registerAccountingWindows(registry);
    cashier::registerCashierWindows(registry);
    rooms::registerRoomsWindows(registry);
    statistics::registerStatisticsWindows(registry);
    audit::registerAuditWindows(registry);
    reports::registerReportsWindows(registry);
}

} // namespace app
