#pragma once

// Another desk as another process: a child forked from the test opens the
// hotel file on a connection of its own, does a desk's work on it and
// leaves, as a second copy of the program on the network would.

#include "support/crash.h"

#include <QSqlDatabase>
#include <QString>

#include <climits>
#include <functional>
#include <stdexcept>

namespace testsupport {

// Runs `work` in a child process on its own connection to `file` and waits
// for it. True when the work ran to its end; false when it threw (a check of
// the child's throws std::runtime_error to say it failed). The program's
// connections are closed first and reopen on first use; the caller holds
// no transaction open across the call.
inline bool onOtherDesk(const QString &file, const std::function<void(const QSqlDatabase &)> &work)
{
    return runChild(INT_MAX, [&] { work(childConnection(file)); }) == ChildEnd::Finished;
}

// The child's check: throws when `holds` is false, so onOtherDesk says the
// desk's work did not go as expected.
inline void deskExpects(bool holds, const char *what)
{
    if (!holds)
        throw std::runtime_error(what);
}

} // namespace testsupport
