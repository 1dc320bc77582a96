/*
 * Takes a posting that spans two SQLite files through a kill at one step after another and checks
 * what the program's next start makes of the remains. Each round restores the original files, runs
 * the posting in a child process, and sets the killed files aside with their journals, so that
 * several starts can be tried on the same state. The state passed between the steps is on disk:
 * the two databases, their journals and the two location files that tell the start where to look.
 * Connections of this process are closed before files are copied, moved or replaced.
 */
#include "support/bothfiles.h"

#include "core/connection.h"
#include "platform/database.h"
#include "platform/locationfile.h"
#include "platform/programfolder.h"
#include "platform/queries.h"
#include "support/crash.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {

// The connection name is used for one look at the accounting file and removed again, so the next
// look can add it anew.
const QString Checker = QStringLiteral("bothfiles-check");

// SQLite looks for a rollback journal under exactly this name beside the database, so the two have
// to travel together.
QString journalOf(const QString &path)
{
    return path + QStringLiteral("-journal");
}

// The files as a kill left them, journals included, kept in a folder of
// their own (nothing beside the files may look like their journals).
void keep(const QStringList &paths, const QString &folder)
{
    core::closeDatabases();
    // QFile::copy does not overwrite, and a journal left from an earlier kill would later be put
    // back beside files it does not belong to.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    for (const QString &path : paths)
        for (const QString &from : {path, journalOf(path)})
            if (QFile::exists(from) && !QFile::copy(from, QDir(folder).filePath(QFileInfo(from).fileName())))
                ADD_FAILURE() << "could not keep " << qPrintable(from);
}

// Restores the state that keep() set aside. Everything named like the file or its journals goes
// first: a journal from a later start, left beside the older database, could be rolled back into
// it.
void putBack(const QStringList &paths, const QString &folder)
{
    core::closeDatabases();
    for (const QString &path : paths) {
        const QFileInfo target(path);
        for (const QString &name :
             target.dir().entryList({target.fileName(), target.fileName() + QStringLiteral("-*")}, QDir::Files))
            QFile::remove(target.dir().filePath(name));
        // A journal that was not there at the kill was not kept, and so stays absent here too.
        for (const QString &to : {path, journalOf(path)}) {
            const QString kept = QDir(folder).filePath(QFileInfo(to).fileName());
            if (QFile::exists(kept) && !QFile::copy(kept, to))
                ADD_FAILURE() << "could not put back " << qPrintable(to);
        }
    }
}

// Returns the number of unfinished documents, or -1 when the file cannot be read. Callers have to
// compare with 0, not test for more than 0, so that -1 counts as pending.
int pendingIn(const QString &hotel)
{
    sqlite3 *db = nullptr;
    int pending = -1;
    // Read-only and without rolling anything back: a hot journal makes it
    // fail, and then the document counts as pending (the start finishes it).
    if (sqlite3_open_v2(QFile::encodeName(hotel).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *q = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM bukti_akuntansi WHERE selesai = 'N'", -1, &q, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(q) == SQLITE_ROW)
            pending = sqlite3_column_int(q, 0);
        sqlite3_finalize(q);
    }
    // SQLite gives out a handle even when opening fails, so it is closed on both paths.
    sqlite3_close(db);
    return pending;
}

// Another program opens the accounting file first, under the path given,
// in a process of its own, and reads it.
void openFirstElsewhere(const QString &path)
{
    core::closeDatabases();
    const pid_t pid = ::fork();
    if (pid == 0) {
        sqlite3 *db = nullptr;
        int rc = sqlite3_open(QFile::encodeName(path).constData(), &db);
        // Opening alone does not read the file. The query makes SQLite read it, and with that deal
        // with a hot journal under this path.
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(db, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ::_exit(rc == SQLITE_OK ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The start on the files as they are, and what it must leave.
void startAndCheck(const BothFilesPosting &p, const QString &hotel, const QString &accounting, const char *how)
{
    SCOPED_TRACE(how);
    // The start takes its files from these two location files, so they have to be written before
    // it runs.
    platform::writeLocationFile(platform::programFile(QStringLiteral("Lokasi.txt")), hotel);
    platform::writeLocationFile(platform::programFile(QStringLiteral("Lokasi2.txt")), accounting);
    // Any connection still open would spare the start the opening, which is the part under test.
    core::closeDatabases();
    core::OpenHotelDatabase(); // the start
    EXPECT_TRUE(wholeFile(hotel));
    EXPECT_TRUE(wholeFile(accounting));
    const QSqlDatabase db = core::hotelDb();
    EXPECT_EQ(platform::scalarSql(db, QStringLiteral("SELECT COUNT(*) FROM bukti_akuntansi WHERE selesai = 'N'"))
                  .toInt(),
              0);
    // Reads the posting as both files hold it. The inner block ends the life of acc before
    // removeDatabase(), which needs the connection out of use. If the accounting file does not
    // open, the list is empty and the check on n fails with -1.
    const auto held = [&] {
        QList<int> counts;
        {
            QSqlDatabase acc = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), Checker);
            acc.setDatabaseName(accounting);
            if (acc.open())
                counts = p.held(db, acc);
            acc.close();
        }
        QSqlDatabase::removeDatabase(Checker);
        return counts;
    };
    const QList<int> after = held();
    const int n = after.value(0, -1);
    EXPECT_TRUE(n == 0 || n == 1);
    // All counts must equal the first: 1, 1, 1 is posted and 0, 0, 0 is not, while 1, 0 would be
    // half a posting.
    EXPECT_EQ(after, QList<int>(after.size(), n));
    if (n == 0) {
        // The clerk posts again: once.
        p.post(db, accounting);
        const QList<int> retried = held();
        EXPECT_EQ(retried, QList<int>(retried.size(), 1));
    }
}

} // namespace

bool wholeFile(const QString &path)
{
    sqlite3 *db = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt *q = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &q, nullptr) == SQLITE_OK &&
            sqlite3_step(q) == SQLITE_ROW)
            ok = QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(q, 0))) == "ok";
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return ok;
}

