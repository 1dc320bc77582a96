#include "app/startup.h"

#include "accounting/registration.h"
#include "audit/registration.h"
#include "cashier/registration.h"
#include "core/corewindows.h"
#include "frontoffice/registration.h"
#include "keycards/registration.h"
#include "platform/buttonkeys.h"
#include "platform/programicon.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "rooms/registration.h"
#include "reports/registration.h"
#include "setup/registration.h"
#include "statistics/registration.h"
#include "users/registration.h"

#include <QApplication>
#include <QLocale>

namespace app {

int run(QApplication &application)
{
    QLocale::setDefault(QLocale::c());
    application.setApplicationName(QStringLiteral("Corvantis Hotel"));
    // The login window closes before the main window shows; only the end
    // of the program (logout, Cancel, the main window's close) stops the run.
    application.setQuitOnLastWindowClosed(false);
    platform::installFontSubstitutions();
    platform::installButtonEnterKey();
    platform::installProgramIcon();
    platform::WindowRegistry &registry = platform::windows();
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
    core::startProgram();
    return application.exec();
}

} // namespace app
