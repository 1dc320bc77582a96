#include "platform/money.h"
#include "platform/report.h"
#include "platform/reportspool.h"

#include "support/crash.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;

namespace {

using testsupport::TempFolderAt;

// A program that makes a report's scratch file and is killed: the file
// stays behind. Returns its name, or empty when the child failed.
QString leftByAKilledProgram()
{
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    const pid_t child = testsupport::forkAlone();
    if (child == 0) {
        ::close(pipeEnds[0]);
        RowSpool spool;
        spool.append(ReportRow{{QStringLiteral("a"), 1}});
        const QByteArray name = spool.fileName().toLocal8Bit();
        if (::write(pipeEnds[1], name.constData(), std::size_t(name.size())) != name.size())
            ::_exit(1);
        ::close(pipeEnds[1]);
        ::raise(SIGKILL);
        ::_exit(1);
    }
    ::close(pipeEnds[1]);
    QByteArray name;
    char buffer[512];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        name.append(buffer, n);
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return QString::fromLocal8Bit(name);
}

} // namespace

// A row comes back from the spool as it went in: amounts, nulls of a type,
// values missing, texts (one longer than any row before it), dates,
// numbers, under the same names.
TEST(RowSpool, ARowComesBackAsItWentIn)
{
    RowSpool spool;
    const ReportRow first{{QStringLiteral("amount"), QVariant::fromValue(Money::fromRaw(-123456789))},
                          {QStringLiteral("name"), QStringLiteral("Budi")},
                          {QStringLiteral("none"), QVariant(QMetaType(QMetaType::QString))},
                          {QStringLiteral("missing"), QVariant()},
                          {QStringLiteral("day"), QDate(2024, 3, 1)},
                          {QStringLiteral("n"), qlonglong(42)},
                          {QStringLiteral("empty"), QStringLiteral("")},
                          {QStringLiteral("small"), -7},
                          {QStringLiteral("wide"), QStringLiteral("Kamar \u00e9\u4e2d \U0001F600 ok")},
                          {QStringLiteral("noDay"), QDate()},
                          {QStringLiteral("at"), QDateTime(QDate(2024, 3, 1), QTime(13, 45, 10))},
                          {QStringLiteral("flag"), true},
                          {QStringLiteral("long"), QString(3000, QLatin1Char('x'))}};
    const ReportRow second{{QStringLiteral("other"), 2.5}};
    const qint64 at = spool.append(first);
    spool.append(second);
    qint64 next = at;
    const ReportRow again = spool.read(next);
    ASSERT_TRUE(again.columnNames());
    EXPECT_EQ(*again.columnNames(), *first.columnNames());
    for (int i = 0; i < int(first.columnNames()->size()); ++i) {
        EXPECT_EQ(again.at(i).metaType(), first.at(i).metaType()) << i;
        EXPECT_EQ(again.at(i).isNull(), first.at(i).isNull()) << i;
    }
    EXPECT_EQ(again.value(QStringLiteral("amount")).value<Money>().raw(), -123456789);
    EXPECT_EQ(again.value(QStringLiteral("name")).toString(), QStringLiteral("Budi"));
    EXPECT_EQ(again.value(QStringLiteral("day")).toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(again.value(QStringLiteral("n")).toLongLong(), 42);
    for (int i = 0; i < int(first.columnNames()->size()); ++i)
        EXPECT_EQ(again.at(i), first.at(i)) << i;
    EXPECT_TRUE(again.value(QStringLiteral("none")).toString().isNull());
    EXPECT_FALSE(again.value(QStringLiteral("empty")).toString().isNull());
    EXPECT_EQ(spool.read(next).value(QStringLiteral("other")).toDouble(), 2.5);
    EXPECT_EQ(next, spool.end());
}

// At the next start the scratch files of a killed program are removed;
// those of a program still running (this one) and every other file stay.
TEST(RowSpool, AKilledProgramsScratchFilesGoAtTheNextStart)
{
    QTemporaryDir dir;
    const TempFolderAt temp(dir.path());
    const QString left = leftByAKilledProgram();
    ASSERT_FALSE(left.isEmpty());
    ASSERT_TRUE(QFile::exists(left));
    EXPECT_TRUE(QFileInfo(left).fileName().startsWith(QStringLiteral("corvantis-report-")));
    RowSpool mine;
    QFile other(dir.filePath(QStringLiteral("corvantis-report-notes.txt")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();

    EXPECT_EQ(removeLeftScratchFiles(), 1);
    EXPECT_FALSE(QFile::exists(left));
    EXPECT_TRUE(QFile::exists(mine.fileName()));
    EXPECT_TRUE(other.exists());
}

namespace {

// The one judge of a scratch file's failure: a statement that failed on a
// scratch file is the file's when its folder or SQLite's own words say so,
// and not when the failure is another file's (a damaged or busy hotel
// file), which then goes on to be said as that file's.
TEST(ScratchCause, AFailureIsTheScratchFilesOnlyWhenItsFolderOrSQLiteSaysSo)
{
    QTemporaryDir sound;
    const QString file = sound.filePath(QStringLiteral("corvantis-report-1-abcdef.db"));
    const QString gone = sound.filePath(QStringLiteral("gone/corvantis-report-1-abcdef.db"));
    const struct {
        const char *what;
        QString file;
        const char *driver;
        bool busy;
        std::optional<ScratchCause> cause; // none: not the scratch file's
    } cases[] = {
        {"full", file, "database or disk is full Unable to fetch row", false, ScratchCause::Full},
        {"write error", file, "disk I/O error Unable to fetch row", false, ScratchCause::Unknown},
        {"cannot open", file, "unable to open database file", false, ScratchCause::Unknown},
        {"folder gone", gone, "disk I/O error", false, ScratchCause::Missing},
        {"damaged hotel file", file, "database disk image is malformed Unable to fetch row", false, std::nullopt},
        {"table gone", file, "no such table: tagihanhis", false, std::nullopt},
        {"busy hotel file", file, "database is locked", true, std::nullopt},
    };
    for (const auto &c : cases) {
        const DbError error(QStringLiteral("INSERT INTO reportwork1.lines SELECT * FROM tagihanhis"),
                            QStringLiteral("test"), QString::fromLatin1(c.driver), c.busy);
        const std::optional<ScratchFileError> failure = scratchFailureOf(error, c.file);
        ASSERT_EQ(failure.has_value(), c.cause.has_value()) << c.what;
        if (failure) {
            EXPECT_EQ(failure->clerkText(), scratchFileText(*c.cause, QFileInfo(c.file).absolutePath())) << c.what;
        }
    }
}

// A report's row spool in a temp folder that is full, read-only or not
// there says that cause, at its making or at a write into it.
TEST(ScratchCause, ARowSpoolSaysWhyItsFolderFailed)
{
    const testsupport::SpoiledTempFolders spoiled;
    if (!spoiled.ready())
        GTEST_SKIP() << "a disk of the test's own cannot be mounted: " << qPrintable(spoiled.why());
    for (const auto &f : spoiled.cases()) {
        const TempFolderAt temp(f.folder);
        QString said;
        try {
            RowSpool spool;
            // More than the file keeps in memory before it writes.
            qint64 at = 0;
            for (int i = 0; i < 2000; ++i)
                at = spool.append(ReportRow{{QStringLiteral("name"), QStringLiteral("a row of a long report")}});
            spool.read(at);
        } catch (const ScratchFileError &e) {
            said = e.clerkText();
        }
        EXPECT_EQ(said, scratchFileText(f.cause, f.folder)) << f.what;
    }
}

// With the program at its limit of open files (every open report holds
// its scratch file), a new report's spool says too many reports are open.
TEST(ScratchCause, ARowSpoolPastTheLimitOfOpenFilesSaysTooManyReports)
{
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers open files of their own to check what the spool does,
    // and the limit refuses them: the ordinary build runs this test.
    GTEST_SKIP() << "the sanitizers need open files of their own";
#endif
    QTemporaryDir dir;
    const TempFolderAt temp(dir.path());
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    const rlimit was = limit;
    // Fewer than are open now: the next file is refused, those open stay.
    limit.rlim_cur = 3;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &limit), 0);
    QString said;
    try {
        RowSpool spool;
    } catch (const ScratchFileError &e) {
        said = e.clerkText();
    }
    ::setrlimit(RLIMIT_NOFILE, &was);
    EXPECT_EQ(said, TooManyReportsText);
}

} // namespace
