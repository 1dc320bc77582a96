#pragma once

#include "core/rights.h"

#include <QString>

namespace core {

// Who does an action: the user's id and name, as documents and the log
// carry them, and the user's rights string. Logic takes it as an argument;
// a window builds it from the login (LoginState::actor()), a night run or a
// test names its own.
struct Actor {
    QString id;
    QString name;
    QString rights;

    // Whether the rights string grants position p (1..59), failing closed
    // as the login state does.
    bool right(int position) const { return flagGrants(rights, position); }
};

} // namespace core
