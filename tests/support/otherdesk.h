#pragma once

// Another desk as another process: a child forked from the test opens the
// hotel file on a connection of its own, does a desk's work on it and
// leaves, as a second copy of the program on the network would. The test's
// own connections stay open (its temporary work tables with them); the
// child never touches them.

#include "support/crash.h"

#include <QSqlDatabase>
#include <QSqlQuery>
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
    const pid_t pid = forkAlone();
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

// Another desk that holds the whole file in a child process while it
// lives: the child begins an exclusive transaction on its own connection
// and keeps it until release() or the end of the scope, so no statement of
// this process on the file gets through meanwhile (each waits its busy
// wait, then fails as busy).
class FileHeldOnOtherDesk {
public:
    explicit FileHeldOnOtherDesk(const QString &file)
    {
        int ready[2];
        int done[2];
        if (::pipe(ready) != 0)
            return;
        if (::pipe(done) != 0) {
            ::close(ready[0]);
            ::close(ready[1]);
            return;
        }
        m_pid = forkAlone();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(done[1]);
            char held = 0;
            try {
                QSqlDatabase db = childConnection(file);
                QSqlQuery q(db);
                held = q.exec(QStringLiteral("BEGIN EXCLUSIVE")) ? 1 : 0;
            } catch (...) {
            }
            (void)!::write(ready[1], &held, 1);
            char end = 0;
            (void)!::read(done[0], &end, 1); // until the parent lets go
            ::_exit(held ? 0 : 3);
        }
        ::close(ready[1]);
        ::close(done[0]);
        m_release = done[1];
        char held = 0;
        m_holds = m_pid > 0 && ::read(ready[0], &held, 1) == 1 && held == 1;
        ::close(ready[0]);
    }
    ~FileHeldOnOtherDesk() { release(); }
    FileHeldOnOtherDesk(const FileHeldOnOtherDesk &) = delete;
    FileHeldOnOtherDesk &operator=(const FileHeldOnOtherDesk &) = delete;

    // Whether the child took the file.
    bool holds() const { return m_holds; }
    // Lets the file go: the child ends, its transaction with it.
    void release()
    {
        if (m_release >= 0) {
            ::close(m_release);
            m_release = -1;
        }
        if (m_pid > 0) {
            int status = 0;
            ::waitpid(m_pid, &status, 0);
            m_pid = -1;
        }
        m_holds = false;
    }

private:
    pid_t m_pid = -1;
    int m_release = -1;
    bool m_holds = false;
};

} // namespace testsupport