void killPostingAndStart(const BothFilesPosting &p, int startKills)
{
    const QStringList files{p.hotel, p.accounting};
    // The untouched originals; each attempt at the posting starts from them, which keeps the step
    // numbers comparable between runs.
    const SavedFiles saved(files);
    const QString folder = QFileInfo(p.hotel).absolutePath();
    const QString killed = folder + QStringLiteral("/killed");
    const QString moved = folder + QStringLiteral("/moved");
    const QString link = folder + QStringLiteral("/elsewhere");
    // The link stands for the accounting folder, not the file, so the same file and its journal
    // are reachable under a second path.
    QFile::remove(link);
    if (!QFile::link(QFileInfo(p.accounting).absolutePath(), link))
        ADD_FAILURE() << "could not link " << qPrintable(link);
    const QString accountingByLink = link + QLatin1Char('/') + QFileInfo(p.accounting).fileName();

    QList<int> pendingKills; // posting steps whose kill leaves a document pending
    int step = 0;
    for (;; ++step) {
        SCOPED_TRACE(step);
        saved.putBack();
        // The connection is opened inside the child, after the counting file layer is in place;
        // one opened earlier would not be counted.
        const ChildEnd end = runChild(step, [&] {
            p.post(childConnection(p.hotel), p.accounting);
        });
        if (end == ChildEnd::Failed) {
            ADD_FAILURE() << "the posting failed at step " << step;
            break;
        }
        keep(files, killed);
        if (end == ChildEnd::Killed && pendingIn(p.hotel) != 0)
            pendingKills << step;

        startAndCheck(p, p.hotel, p.accounting, "the same paths");

        // The other ways take turns: each transaction of the posting has
        // several steps, so each way meets kills in each of them.
        putBack(files, killed);
        // Steps 0, 3, 6 move the folder, steps 1, 4, 7 use the link, and steps 2, 5, 8 have
        // another process read the file first.
        switch (step % 3) {
        case 0: {
            const QStringList there = moveWithJournals(files, moved);
            startAndCheck(p, there.at(0), there.at(1), "the folder moved");
            // The start has left its connections open on the moved files. The originals are gone
            // from their place by now; the next saved.putBack() brings them back.
            core::closeDatabases();
            QDir(moved).removeRecursively();
            break;
        }
        case 1:
            startAndCheck(p, p.hotel, accountingByLink, "the accounting folder under another path");
            break;
        default:
            openFirstElsewhere(accountingByLink);
            startAndCheck(p, p.hotel, p.accounting, "the accounting file opened first elsewhere");
            break;
        }

        // Tested after the starts, so the run that finished unkilled gets the same checks before
        // the loop ends.
        if (::testing::Test::HasFatalFailure() || end == ChildEnd::Finished)
            break;
    }
    EXPECT_GT(step, 10) << "the kills did not reach into the posting";
    EXPECT_FALSE(pendingKills.isEmpty()) << "no kill left a document pending";

    // The start itself killed, after kills that left a document pending.
    for (int i = 0; i < startKills && !pendingKills.isEmpty(); ++i) {
        // Spreads the choices evenly from first to last: with 9 pending kills and 3 start kills
        // the indexes are 0, 4 and 8. The qMax avoids dividing by zero when only one is asked for.
        const int postingStep = pendingKills.at(int(qint64(pendingKills.size() - 1) * i / qMax(1, startKills - 1)));
        SCOPED_TRACE(postingStep);
        saved.putBack();
        // Repeats the posting up to the same step; it has to be killed there again, or the state
        // is not the one chosen.
        ASSERT_EQ(runChild(postingStep, [&] { p.post(childConnection(p.hotel), p.accounting); }), ChildEnd::Killed);
        keep(files, killed);
        for (int startStep = 0;; ++startStep) {
            SCOPED_TRACE(startStep);
            // Each start step begins from the same killed posting, not from what the previous
            // start repaired.
            putBack(files, killed);
            platform::writeLocationFile(platform::programFile(QStringLiteral("Lokasi.txt")), p.hotel);
            platform::writeLocationFile(platform::programFile(QStringLiteral("Lokasi2.txt")), p.accounting);
            const ChildEnd end = runChild(startStep, [] { core::OpenHotelDatabase(); });
            ASSERT_NE(end, ChildEnd::Failed);
            startAndCheck(p, p.hotel, p.accounting, "after a killed start");
            if (end == ChildEnd::Finished || startStep > 200)
                break;
        }
    }
    // Leaves the originals in place, named by the location files and open, for whatever the test
    // does next.
    saved.putBack();
    QFile::remove(link);
    QDir(killed).removeRecursively();
    platform::writeLocationFile(platform::programFile(QStringLiteral("Lokasi.txt")), p.hotel);
    platform::writeLocationFile(platform::programFile(QStringLiteral("Lokasi2.txt")), p.accounting);
    core::OpenHotelDatabase();
}

} // namespace testsupport
