// The benchmark's purge: the purge timed while a desk works beside it.

#include "bench/benchparts.h"
#include "core/compress.h"
#include "platform/reportpreview.h"
#include "reports/historyreports.h"
#include "platform/dates.h"

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace bench::detail {

// Another process reading the disk without a pause while it lives: the
// hotel file's pages dropped from the system's cache and read again, from
// the first byte to the last, over and over (as a backup or a report on
// another workstation does). A commit's flush then waits for the disk.
class DiskReader {
public:
    explicit DiskReader(const QString &file)
    {
        // Made before the fork: the child allocates nothing.
        const QByteArray name = QFile::encodeName(file);
        std::vector<char> buffer(1 << 20);
        m_pid = ::fork();
        if (m_pid != 0)
            return;
        for (;;) {
            const int fd = ::open(name.constData(), O_RDONLY);
            if (fd < 0)
                ::_exit(1);
            ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
            while (::read(fd, buffer.data(), buffer.size()) > 0) {
            }
            ::close(fd);
        }
    }
    ~DiskReader()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    DiskReader(const DiskReader &) = delete;
    DiskReader &operator=(const DiskReader &) = delete;
    // Still reading (not ended on its own).
    bool reading() const { return m_pid > 0 && ::waitpid(m_pid, nullptr, WNOHANG) == 0; }

private:
    pid_t m_pid = -1;
};

// The purge of the same year through its window, on a fresh copy, beside a
// year's bill history (b6) open in its preview on the same copy and laying
// out its pages meanwhile, a disk reader in another process and a desk
// saving every 250 ms: no save refused nor waiting over a second (a batch
// holds the file, its commit included, no longer than its aim), the pace
// within 2x the purge beside the desk alone (`aloneMs`), and the rows left
// those the set-based statements leave (a count the machine's load does not
// move).
void benchPurgeBesideReaders(const QString &file, const QTemporaryDir &programDir, const QDate &lastDay,
                             double aloneMs, const QString &left)
{
    const QString name = QStringLiteral("purge of the archive's oldest year beside a year's preview and a disk reader");
    Row row{{}, name, 0, {}, {}, {}, {}, {}};
    row.breaks = QStringLiteral("a purge batch sized by its statements alone (its commit, slow on a busy disk, not "
                                "counted), or by time that includes its waits for the file");
    const QString copy = file + QStringLiteral(".purge");
    const QString twin = file + QStringLiteral(".purge-bare");
    const QString day = platform::sqlDate(lastDay).toString();
    closeAll();
    core::closeDatabases();
    freshCopy(file, copy);
    pointAt(programDir, copy);
    core::OpenHotelDatabase();
    {
        Bare bare(copy);
        row.rows = bare.scalar(QStringLiteral("SELECT COUNT(*) FROM tamuhis WHERE Tanggal_CO <= ?"), {day});
    }
    YesResponder yes;
    platform::setMessageResponder(&yes);
    // The preview of the year after the purged one, laying out as the
    // clerk reads its page 1.
    const reports::Period year{lastDay.addDays(1), lastDay.addYears(1), lastDay.addDays(1).toString(QStringLiteral("dd/MM/yyyy")),
                               lastDay.addYears(1).toString(QStringLiteral("dd/MM/yyyy"))};
    const QList<platform::ReportPreview *> before = openPreviews();
    reports::PrintDateRangeReport(nullptr, reports::DateRangeReport::Bills, year);
    QPointer<platform::ReportPreview> preview = firstPageShown(before);
    std::optional<DiskReader> reader;
    reader.emplace(file);
    DeskBeside desk(copy);
    windows().show(core::Compress::Name);
    auto *purge = windows().find<core::Compress>(core::Compress::Name);
    QElapsedTimer t;
    t.start();
    if (purge) {
        purge->DTPicker1->setDate(lastDay);
        purge->Command1->click();
    }
    const double ms = elapsedMs(t);
    const bool shown = bool(preview);
    const bool layingOut = preview && !preview->isComplete();
    const bool readerRan = reader->reading();
    desk.stop();
    reader.reset();
    if (!purge)
        row.failure = QStringLiteral("the purge window did not open");
    else if (!yes.notices.contains(QStringLiteral("Data sudah dihapus!")))
        row.failure = yes.notices.join(QStringLiteral(" / "));
    if (!preview)
        row.failure = QStringLiteral("no preview of the year");
    windows().close(core::Compress::Name);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    closePreviews();
    platform::setMessageResponder(nullptr);
    core::closeDatabases();
    freshCopy(file, twin);
    {
        Bare bare(twin);
        bare.exec("BEGIN IMMEDIATE");
        bare.exec("DELETE FROM reservasihis WHERE Tanggal_CO <= ?", {day});
        bare.exec("DELETE FROM tagihanharianhis WHERE notamu IN (SELECT notamu FROM tamuhis WHERE Tanggal_CO <= ?)", {day});
        bare.exec("DELETE FROM tagihanhis WHERE notamu IN (SELECT notamu FROM tamuhis WHERE Tanggal_CO <= ?)", {day});
        bare.exec("DELETE FROM tamuhis WHERE Tanggal_CO <= ?", {day});
        bare.exec("COMMIT");
    }
    const qint64 leftByPurge = Bare(copy).scalar(left), leftBySql = Bare(twin).scalar(left);
    QFile::remove(copy);
    QFile::remove(twin);
    pointAt(programDir, file);
    core::OpenHotelDatabase();
    row.program = summarise({ms});
    row.require(QStringLiteral("the rows left are the set-based statements' (%1)").arg(leftByPurge),
                leftByPurge == leftBySql, QStringLiteral("a purge that keeps or removes other rows"));
    row.require(QStringLiteral("a disk reader in another process throughout"), readerRan,
                QStringLiteral("the reader ending before the purge: the purge timed on a quiet disk"));
    row.require(QStringLiteral("the year's preview open beside it%1")
                    .arg(layingOut ? QStringLiteral(", still laying out at the end") : QStringLiteral(", laid out before the end")),
                shown, QStringLiteral("no preview of the year"));
    row.require(QStringLiteral("within 2x the purge beside the desk alone (%1 ms)").arg(aloneMs, 0, 'f', 0),
                ms <= 2 * aloneMs, QStringLiteral("batches that shrink for the time they wait for the file"));
    desk.judge(row);
    report(row);
}

// The history purge of the archive's oldest year ("Back Up dan Compress
// Data"), each run on a fresh copy of the hotel, against the set-based
// statements deleting the same rows in one transaction on a twin copy.
// The two copies must keep the same rows.
void benchPurge(const QString &file, const QTemporaryDir &programDir, const Repeats &repeats)
{
    QDate lastDay;
    Row row{{}, QString(), 0, {}, {}, {}, {}, {}};
    {
        Bare bare(file);
        lastDay = QDate::fromString(bare.text(QStringLiteral("SELECT MIN(Tanggal_CO) FROM tamuhis")), Qt::ISODate)
                      .addYears(1)
                      .addDays(-1);
        row.rows = bare.scalar(QStringLiteral("SELECT COUNT(*) FROM tamuhis WHERE Tanggal_CO <= ?"),
                               {platform::sqlDate(lastDay).toString()});
    }
    row.operation = QStringLiteral("purge of the archive's oldest year (stays out by %1)").arg(lastDay.toString(Qt::ISODate));
    closeAll();
    core::closeDatabases();
    const QString copy = file + QStringLiteral(".purge");
    const QString twin = file + QStringLiteral(".purge-bare");
    const QString day = platform::sqlDate(lastDay).toString();
    // The rows left, in one number.
    const QString left = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM tamuhis) * 1000003 + (SELECT COUNT(*) FROM tagihanhis) * 1009 + "
        "(SELECT COUNT(*) FROM tagihanharianhis) * 17 + (SELECT COUNT(*) FROM reservasihis)");
    std::vector<double> ms, bareMs;
    std::optional<DeskBeside> desk;
    int saves = 0, refused = 0;
    double longest = 0;
    for (int i = 0; i < repeats.audits && !lastDay.isNull(); ++i) {
        freshCopy(file, copy);
        pointAt(programDir, copy);
        core::OpenHotelDatabase();
        // The purge through its window, the question answered Yes, with a
        // second desk saving beside it on the same copy.
        YesResponder yes;
        platform::setMessageResponder(&yes);
        windows().show(core::Compress::Name);
        auto *purge = windows().find<core::Compress>(core::Compress::Name);
        desk.emplace(copy);
        QElapsedTimer t;
        t.start();
        if (purge) {
            purge->DTPicker1->setDate(lastDay);
            purge->Command1->click();
        }
        ms.push_back(elapsedMs(t));
        desk->stop();
        saves += desk->saves();
        refused += desk->refused();
        longest = std::max(longest, desk->longestWaitMs());
        desk.reset();
        if (!purge)
            row.failure = QStringLiteral("the purge window did not open");
        else if (!yes.notices.contains(QStringLiteral("Data sudah dihapus!")))
            row.failure = yes.notices.join(QStringLiteral(" / "));
        windows().close(core::Compress::Name);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        platform::setMessageResponder(nullptr);
        core::closeDatabases();

        freshCopy(file, twin);
        {
            Bare bare(twin);
            t.restart();
            bare.exec("BEGIN IMMEDIATE");
            bare.exec("DELETE FROM reservasihis WHERE Tanggal_CO <= ?", {day});
            bare.exec("DELETE FROM tagihanharianhis WHERE notamu IN (SELECT notamu FROM tamuhis WHERE Tanggal_CO <= ?)",
                      {day});
            bare.exec("DELETE FROM tagihanhis WHERE notamu IN (SELECT notamu FROM tamuhis WHERE Tanggal_CO <= ?)", {day});
            bare.exec("DELETE FROM tamuhis WHERE Tanggal_CO <= ?", {day});
            bare.exec("COMMIT");
            bareMs.push_back(elapsedMs(t));
        }
        if (row.failure.isEmpty() && Bare(copy).scalar(left) != Bare(twin).scalar(left))
            row.failure = QStringLiteral("the purge kept other rows than the set-based statements");
    }
    QFile::remove(copy);
    QFile::remove(twin);
    pointAt(programDir, file);
    core::OpenHotelDatabase();
    if (lastDay.isNull())
        row.failure = QStringLiteral("no archived stay");
    row.program = summarise(ms);
    row.bare = summarise(bareMs);
    row.breaks = QStringLiteral("a purge that holds the file for its whole run or a long batch, or reads a whole "
                                "table to find its rows");
    row.atMost(3);
    row.under(60000);
    DeskBeside::judge(row, saves, refused, longest);
    report(row);
    if (!lastDay.isNull() && !ms.empty())
        benchPurgeBesideReaders(file, programDir, lastDay, row.program.median, left);
}

} // namespace bench::detail
