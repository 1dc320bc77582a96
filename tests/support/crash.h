#pragma once

// A child process killed with SIGKILL in the middle of its database writes,
// to prove what a crash can leave in the files.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

#include <sys/types.h>

namespace testsupport {

enum class ChildEnd {
    Killed,   // killed before the write it was to be killed at
    Finished, // did its work and left before that write
    Failed,   // threw, or ended in another way
};

// Forks a child that runs `work` with every write of SQLite counted: each
// write, truncation and sync of a database, journal or super-journal file
// and each deletion of such a file is one step, and the child is killed
// with SIGKILL just before step `killAt` (from 0). The program's
// connections are closed first and reopen on first use afterwards: the
// child must open connections of its own (childConnection), and the caller
// must hold no other connection in a transaction.
ChildEnd runChild(int killAt, const std::function<void()> &work);

// Kills the child at step 0, 1, 2 ... until it finishes: `before` puts the
// files in place for each run, `work` runs in the child, and `after(step,
// killed)` checks the files in the parent after each run and says whether
// they hold the work. Expects runs killed with the work held and without
// it, so that the kills reached into the commit.
void killAtEveryStep(const std::function<void()> &before, const std::function<void()> &work,
                     const std::function<bool(int step, bool killed)> &after);

// A connection of the child's own on the file, opened as the program opens
// its files (busy wait, settings).
QSqlDatabase childConnection(const QString &path);

// fork() with none of the session's own threads running. A thread inside
// SQLite at the moment of the fork (the accounting file's background
// check) leaves SQLite's locks held in the child, whose first statement
// then waits forever: the session's checks are ended first (the parent's
// next start of the file checks it again).
pid_t forkAlone();

// Moves database files, each with the journal and super-journal files
// beside it, into `folder` (made when missing, emptied first), as the
// folder would be moved after a crash: their new paths, in order. The
// program's connections are closed first; the caller closes its own.
QStringList moveWithJournals(const QStringList &paths, const QString &folder);

// Copies of database files, taken when made (each beside its file, with
// `suffix` added), put back in place before each run with no journal or
// super-journal of an earlier run left beside them. The program's
// connections are closed first both times; the caller closes its own.
class SavedFiles {
public:
    explicit SavedFiles(const QStringList &paths, const QString &suffix = QStringLiteral(".saved"));
    void putBack() const;

private:
    QStringList m_paths;
    QString m_suffix;
};

} // namespace testsupport
