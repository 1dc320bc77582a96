/*
 * Passes the one registry that platform::windows() returns through each module's register function
 * in turn, so a test can then walk windows().names() and open each window by name.
 */
#pragma once

// The registrations of the program, as app::run makes them, for the tests
// that read every window.

#include "accounting/registration.h"
#include "audit/registration.h"
#include "cashier/registration.h"
#include "core/corewindows.h"
#include "frontoffice/registration.h"
#include "keycards/registration.h"
#include "platform/splash.h"
#include "platform/windowregistry.h"
#include "reports/registration.h"
#include "rooms/registration.h"
#include "setup/registration.h"
#include "statistics/registration.h"
#include "users/registration.h"

namespace testsupport {

inline void registerEverything()
{
    using platform::windows;
    // A new module needs its call added here: tests that loop over windows().names() check only
    // what was registered, and would pass without its windows.
    platform::registerPlatformWindows(windows());
    core::registerCoreWindows(windows());
    setup::registerSetupWindows(windows());
    frontoffice::registerFrontOfficeWindows(windows());
    users::registerUsersWindows(windows());
    keycards::registerKeycardWindows(windows());
    accounting::registerAccountingWindows(windows());
    cashier::registerCashierWindows(windows());
    rooms::registerRoomsWindows(windows());
    statistics::registerStatisticsWindows(windows());
    audit::registerAuditWindows(windows());
    reports::registerReportsWindows(windows());
}

} // namespace testsupport
