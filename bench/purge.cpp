// The benchmark's purge: the purge timed while a desk works beside it.

#include "bench/benchparts.h"
#include "core/compress.h"
#include "platform/dates.h"

#include <QApplication>
#include <QDateEdit>
#include <QPushButton>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>
#include <vector>

namespace bench::detail {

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
}

} // namespace bench::detail
