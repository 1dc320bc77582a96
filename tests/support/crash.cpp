/*
 * Runs work in a forked child whose SQLite file calls pass through a counting layer, and kills the
 * child at a chosen call, so that a test can see what a sudden death leaves on disk. The counters
 * are plain globals: the child sets its own copies after the fork, and the parent learns the
 * outcome only from the exit status. Calling with 0, 1, 2 and so on walks through the work until a
 * run finishes unkilled. The file helpers restore or move a database together with its journals
 * between runs, closing this process's connections first.
 */
#include "support/crash.h"

#include "core/accountingoutbox.h"
#include "core/connection.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {

// A VFS over the default one that counts the writing calls and kills the
// process at one of them. Only the child registers it.
sqlite3_vfs *base = nullptr;
// SQLite keeps the pointers to this and to the method table, so both have to outlive every
// connection.
sqlite3_vfs counting;
sqlite3_io_methods methods;
long steps = 0;
long killAt = -1;

// Compares before counting up, so killAt 0 dies at the first counted call. The kill comes before
// the real call, which therefore does not happen. SIGKILL cannot be caught: no destructor,
// rollback or clean-up runs.
void step()
{
    if (steps++ == killAt)
        ::kill(::getpid(), SIGKILL);
}

// The base member must stay first, because SQLite handles the whole as a sqlite3_file. The default
// layer's own file object lies directly behind this struct in the same allocation.
struct CountedFile {
    sqlite3_file file;
    sqlite3_file *real;
};

sqlite3_file *real(sqlite3_file *f)
{
    return reinterpret_cast<CountedFile *>(f)->real;
}

int xClose(sqlite3_file *f)
{
    return real(f)->pMethods->xClose(real(f));
}
// Reads, locks and size queries are passed on uncounted: a kill there leaves the same files as one
// at the next counted call.
int xRead(sqlite3_file *f, void *buffer, int amount, sqlite3_int64 offset)
{
    return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
}
int xWrite(sqlite3_file *f, const void *buffer, int amount, sqlite3_int64 offset)
{
    step();
    return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
}
int xTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    step();
    return real(f)->pMethods->xTruncate(real(f), size);
}
// Counted although it changes no content; what was written before stays readable after the kill,
// since the system's cache outlives the process.
int xSync(sqlite3_file *f, int flags)
{
    step();
    return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    return real(f)->pMethods->xFileSize(real(f), size);
}
int xLock(sqlite3_file *f, int level)
{
    return real(f)->pMethods->xLock(real(f), level);
}
int xUnlock(sqlite3_file *f, int level)
{
    return real(f)->pMethods->xUnlock(real(f), level);
}
int xCheckReservedLock(sqlite3_file *f, int *out)
{
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int xFileControl(sqlite3_file *f, int op, void *arg)
{
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int xSectorSize(sqlite3_file *f)
{
    return real(f)->pMethods->xSectorSize(real(f));
}
int xDeviceCharacteristics(sqlite3_file *f)
{
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}

int xOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags)
{
    auto *counted = reinterpret_cast<CountedFile *>(f);
    counted->real = reinterpret_cast<sqlite3_file *>(counted + 1);
    const int rc = base->xOpen(base, name, counted->real, flags, outFlags);
    // SQLite calls xClose on a file whose pMethods is set, even after a failed open. Leaving it
    // null when the default layer did so keeps a file that was not opened from being closed.
    f->pMethods = counted->real->pMethods ? &methods : nullptr;
    return rc;
}

// Deletes count because removing the rollback journal is the moment a transaction commits in
// SQLite's delete mode.
int xDelete(sqlite3_vfs *, const char *name, int syncDir)
{
    step();
    return base->xDelete(base, name, syncDir);
}

void installCountingVfs(long killAtStep)
{
    base = sqlite3_vfs_find(nullptr);
    // Version 1: no shared memory (no WAL) and no memory-mapped pages, so
    // every write goes through xWrite.
    methods = sqlite3_io_methods{1,     xClose, xRead, xWrite, xTruncate, xSync, xFileSize, xLock, xUnlock,
                                 xCheckReservedLock, xFileControl, xSectorSize, xDeviceCharacteristics,
                                 nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    // Copying the default layer keeps its functions and data for all that is not replaced below.
    counting = *base;
    counting.zName = "counting";
    // SQLite allocates this many bytes per file; it needs room for CountedFile and the default
    // layer's object behind it.
    counting.szOsFile = int(sizeof(CountedFile)) + base->szOsFile;
    counting.xOpen = xOpen;
    counting.xDelete = xDelete;
    counting.pNext = nullptr;
    steps = 0;
    killAt = killAtStep;
    // The 1 makes it the default, so connections opened from here on use it without naming it.
    sqlite3_vfs_register(&counting, 1);
}

} // namespace

ChildEnd runChild(int killAtStep, const std::function<void()> &work)
{
    // SQLite connections must not be carried across a fork, so they are closed before it and the
    // work opens its own.
    core::closeDatabases();
    const pid_t pid = ::fork();
    if (pid == 0) {
        installCountingVfs(killAtStep);
        // Only an exception turns into the failure code. An expectation that fails inside the work
        // does not reach the parent this way.
        int code = 0;
        try {
            work();
        } catch (const std::exception &e) {
            std::fprintf(stderr, "child failed: %s\n", e.what());
            code = 3;
        } catch (...) {
            code = 3;
        }
        ::_exit(code);
    }
    if (pid < 0)
        return ChildEnd::Failed;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid)
        return ChildEnd::Failed;
    // Only the planned signal counts as a kill; a child that dies of another one, such as a
    // segmentation fault, falls through to Failed.
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        return ChildEnd::Killed;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return ChildEnd::Finished;
    return ChildEnd::Failed;
}

