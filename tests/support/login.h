#pragma once

// A test's user logged in the way a granted login leaves the state: through
// the login's own completion (core::completeLogin), with the rights string
// given. Only the password check is left out; the settings switches keep
// what they were.

#include "core/login.h"
#include "core/loginstate.h"

#include <QString>

namespace testsupport {

inline void logIn(const QString &name, const QString &id,
                  const QString &rights = QString(core::LoginState::RightCount, QLatin1Char('1')))
{
    const core::LoginState &state = core::LoginState::instance();
    const core::SettingsSwitches switches{state.keyCardsInUse(), state.guestSignatureColumn(), state.invoiceInOnePass(),
                                          state.refuseDirtyRoomsAtCheckIn()};
    core::completeLogin(name, switches, core::LoginResult{core::LoginOutcome::Granted, {}, id, rights});
}

// The state as it is before anyone logged in: no user, no rights, every
// switch off and no guest row clicked. The fixture puts it back after each
// test so that no test inherits another's login.
inline void logOut()
{
    core::LoginState &state = core::LoginState::instance();
    state.setLoginUser(QString(), QString());
    state.setFlag(QString());
    state.setLastGuestRoom(QStringLiteral("Text3"));
    state.setKeyCardsInUse(false);
    state.setGuestSignatureColumn(false);
    state.setInvoiceInOnePass(false);
    state.setRefuseDirtyRoomsAtCheckIn(false);
    state.notifyChanged();
}

} // namespace testsupport
