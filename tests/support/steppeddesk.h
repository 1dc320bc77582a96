#pragma once

// Another desk as another process that keeps its connection, and with it
// the connection's own work tables, from one step to the next: the test
// runs each step at the moment the race needs it, so the desk can read
// before the test's save and write after it. (onOtherDesk, otherdesk.h,
// runs a desk's work in one go.)

#include "support/crash.h"

#include <QSqlDatabase>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <exception>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

class SteppedDesk {
public:
    using Step = std::function<void(const QSqlDatabase &)>;

    // Forks the desk: a child that opens `file` on a connection of its own
    // and waits to be told which of `steps` to run. The test's own
    // connections stay open; the child never touches them.
    SteppedDesk(const QString &file, std::vector<Step> steps)
    {
        int toChild[2];
        int fromChild[2];
        if (::pipe(toChild) != 0)
            return;
        if (::pipe(fromChild) != 0) {
            ::close(toChild[0]);
            ::close(toChild[1]);
            return;
        }
        m_pid = forkAlone();
        if (m_pid == 0) {
            ::close(toChild[1]);
            ::close(fromChild[0]);
            serve(file, steps, toChild[0], fromChild[1]);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        m_to = toChild[1];
        m_from = fromChild[0];
    }
    ~SteppedDesk()
    {
        if (m_to >= 0)
            ::close(m_to);
        if (m_from >= 0)
            ::close(m_from);
        if (m_pid > 0) {
            int status = 0;
            ::waitpid(m_pid, &status, 0);
        }
    }
    SteppedDesk(const SteppedDesk &) = delete;
    SteppedDesk &operator=(const SteppedDesk &) = delete;

    // Runs step `index` in the child and waits for it: true when it ran to
    // its end, false when it threw (a check of the step throws through
    // deskExpects to say it failed) or the desk is gone. The caller holds no
    // transaction open across the call.
    bool run(std::uint32_t index)
    {
        if (m_pid <= 0 || ::write(m_to, &index, sizeof index) != sizeof index)
            return false;
        char done = 0;
        return ::read(m_from, &done, 1) == 1 && done == 1;
    }

private:
    [[noreturn]] static void serve(const QString &file, const std::vector<Step> &steps, int in, int out)
    {
        std::optional<QSqlDatabase> desk;
        try {
            desk = childConnection(file);
        } catch (const std::exception &e) {
            std::fprintf(stderr, "stepped desk: %s\n", e.what());
        }
        std::uint32_t index = 0;
        while (::read(in, &index, sizeof index) == sizeof index) {
            char done = 0;
            try {
                if (desk && index < steps.size()) {
                    steps[index](*desk);
                    done = 1;
                }
            } catch (const std::exception &e) {
                std::fprintf(stderr, "stepped desk, step %u: %s\n", static_cast<unsigned>(index), e.what());
            } catch (...) {
            }
            if (::write(out, &done, 1) != 1)
                break;
        }
        ::_exit(0);
    }

    pid_t m_pid = -1;
    int m_to = -1;
    int m_from = -1;
};

} // namespace testsupport
