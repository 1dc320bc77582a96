// The benchmark on a virtual X display: the display, the child process
// that opens the windows on it, and the rows measured there.

#include "bench/benchparts.h"
#include "platform/dates.h"
#include "platform/endprogram.h"
#include "platform/grid.h"
#include "platform/programfolder.h"
#include "platform/reportpreview.h"
#include "reports/historyreports.h"
#include "reports/pilihtamu.h"

#include <QApplication>
#include <QLineEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QTextStream>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

namespace bench::detail {

// The first screens on a real display. Offscreen, a window paints when the
// benchmark repaints it; on X it paints when the server exposes it, after
// whatever the event loop ran first. So the Booking List's and the reprint
// picker's first screens are timed in a process of their own on a virtual
// X display (Xvfb under a window manager, as a clerk's desktop), the
// program's windows on the xcb platform, from the open to the end of the
// grid's first paint of rows.

// Traces one connection: the statements run and the rows they returned,
// and how many of the statements counted rows (a COUNT over a list), until
// frozen. Counts that the machine's load cannot move.
class ReadTrace {
public:
    explicit ReadTrace(const QSqlDatabase &db) : m_db(platform::sqliteHandle(db))
    {
        if (m_db)
            sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW, &ReadTrace::onEvent, this);
    }
    ~ReadTrace()
    {
        if (m_db)
            sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
    }
    ReadTrace(const ReadTrace &) = delete;
    ReadTrace &operator=(const ReadTrace &) = delete;

    bool tracing() const { return m_db != nullptr; }
    void freeze() { m_frozen = true; }
    qint64 statements = 0, rows = 0, counts = 0;

private:
    static int onEvent(unsigned kind, void *self, void *, void *x)
    {
        auto *t = static_cast<ReadTrace *>(self);
        if (t->m_frozen)
            return 0;
        if (kind == SQLITE_TRACE_ROW) {
            ++t->rows;
        } else if (const char *sql = static_cast<const char *>(x); sql && qstrncmp(sql, "--", 2) != 0) {
            ++t->statements;
            if (QByteArray(sql).toUpper().contains("COUNT("))
                ++t->counts;
        }
        return 0;
    }

    sqlite3 *m_db = nullptr;
    bool m_frozen = false;
};

// Marks the end of a widget's first paint: its event filter runs before the
// paint (a filter installed last runs first, before any the window set for
// its own after-paint work), and the mark is taken from the event loop
// right after it, before that work.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget *painted, std::function<void()> mark) : m_mark(std::move(mark))
    {
        painted->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            QTimer::singleShot(0, this, [this] {
                m_mark();
                done = true;
            });
        }
        return false;
    }
    bool done = false;

private:
    std::function<void()> m_mark;
    bool m_seen = false;
};

// A virtual X display with a window manager, for the life of the benchmark.
class VirtualDisplay {
public:
    ~VirtualDisplay() { stop(); }
    // The display's name (":N"), started at the first call; empty with the
    // reason in `error` when it cannot start.
    QString name(QString *error)
    {
        if (!m_name.isEmpty() || !m_error.isEmpty()) {
            *error = m_error;
            return m_name;
        }
        m_home.emplace();
        // Xvfb takes a free display itself and writes its number once it listens.
        m_server.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                                QStringLiteral("0"), QStringLiteral("1366x768x24"),
                                                QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QByteArray number;
        for (int i = 0; i < 200 && !number.contains('\n'); ++i) {
            m_server.waitForReadyRead(50);
            number += m_server.readAllStandardOutput();
        }
        if (!number.contains('\n')) {
            m_error = QStringLiteral("Xvfb did not start: ") + QString::fromLocal8Bit(m_server.readAllStandardError());
            stop();
            *error = m_error;
            return {};
        }
        m_name = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), m_name);
        env.insert(QStringLiteral("HOME"), m_home->path());
        m_manager.setProcessEnvironment(env);
        m_manager.start(QStringLiteral("openbox"), {});
        // The manager is up once it names its check window on the root.
        for (int i = 0; i < 200; ++i) {
            QProcess probe;
            probe.setProcessEnvironment(env);
            probe.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
            probe.waitForFinished(2000);
            if (probe.readAllStandardOutput().contains("window id"))
                break;
            QThread::msleep(50);
        }
        *error = m_error;
        return m_name;
    }