// For each step runs before() to restore the state, the work in a child, then after(), which tells
// whether the work's effect is held. It ends at the first run that finishes.
void killAtEveryStep(const std::function<void()> &before, const std::function<void()> &work,
                     const std::function<bool(int, bool)> &after)
{
    int neither = 0, both = 0;
    for (int step = 0; step < 10000; ++step) {
        before();
        const ChildEnd end = runChild(step, work);
        if (end == ChildEnd::Failed) {
            ADD_FAILURE() << "the child failed at step " << step;
            return;
        }
        // Also called for the finished run, with false, but that answer goes into neither counter.
        const bool held = after(step, end == ChildEnd::Killed);
        if (::testing::Test::HasFatalFailure())
            return;
        if (end == ChildEnd::Finished) {
            // Killed before the commit point and after it (the journals'
            // clean-up), or the steps did not reach into the commit.
            EXPECT_GT(neither, 0);
            EXPECT_GT(both, 0);
            return;
        }
        // Picks the counter by the answer. Both must be above zero in the end, or the kills fell
        // on one side of the commit only.
        ++(held ? both : neither);
    }
    ADD_FAILURE() << "the child never finished";
}

// The serial gives each connection its own name. A failed open throws, which runChild() reports as
// Failed.
QSqlDatabase childConnection(const QString &path)
{
    static int serial = 0;
    const QString name = QStringLiteral("child-%1").arg(++serial);
    if (core::openDatabase(name, path) != core::OpenResult::Opened)
        throw std::runtime_error("the child could not open " + path.toStdString());
    // The false keeps Qt from trying to open the connection on its own here.
    return QSqlDatabase::database(name, false);
}

QStringList moveWithJournals(const QStringList &paths, const QString &folder)
{
    core::closeDatabases();
    QDir target(folder);
    if (target.exists())
        target.removeRecursively();
    if (!QDir().mkpath(folder))
        ADD_FAILURE() << "could not make " << qPrintable(folder);
    QStringList moved;
    for (const QString &path : paths) {
        const QFileInfo source(path);
        // The pattern takes along the journals that lie beside the file; without them an
        // interrupted transaction could not be rolled back in the new place.
        const QStringList names = source.dir().entryList({source.fileName(), source.fileName() + QStringLiteral("-*")},
                                                        QDir::Files | QDir::Hidden);
        for (const QString &name : names)
            if (!QFile::rename(source.dir().filePath(name), target.filePath(name)))
                ADD_FAILURE() << "could not move " << qPrintable(name);
        // The new paths come back in the order given, so callers can pick them by index.
        moved << target.filePath(source.fileName());
    }
    return moved;
}

// Copies the database files alone, so they must be in a finished state with no journal at this
// point.
SavedFiles::SavedFiles(const QStringList &paths, const QString &suffix) : m_paths(paths), m_suffix(suffix)
{
    core::closeDatabases();
    for (const QString &path : paths) {
        QFile::remove(path + m_suffix);
        if (!QFile::copy(path, path + m_suffix))
            ADD_FAILURE() << "could not copy " << qPrintable(path);
    }
}

void SavedFiles::putBack() const
{
    core::closeDatabases();
    for (const QString &path : m_paths) {
        const QFileInfo target(path);
        const QStringList leftovers =
            target.dir().entryList({target.fileName() + QStringLiteral("-*")}, QDir::Files | QDir::Hidden);
        // A journal from a killed run beside the fresh copy could be rolled back into it and spoil
        // it.
        for (const QString &name : leftovers)
            QFile::remove(target.dir().filePath(name));
        QFile::remove(path);
        if (!QFile::copy(path + m_suffix, path))
            ADD_FAILURE() << "could not put back " << qPrintable(path);
    }
}

// The stop has to come before the fork: a child keeps only the calling thread. The result is that
// of fork(), 0 in the child and -1 on failure, and waiting for the child is left to the caller.
pid_t forkAlone()
{
    core::stopAccountingFileChecks();
    return ::fork();
}

} // namespace testsupport
