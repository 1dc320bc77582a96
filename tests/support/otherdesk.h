#pragma once

// Another desk as another process: a child forked from the test opens the
// hotel file on a connection of its own, does a desk's work on it and
// leaves, as a second copy of the program on the network would. The test's
// own connections stay open (its temporary work tables with them); the
// child never touches them.

#include "support/crash.h"

#include <QSqlDatabase>
#include <QString>

#include <cstdio>
#include <functional>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// Runs `work` in a child process on its own connection to `file` and waits
// for it. True when the work ran to its end; false when it threw (a check of
// the child's throws std::runtime_error to say it failed). The caller holds
// no transaction open across the call.
inline bool onOtherDesk(const QString &file, const std::function<void(const QSqlDatabase &)> &work)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        int code = 0;
        try {
            work(childConnection(file));
        } catch (const std::exception &e) {
            std::fprintf(stderr, "other desk: %s\n", e.what());
            code = 3;
        } catch (...) {
            code = 3;
        }
        ::_exit(code);
    }
    if (pid < 0)
        return false;
    int status = 0;
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The child's check: throws when `holds` is false, so onOtherDesk says the
// desk's work did not go as expected.
inline void deskExpects(bool holds, const char *what)
{
    if (!holds)
        throw std::runtime_error(what);
}

} // namespace testsupport