private:
    void stop()
    {
        for (QProcess *p : {&m_manager, &m_server}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(3000))
                    p->kill();
                p->waitForFinished(1000);
            }
        }
    }

    QProcess m_server, m_manager;
    std::optional<QTemporaryDir> m_home;
    QString m_name, m_error;
};

// Made once and never destroyed by the exit of a process forked from this
// one (a second desk ends through the program's exit): the copy's
// processes would stop this process's server and manager under it. Only
// the process that made the display stops them at its exit.
VirtualDisplay &virtualDisplay()
{
    static VirtualDisplay *display = nullptr;
    static pid_t owner = 0;
    if (!display) {
        display = new VirtualDisplay;
        owner = ::getpid();
        std::atexit([] {
            if (::getpid() == owner)
                delete display;
        });
    }
    return *display;
}

// One open of a list on the display: the time from the open to the end of
// its grid's first paint of rows, what the connection read meanwhile, and
// the rows the grid showed.
struct ScreenOpen {
    double ms = 0;
    qint64 statements = 0, rows = 0, counts = 0;
    int shown = 0;
};

// The whole memory of the process in MB, its mapped file pages included
// (what a task manager shows).
double wholeResidentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toDouble() * 4096 / (1024 * 1024) : 0;
}

// The display's side of the year's room bills (b10): the preview opened on
// the display and left to lay out every page, its memory followed to the
// end of the layout. Writes "memory ADDED WHOLE PAGES": the most the open
// preview added (the program's own memory, as residentMb), the most the
// process held in all (mapped file pages included), the pages laid out.
int yearPreviewOnDisplay()
{
    const reports::Period year{QDate(2023, 1, 1), QDate(2023, 12, 31), QStringLiteral("01/01/2023"),
                               QStringLiteral("31/12/2023")};
    const QList<platform::ReportPreview *> before = openPreviews();
    const double memoryBefore = settledMb();
    double whole = wholeResidentMb();
    reports::PrintDateRangeReport(nullptr, reports::DateRangeReport::RoomBills, year);
    platform::ReportPreview *p = nullptr;
    for (platform::ReportPreview *shown : openPreviews())
        if (!before.contains(shown))
            p = shown;
    if (!p)
        return 1;
    double peak = residentMb();
    QElapsedTimer total;
    total.start();
    while (!p->isComplete() && total.elapsed() < 30 * 60 * 1000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        peak = std::max(peak, residentMb());
        whole = std::max(whole, wholeResidentMb());
    }
    QTextStream(stdout) << QStringLiteral("memory %1 %2 %3\n")
                               .arg(peak - memoryBefore, 0, 'f', 1)
                               .arg(whole, 0, 'f', 1)
                               .arg(p->isComplete() ? p->pageCount() : -1);
    closeAll();
    core::closeDatabases();
    return 0;
}

