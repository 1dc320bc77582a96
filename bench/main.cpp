// The front-office benchmark: builds a large hotel with the generator and
// times what a clerk waits for (login, the lists, a posting) against the
// bare SQL that reads or writes the same rows on the same file. Not a test:
// it prints a table and says which targets hold.

#include "bench/benchparts.h"
#include "bench/generator.h"
#include "platform/dates.h"
#include "platform/endprogram.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <vector>

namespace bench::detail {

QString takeOption(QStringList &args, const QString &name, const QString &fallback)
{
    const int i = args.indexOf(name);
    if (i < 0 || i + 1 >= args.size())
        return fallback;
    const QString value = args.at(i + 1);
    args.remove(i, 2);
    return value;
}

} // namespace bench::detail

using namespace bench::detail;

namespace {

// What the command line asks for.
struct Options {
    Repeats repeats;
    QString only; // the sections whose name holds one of these, separated by commas; empty for all
    QString keep; // the folder the hotels are kept in and reused; empty for none
    int history = 10;
    QList<int> roomCounts;
    bench::HotelSize base;
};

// --runs N: reads timed N times (5); --commit-runs N: operations ending
// in a commit (15); --audit-copies N: night audits, each on a fresh copy
// (3); --rooms LIST: the hotels' sizes in rooms (500,2000); --history N:
// the longer history, N times the default (10), shortened (to 2x at
// least) when it does not fit the disk or the time; --only NAMES: the
// sections whose name holds one of the names, separated by commas
// (login, lists, reports, picker, purge, export, board, checkin,
// postings, forecast, audit, receivable, desks: the accounting file of
// --journal-lines N lines (8,000,000) shared by two desks, display: the
// first screens on a virtual X display); --rows NAMES: of the report
// sections, only the rows whose name holds one of the names, separated
// by commas; --keep DIR: the hotels kept in DIR and reused.
bool takeOptions(QStringList args, Options &o, QString &error)
{
    o.repeats.reads = std::max(1, takeOption(args, QStringLiteral("--runs"), QStringLiteral("5")).toInt());
    o.repeats.commits = std::max(1, takeOption(args, QStringLiteral("--commit-runs"), QStringLiteral("15")).toInt());
    o.repeats.audits = std::max(1, takeOption(args, QStringLiteral("--audit-copies"), QStringLiteral("3")).toInt());
    o.only = takeOption(args, QStringLiteral("--only"), QString());
    o.keep = takeOption(args, QStringLiteral("--keep"), QString());
    if (const QString rows = takeOption(args, QStringLiteral("--rows"), QString()); !rows.isEmpty())
        reportRowFilter() = rows.split(QLatin1Char(','));
    o.history = std::max(1, takeOption(args, QStringLiteral("--history"), QStringLiteral("10")).toInt());
    deskJournalLines() = takeOption(args, QStringLiteral("--journal-lines"), QStringLiteral("8000000")).toLongLong();
    for (const QString &r : takeOption(args, QStringLiteral("--rooms"), QStringLiteral("500,2000")).split(QLatin1Char(',')))
        if (r.toInt() >= 5)
            o.roomCounts << r.toInt();
    if (!bench::parseSize(args, o.base, error) || o.roomCounts.isEmpty()) {
        if (error.isEmpty())
            error = QStringLiteral("--rooms needs counts of 5 or more");
        return false;
    }
    return true;
}

bool wanted(const QString &only, const QString &section)
{
    if (only.isEmpty())
        return true;
    for (const QString &name : only.split(QLatin1Char(',')))
        if (section.contains(name))
            return true;
    return false;
}

const QStringList &dailySections()
{
    static const QStringList daily = {QStringLiteral("board"), QStringLiteral("checkin"), QStringLiteral("postings"),
                                      QStringLiteral("forecast"), QStringLiteral("audit")};
    return daily;
}

// The work that grows with the archive: on the first hotel, and again
// on a larger hotel with archives of its own size.
const QStringList &archiveSections()
{
    static const QStringList archive = {QStringLiteral("reports"), QStringLiteral("picker"), QStringLiteral("purge")};
    return archive;
}

const QStringList &everySection()
{
    static const QStringList everything =
        QStringList{QStringLiteral("login"), QStringLiteral("lists"), QStringLiteral("display"), QStringLiteral("export"),
                    QStringLiteral("receivable"), QStringLiteral("desks")} +
        archiveSections() + dailySections();
    return everything;
}

// What a run keeps from one hotel to the next.
struct BenchRun {
    const Options &options;
    const QTemporaryDir &temporary;
    QDir dir;         // where the hotels are written
    QString sample;   // the sample hotel the generator starts from
    const QTemporaryDir &programDir;
    int history = 1;  // the longer history as written
    bool loggedIn = false;
};

// The longer history's hotel as the table names it: a history written
// shorter than asked says so on each of its rows.
QString longName(const BenchRun &b, int rooms)
{
    QString name = QStringLiteral("stress, %1 rooms, %2x").arg(rooms).arg(b.history);
    if (b.history < b.options.history)
        name += QStringLiteral(" (%1x asked; %2x written, all that fit)").arg(b.options.history).arg(b.history);
    return name;
}

// The hotels of one size, and the sections each is timed for.
std::vector<Hotel> hotelsOfSize(const BenchRun &b, int rooms)
{
    const QList<int> &roomCounts = b.options.roomCounts;
    const bench::HotelSize &base = b.options.base;
    const bool first = rooms == roomCounts.first();
    const QString stress1 = QStringLiteral("stress, %1 rooms, 1x").arg(rooms);
    // A larger hotel keeps the first one's archives: the day's work
    // it is timed for reads the live rows, and the history's weight
    // is timed on the first hotel.
    const auto sized = [&](bench::HotelSize s) {
        if (!first)
            for (int bench::HotelSize::*f :
                 {&bench::HotelSize::reservationHistory, &bench::HotelSize::stayHistory,
                  &bench::HotelSize::folioLineHistory, &bench::HotelSize::dailyChargeHistory,
                  &bench::HotelSize::depositHistory, &bench::HotelSize::activityLog})
                s.*f = stressSize(base, roomCounts.first()).*f;
        return s;
    };
    // A hotel with the first one's archives says so on each of its rows.
    const QString borrowed = first ? QString() : QStringLiteral(" (archives of %1 rooms)").arg(roomCounts.first());
    std::vector<Hotel> hotels = {
        // The lists and the reservation report read every live
        // booking, so they are timed again on every hotel.
        {stress1 + borrowed, b.dir.filePath(QStringLiteral("stress-%1-1x.db").arg(rooms)), sized(stressSize(base, rooms)),
         first ? everySection()
               : QStringList{QStringLiteral("lists"), QStringLiteral("display"), QStringLiteral("reports")} +
                     dailySections()},
        {QStringLiteral("realistic, %1 rooms, 1x").arg(rooms) + borrowed,
         b.dir.filePath(QStringLiteral("realistic-%1-1x.db").arg(rooms)), sized(realisticSize(base, rooms)),
         QStringList{QStringLiteral("lists")} + dailySections()},
    };
    // The reports, the picker, the purge and the night audit again
    // with archives of the hotel's own size.
    if (!first)
        hotels.push_back({QStringLiteral("stress, %1 rooms, 1x, archives of %1 rooms").arg(rooms),
                          b.dir.filePath(QStringLiteral("stress-%1-1x-own-archives.db").arg(rooms)),
                          stressSize(base, rooms),
                          archiveSections() + QStringList{QStringLiteral("display"), QStringLiteral("audit")}});
    return hotels;
}

// The longer history is sized from the first hotel: the file grows by
// about its history's share for each further times, and is written at the
// same pace. Twice the history at least, or there is nothing to compare.
int historyThatFits(const BenchRun &b, const Hotel &firstHotel, double seconds)
{
    const double mb = double(QFileInfo(firstHotel.file).size()) / (1024 * 1024);
    const double freeMb = double(QStorageInfo(b.dir.path()).bytesAvailable()) / (1024 * 1024);
    const double budgetSeconds = 150, budgetMb = std::min(12000.0, freeMb / 4);
    int fits = b.history;
    while (fits > 2 && (mb * fits > budgetMb || (seconds > 0 && seconds * fits > budgetSeconds)))
        --fits;
    if (fits < b.history)
        out() << QStringLiteral("history %1x does not fit (about %2 MB and %3 s to write, against "
                                "%4 MB and %5 s allowed): %6x is written instead, the largest that fits and never less than the "
                                "2x a comparison needs\n")
                     .arg(b.history)
                     .arg(mb * b.history, 0, 'f', 0)
                     .arg(seconds * b.history, 0, 'f', 0)
                     .arg(budgetMb, 0, 'f', 0)
                     .arg(budgetSeconds, 0, 'f', 0)
                     .arg(fits);
    return fits;
}

// Writes the hotels of one size, and on the first size the longer
// history's too, after the history is fitted to the disk and the time.
bool generateHotels(BenchRun &b, std::vector<Hotel> &hotels, int rooms)
{
    const bool first = rooms == b.options.roomCounts.first();
    const bool reuse = !b.options.keep.isEmpty();
    for (Hotel &h : hotels) {
        double seconds = 0;
        if (!generate(b.sample, h.file, h.size, reuse, &seconds))
            return false;
        if (&h == &hotels.front() && first && b.history > 1)
            b.history = historyThatFits(b, h, seconds);
    }
    if (first && b.history > 1) {
        Hotel longer{longName(b, rooms), b.dir.filePath(QStringLiteral("stress-%1-%2x.db").arg(rooms).arg(b.history)),
                     longerHistory(stressSize(b.options.base, rooms), b.history),
                     QStringList{QStringLiteral("lists")} + dailySections()};
        double seconds = 0;
        if (!generate(b.sample, longer.file, longer.size, reuse, &seconds))
            return false;
        hotels.push_back(longer);
    }
    return true;
}

// The sections of one hotel that were asked for, in their order.
void runSections(const BenchRun &b, const Hotel &h)
{
    const Repeats &repeats = b.options.repeats;
    const auto run = [&](const char *section) {
        return h.sections.contains(QLatin1String(section)) && wanted(b.options.only, QLatin1String(section));
    };
    if (run("lists"))
        benchLists(h.file, repeats);
    if (run("display"))
        benchFirstScreensOnDisplay(h.file, b.programDir, repeats, h.sections);
    if (run("reports"))
        benchReports(h.file, repeats);
    if (run("picker"))
        benchPicker(h.file, repeats);
    if (run("export")) {
        benchExport(h.file, repeats);
        benchExportPosting(h.file, b.programDir.filePath(QStringLiteral("bohotel.db")), repeats);
    }
    if (run("receivable"))
        benchReceivable(h.file, b.programDir, repeats);
    if (run("desks"))
        benchAccountingDesks(h.file, b.programDir, repeats);
    if (run("board"))
        benchStatusBoard(repeats);
    if (run("checkin"))
        benchCheckIn(h.file, repeats);
    if (run("postings"))
        benchPostings(h.file, repeats);
    if (run("forecast"))
        benchForecast(h.file, repeats);
    if (run("audit"))
        benchNightAudit(h.file, b.programDir, repeats);
    if (run("purge"))
        benchPurge(h.file, b.programDir, repeats);
}

// One hotel's sections, on the hotel as generated; false when a kept
// hotel cannot be copied.
bool benchHotel(BenchRun &b, const Hotel &kept)
{
    const QString &keep = b.options.keep;
    // A hotel none of whose sections was asked for is neither
    // copied nor opened: a kept hotel is gigabytes.
    if (std::none_of(kept.sections.begin(), kept.sections.end(),
                     [&](const QString &s) { return wanted(b.options.only, s); }))
        return true;
    // A kept hotel is timed on a fresh copy, so what a run writes
    // (arrivals, check-ins, postings, exports) never reaches the
    // next run: every run meets the hotel as it was generated.
    Hotel h = kept;
    if (!keep.isEmpty()) {
        h.file = QDir(b.temporary.path()).filePath(QFileInfo(kept.file).fileName());
        QFile::remove(h.file);
        if (!QFile::copy(kept.file, h.file)) {
            out() << "copying the kept hotel failed: " << kept.file << "\n";
            return false;
        }
        flushToDisk(h.file); // as freshCopy: the copy is not timed
    }
    currentHotel = h.name;
    out() << h.name << ":\n";
    closeAll();
    core::closeDatabases();
    // Each hotel gets an accounting file of its own, fresh: the
    // two are a pair, and what one hotel posted there would be, to
    // the next, a posting a crash left in one file only (which the
    // program stops to report when it opens).
    QFile::remove(b.programDir.filePath(QStringLiteral("bohotel.db")));
    pointAt(b.programDir, h.file);
    if (!b.loggedIn || h.sections.contains(QStringLiteral("login"))) {
        if (h.sections.contains(QStringLiteral("login")) && wanted(b.options.only, QStringLiteral("login")))
            benchLogin(b.options.repeats);
        else
            login();
        b.loggedIn = true;
    } else {
        core::OpenHotelDatabase();
    }
    runSections(b, h);
    if (!keep.isEmpty()) {
        closeAll();
        core::closeDatabases();
        QFile::remove(h.file);
    }
    return true;
}

// The hotels of one size, written and timed; false when one cannot be
// written or copied.
bool benchHotelsOfSize(BenchRun &b, int rooms)
{
    const QList<int> &roomCounts = b.options.roomCounts;
    const bool first = rooms == roomCounts.first();
    std::vector<Hotel> hotels = hotelsOfSize(b, rooms);
    if (!generateHotels(b, hotels, rooms))
        return false;
    if (!first)
        out() << QStringLiteral("%1 rooms: the day's work and the reports, with the archives of %2 rooms (the longer "
                                "history is timed at %2 rooms); the reports, the reprint picker, the purge and "
                                "the night audit again with archives of %1 rooms\n")
                     .arg(rooms)
                     .arg(roomCounts.first());
    for (const Hotel &kept : hotels)
        if (!benchHotel(b, kept))
            return false;
    if (first && b.history > 1)
        checkFlat(QStringLiteral("stress, %1 rooms, 1x").arg(rooms), longName(b, rooms), b.history);
    return true;
}

// The offscreen platform's notes on what it cannot do are no finding.
void quietenOffscreenNotes()
{
    static const QtMessageHandler standard = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
        if (!text.startsWith(QLatin1String("This plugin does not support")))
            standard(type, context, text);
    });
}

} // namespace