// The side of the display run that works in the display's process
// (corvantis-bench --display-child LIST PROGRAMDIR HOTELFILE RUNS): logs in,
// drops the hotel file from the system's cache, opens the list once cold and
// `runs` times warm, each to its first paint of rows, and writes one line a
// run: "open MS STATEMENTS ROWS COUNTS SHOWN" (the first the cold one).
// Returns the exit code.
int displayChild(const QStringList &args)
{
    if (args.size() < 4)
        return 2;
    const bool booking = args.at(0) == QLatin1String("booking");
    const QString programFolder = args.at(1), file = args.at(2);
    const int runs = std::max(1, args.at(3).toInt());
    platform::Clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    platform::setEndProgramHook([](int code) { throw platform::ProgramEnded(code); });
    platform::setProgramFolder(programFolder);
    SilentResponder silent;
    platform::setMessageResponder(&silent);
    registerAll();
    login();
    if (args.at(0) == QLatin1String("b10"))
        return yearPreviewOnDisplay();
    const QString name = booking ? frontoffice::daftarReservasi::Name : reports::pilihtamu::Name;
    const auto grid = [&]() -> platform::Grid * {
        if (booking) {
            auto *w = windows().find<frontoffice::daftarReservasi>(name);
            return w ? w->FlexGrid1 : nullptr;
        }
        auto *w = windows().find<reports::pilihtamu>(name);
        return w ? w->FlexGrid : nullptr;
    };
    // The list's count, which follows the first screen, has come.
    const auto counted = [&] {
        if (booking) {
            auto *w = windows().find<frontoffice::daftarReservasi>(name);
            return w && !w->Text1->text().isEmpty();
        }
        platform::Grid *g = grid();
        return g && g->rowCount() > GridPage;
    };
    const auto open = [&] {
        windows().close(name);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        ScreenOpen o;
        std::optional<ReadTrace> trace;
        trace.emplace(core::hotelDb());
        std::optional<FirstPaint> painted;
        QElapsedTimer t;
        t.start();
        windows().show(name);
        if (platform::Grid *g = grid()) {
            painted.emplace(g->viewport(), [&] {
                o.ms = elapsedMs(t);
                trace->freeze();
                o.shown = g->rowCount();
            });
            while (!painted->done && t.elapsed() < 60000)
                QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        }
        o.statements = trace->statements;
        o.rows = trace->rows;
        o.counts = trace->counts;
        // The count done before the next open, untimed.
        QElapsedTimer rest;
        rest.start();
        while (!counted() && rest.elapsed() < 30000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        trace.reset();
        return o;
    };
    QTextStream stdoutStream(stdout);
    const auto say = [&](const ScreenOpen &o) {
        stdoutStream << QStringLiteral("open %1 %2 %3 %4 %5\n").arg(o.ms, 0, 'f', 1).arg(o.statements).arg(o.rows).arg(o.counts).arg(o.shown);
        stdoutStream.flush();
    };
    try {
        core::closeDatabases();
        evictFromCache(file);
        core::OpenHotelDatabase();
        evictFromCache(file);
        stdoutStream << QStringLiteral("cached %1\n").arg(cachedShare(file));
        say(open());
        for (int i = 0; i < runs; ++i)
            say(open());
        closeAll();
        core::closeDatabases();
    } catch (const platform::ProgramEnded &) {
        return 1;
    }
    return silent.shown ? 1 : 0;
}

// Runs the display's side of one measure in a process of its own on the
// display; its standard output, and its failure (empty when it ran).
QByteArray runOnDisplay(const QString &display, const QStringList &arguments, QString *failure)
{
    // The child opens the file cold: no connection of this process may
    // keep its pages mapped.
    closeAll();
    for (Bare *b : Bare::live())
        b->close();
    core::closeDatabases();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--display-child")} + arguments);
    child.waitForFinished(-1);
    const QByteArray output = child.readAllStandardOutput();
    if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        *failure = QStringLiteral("the display's run failed: ") +
                   QString::fromLocal8Bit(child.readAllStandardError()).simplified().right(300);
    core::OpenHotelDatabase();
    for (Bare *b : Bare::live())
        b->open();
    return output;
}

// The year's room bills (b10) previewed on the display, every page laid
// out: the memory the open preview adds under 100 MB, as the clerk's
// program holds it on a real display.
void benchYearPreviewOnDisplay(const QString &file, const QTemporaryDir &programDir, const QString &display,
                               const QString &displayError)
{
    Row row{{}, QStringLiteral("room bills per stay, a year (b10): the open preview's memory on an X display"), 0, {},
            {}, {}, {}, {}};
    row.breaks = QStringLiteral("keeping the period's rows (or every page's items, or alike sums per level) in memory "
                                "instead of the pages kept");
    double added = -1, whole = 0;
    int pages = -1;
    if (display.isEmpty()) {
        row.failure = displayError;
    } else {
        QElapsedTimer t;
        t.start();
        const QByteArray output =
            runOnDisplay(display, {QStringLiteral("b10"), programDir.path(), file, QStringLiteral("1")}, &row.failure);
        row.program = summarise({elapsedMs(t)});
        for (const QByteArray &line : output.split('\n')) {
            const QList<QByteArray> f = line.split(' ');
            if (f.size() == 4 && f.at(0) == "memory") {
                added = f.at(1).toDouble();
                whole = f.at(2).toDouble();
                pages = f.at(3).toInt();
            }
        }
    }
    row.rows = pages;
    row.require(QStringLiteral("< 100 MB added by the open preview, every page laid out (%1 MB added, %2 pages; the "
                               "process %3 MB at most, mapped file pages included)")
                    .arg(added, 0, 'f', 0)
                    .arg(pages)
                    .arg(whole, 0, 'f', 0),
                added >= 0 && added < 100 && pages > 0,
                QStringLiteral("keeping the period's rows (or every page's items) in memory instead of the pages kept"));
    report(row);
}

// The Booking List's (on a hotel with `lists`) and the reprint picker's (on
// one with `picker`) first screens on the virtual display: the open cold
// (the file out of the system's cache, the first open of a session in a
// fresh program) and warm, each under 300 ms to the first paint of rows,
// with no count and one statement of one screen's rows before that paint.
void benchFirstScreensOnDisplay(const QString &file, const QTemporaryDir &programDir, const Repeats &repeats,
                                const QStringList &sections)
{
    QString error;
    const QString display = virtualDisplay().name(&error);
    struct List {
        const char *section, *which;
        QString operation;
    };
    const List lists[] = {
        {"lists", "booking", QStringLiteral("Booking List: open on an X display, to its first paint of rows")},
        {"picker", "picker", QStringLiteral("reprint picker: open on an X display, to its first paint of rows")},
    };
    for (const List &list : lists) {
        if (!sections.contains(QLatin1String(list.section)))
            continue;
        Row row{{}, list.operation, 0, {}, {}, {}, {}, {}};
        row.breaks = QStringLiteral("a first screen that waits for the list's count (or reads the whole list) before "
                                    "it is painted on the display");
        std::vector<ScreenOpen> opens;
        if (display.isEmpty()) {
            row.failure = error;
        } else {
            const QByteArray output = runOnDisplay(display,
                                                   {QLatin1String(list.which), programDir.path(), file,
                                                    QString::number(repeats.reads)},
                                                   &row.failure);
            for (const QByteArray &line : output.split('\n')) {
                const QList<QByteArray> f = line.split(' ');
                if (f.size() == 2 && f.at(0) == "cached")
                    row.coldCached = f.at(1).toDouble();
                if (f.size() == 6 && f.at(0) == "open")
                    opens.push_back({f.at(1).toDouble(), f.at(2).toLongLong(), f.at(3).toLongLong(),
                                     f.at(4).toLongLong(), f.at(5).toInt()});
            }
            if (row.failure.isEmpty() && opens.size() < 2)
                row.failure = QStringLiteral("the display's run showed no first screen");
        }
        qint64 statements = 0, rowsRead = 0, counts = 0;
        if (!opens.empty()) {
            row.cold = opens.front().ms;
            std::vector<double> warm;
            for (std::size_t i = 1; i < opens.size(); ++i)
                warm.push_back(opens[i].ms);
            row.program = summarise(warm);
            row.rows = opens.back().shown;
            for (const ScreenOpen &o : opens) {
                statements = std::max(statements, o.statements);
                rowsRead = std::max(rowsRead, o.rows);
                counts = std::max(counts, o.counts);
            }
        }
        row.coldUnder(300, QStringLiteral("a first screen waiting for the list's count or rows from the disk"));
        row.under(300);
        // Counts the load cannot move: the row fails on a count (or the
        // whole list) read before the first paint at any load.
        row.require(QStringLiteral("no count before the first paint (%1 counted)").arg(counts), !opens.empty() && counts == 0,
                    QStringLiteral("the list's count read before its first screen is painted"));
        // One read of one screen: the first page's rows in the list's order,
        // in one statement; the count, the other pages' keys and any look-up
        // of another table after the paint.
        row.require(QStringLiteral("1 statement before the first paint (%1 statements)").arg(statements),
                    !opens.empty() && statements == 1,
                    QStringLiteral("a second read before the first paint (the first page's keys read again, the "
                                   "count, a look-up of another table)"));
        row.require(QStringLiteral("<= %1 rows read before the first paint (%2 rows)").arg(GridPage).arg(rowsRead),
                    !opens.empty() && rowsRead <= GridPage,
                    QStringLiteral("rows beyond the first screen read before it is painted"));
        report(row);
    }
    if (sections.contains(QLatin1String("reports")) && reportRowWanted(QStringLiteral("room bills per stay, a year (b10)")))
        benchYearPreviewOnDisplay(file, programDir, display, error);
}

} // namespace bench::detail