int main(int argc, char **argv)
{
    // The display's side of a run on a virtual X display, on its platform.
    if (argc > 1 && qstrcmp(argv[1], "--display-child") == 0) {
        QApplication app(argc, argv);
        QLocale::setDefault(QLocale::c());
        app.setQuitOnLastWindowClosed(false);
        return displayChild(app.arguments().mid(2));
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    quietenOffscreenNotes();
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    app.setQuitOnLastWindowClosed(false);

    Options options;
    QString error;
    if (!takeOptions(app.arguments().mid(1), options, error)) {
        out() << error << "\n";
        return 2;
    }

    QTemporaryDir temporary;
    platform::Clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    platform::setEndProgramHook([](int code) { throw platform::ProgramEnded(code); });
    QTemporaryDir programDir;
    BenchRun b{options,
               temporary,
               QDir(options.keep.isEmpty() ? temporary.path() : options.keep),
               QDir(QStringLiteral(CORVANTIS_PROGRAM_DIR)).filePath(QStringLiteral("hotel.db")),
               programDir,
               options.history,
               false};
    try {
        for (int rooms : options.roomCounts)
            if (!benchHotelsOfSize(b, rooms))
                return 1;
        closeAll();
        core::closeDatabases();
    } catch (const platform::ProgramEnded &) {
        out() << "the program ended during the benchmark\n";
        return 1;
    }
    printTable();
    return 0;
}
