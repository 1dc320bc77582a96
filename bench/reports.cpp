// The benchmark's reports: each report's first and last page, and the
// preview helpers that wait for them.

#include "bench/benchparts.h"
#include "platform/reportpreview.h"
#include "platform/steppedreader.h"
#include "reports/cashierreports.h"
#include "reports/historyreports.h"
#include "reports/inhouseguestreport.h"
#include "reports/reservationreport.h"
#include "reports/revenuepostreport.h"
#include "reports/roomguestreport.h"

#include <QAction>
#include <QApplication>
#include <QRegularExpression>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QPointer>
#include <QSqlDriver>
#include <QProgressBar>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace bench::detail {

// Watches the hotel connection while a report builds: true once any
// statement started while the connection held the hotel file's write lock.
class WriteLockWatch {
public:
    // The statement of the hotel file's tables that ran longest while the
    // watch lived: what another desk's commit waited for at most. Its rows
    // (handed back, or written into a scratch file) and its own steps do
    // not move with the machine's load.
    struct Step {
        QString sql;
        qint64 rows = 0;
        qint64 vmSteps = 0;
        double ms = 0;
    };

    explicit WriteLockWatch(const QSqlDatabase &db)
    {
        const QVariant handle = db.driver()->handle();
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
            m_db = *static_cast<sqlite3 *const *>(handle.constData());
        if (m_db)
            sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT | SQLITE_TRACE_ROW | SQLITE_TRACE_PROFILE,
                             &WriteLockWatch::onStatement, this);
    }
    ~WriteLockWatch()
    {
        if (m_db)
            sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
    }
    WriteLockWatch(const WriteLockWatch &) = delete;
    WriteLockWatch &operator=(const WriteLockWatch &) = delete;

    bool watching() const { return m_db != nullptr; }
    bool locked() const { return m_locked; }
    const Step &longest() const { return m_longest; }
    // The most rows, and the most steps, of any one statement of the hotel
    // file's tables.
    qint64 mostRows() const { return m_mostRows; }
    qint64 mostVmSteps() const { return m_mostVmSteps; }
    // The statements of the hotel file's tables, and their steps together.
    qint64 statements() const { return m_statements; }
    qint64 vmSteps() const { return m_vmSteps; }
    // The reads of a report's scratch file whose text holds `part`: how
    // many ran, and the most steps one took.
    struct Reads {
        qint64 runs = 0, mostVmSteps = 0;
    };
    Reads scratchReads(const QString &part) const
    {
        Reads out;
        for (auto r = m_scratchReads.cbegin(); r != m_scratchReads.cend(); ++r)
            if (r.key().contains(part)) {
                out.runs += r->runs;
                out.mostVmSteps = std::max(out.mostVmSteps, r->mostVmSteps);
            }
        return out;
    }

private:
    static int onStatement(unsigned type, void *self, void *p, void *x)
    {
        auto *watch = static_cast<WriteLockWatch *>(self);
        if (type == SQLITE_TRACE_STMT) {
            if (sqlite3_txn_state(watch->m_db, "main") == SQLITE_TXN_WRITE)
                watch->m_locked = true;
            watch->m_rows = 0;
        } else if (type == SQLITE_TRACE_ROW) {
            ++watch->m_rows;
        } else if (type == SQLITE_TRACE_PROFILE) {
            auto *statement = static_cast<sqlite3_stmt *>(p);
            const char *text = sqlite3_sql(statement);
            static const QRegularExpression hotelTables(QStringLiteral(
                "\\b(tagihanhis|tamuhis|reservasihis|tagihanharianhis|tagihan|tamu|reservasi|tagihanharian|kamar)\\b"));
            const QString sql = QString::fromUtf8(text ? text : "");
            if (!sql.contains(hotelTables)) {
                // A report's own scratch file, attached to the connection.
                if (sql.contains(QLatin1String("reportwork")) && sqlite3_stmt_readonly(statement)) {
                    Reads &reads = watch->m_scratchReads[sql];
                    ++reads.runs;
                    reads.mostVmSteps = std::max<qint64>(reads.mostVmSteps,
                                                         sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_VM_STEP, 1));
                }
                return 0;
            }
            // Read and reset: a statement kept and run again counts each run's own.
            Step step{sql, sqlite3_stmt_readonly(statement) ? watch->m_rows : sqlite3_changes64(watch->m_db),
                      sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_VM_STEP, 1),
                      double(*static_cast<const sqlite3_int64 *>(x)) / 1e6};
            watch->m_mostRows = std::max(watch->m_mostRows, step.rows);
            watch->m_mostVmSteps = std::max(watch->m_mostVmSteps, step.vmSteps);
            ++watch->m_statements;
            watch->m_vmSteps += step.vmSteps;
            if (step.ms > watch->m_longest.ms)
                watch->m_longest = std::move(step);
        }
        return 0;
    }

    sqlite3 *m_db = nullptr;
    bool m_locked = false;
    qint64 m_rows = 0;
    Step m_longest;
    qint64 m_mostRows = 0, m_mostVmSteps = 0;
    qint64 m_statements = 0, m_vmSteps = 0;
    QHash<QString, Reads> m_scratchReads;
};

// The previews open now.
QList<platform::ReportPreview *> openPreviews()
{
    QList<platform::ReportPreview *> found;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<platform::ReportPreview *>(w); p && p->isVisible())
            found << p;
    return found;
}

// The preview opened since `before`, shown and its first screen painted:
// what the clerk first sees. nullptr when none opened.
platform::ReportPreview *firstPageShown(const QList<platform::ReportPreview *> &before)
{
    for (platform::ReportPreview *p : openPreviews()) {
        if (before.contains(p))
            continue;
        QApplication::processEvents();
        p->view()->viewport()->repaint();
        return p;
    }
    return nullptr;
}

// Closes the open previews and lets the events they leave run (the
// allocator's trim, the connection's cache given back), as the program's
// event loop runs them right after the clerk's close: the next click is
// timed for its own work, not for the previous preview's clean-up.
void closePreviews()
{
    for (platform::ReportPreview *p : openPreviews())
        p->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
}

// Lets a preview lay out the rest of its pages (as the clerk looks at page
// 1) until its page count stands still for half a second, at most `maxMs`.
// The highest memory the process held meanwhile, in MB. `complete`, when
// given, says whether the layout reached its end within the time.
double layOutTheRest(platform::ReportPreview *p, int maxMs, bool *complete = nullptr)
{
    double peak = residentMb();
    QElapsedTimer total, still;
    total.start();
    still.start();
    int pages = p ? p->pageCount() : 0;
    while (p && total.elapsed() < maxMs && (!p->isComplete() || still.elapsed() < 500)) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        peak = std::max(peak, residentMb());
        if (p->pageCount() != pages) {
            pages = p->pageCount();
            still.restart();
        }
    }
    if (complete)
        *complete = p && p->isComplete();
    return peak;
}

// Waits, untimed, until the preview has laid out every page of its report,
// as it does while the clerk reads page 1.
void waitForAllPages(platform::ReportPreview *p)
{
    if (!p)
        return;
    QApplication::processEvents();
    // A preview of a stepped source counts its pages while it shows; a
    // snapshot's is complete at once.
    while (!p->isComplete())
        QApplication::processEvents(QEventLoop::AllEvents, 50);
}

// A preview's first screen shows page 1 and only that page was drawn.
bool onlyFirstPageDrawn(const platform::ReportPreview *p)
{
    return p && p->view()->pagesDrawn() == std::vector<int>{1};
}

// How a report's rows are taken.
struct ReportCase {
    bool year = false; // a year's report: absolute bounds and memory
    bool desk = false; // a second desk saving beside it
    bool pdf = true;   // the whole print to PDF too (not for a year: no clerk sits through it)
    // A run on the file out of the system's cache first. Not for a print
    // from an open window, whose rows stay on the connection a cold run
    // closes: its window's own open is timed cold instead.
    bool cold = true;
    // Above 0: the most steps the hotel file's statements may take, all
    // together, from the click to page 1 shown (a count that does not move
    // with the machine's load, as a time does).
    qint64 firstPageVmSteps = 0;
    // Over the whole layout, its stepped reads run the statements they
    // prepared again rather than preparing one at every step.
    bool statementsKept = false;
    // Over the whole layout, the agents' seeks in b14's scratch file (their
    // order leads with the agent's two texts) each take steps of their own
    // row, not of the lines of the agent before.
    bool agentSeeks = false;
};

// The most steps one of b14's seeks of the next agent's first line may
// take: a seek takes a few dozen; one that walks the lines of the agent
// before takes some for each of them, thousands for a busy agent.
constexpr qint64 AgentSeekVmSteps = 1000;
// The statements a report's stepped reads may prepare beyond those they
// run again: a reading's steps differ only by how many keys they seek
// past, so a few statements serve them all.
constexpr qint64 StatementsPreparedBeyondKept = 16;

// The steps (SQLite's own, a count the machine's load does not move) the
// hotel file's statements may take per row, over a report's whole layout:
// each step costs its own rows (about 30 steps a row read by an index, and
// the seeks of the groups and of the rows copied into a scratch file). A
// step that began again before the row the last one ended on (at the
// period's first day, or at its day's first line) costs the rows before it
// each time, and the count grows with the period.
constexpr qint64 WholeLayoutStepsPerRow = 400;

// A report's whole layout from a cold file: from the click until the
// preview knows its page count (the rest of the pages laid out as the clerk
// looks at page 1), against the bare read of every row it prints, also
// from a cold file: within 3x (a short read's report within the time a
// window opens at once), its steps per row under the bound above, and
// the layout at its end within ten times the bare read (a minute at least).
void wholeLayoutRow(const QString &file, const QString &name, const std::function<void()> &print,
                    const std::function<void()> &bareRead, const ReportCase &how)
{
    const QString operation = name + QStringLiteral(": the whole layout from a cold file (page count known)");
    if (!reportRowWanted(name))
        return;
    SilentResponder silent;
    platform::setMessageResponder(&silent);
    closePreviews();
    Row row{{}, operation, 0, {}, {}, {}, {}, {}};
    row.breaks = QStringLiteral("a step of the stepped read starting again before the row the last one ended on (at "
                                "the period's first day or its day's first line), or a group's rows walked among "
                                "others' in an index that does not lead with the group");
    // The bare read first, cold: the layout gets ten times its time (a
    // minute at least) to reach its end, so a layout that slows as it goes
    // fails the row without holding the benchmark past its limit.
    goCold(file);
    row.bare = timeRuns(1, bareRead);
    const qint64 limitMs = std::max<qint64>(60000, qint64(10 * row.bare->median));
    row.coldCached = goCold(file);
    bool complete = false;
    int pages = 0, slices = 0, pagesShown = 0;
    qint64 vmSteps = 0, statements = 0, mostVmSteps = 0;
    WriteLockWatch::Reads agentSeeks;
    const qint64 preparedBefore = platform::SteppedReader::statementsPrepared();
    const qint64 runAgainBefore = platform::SteppedReader::statementsRunAgain();
    std::vector<double> ms;
    {
        WriteLockWatch watch(core::hotelDb());
        const QList<platform::ReportPreview *> before = openPreviews();
        QElapsedTimer t;
        t.start();
        print();
        platform::ReportPreview *shown = firstPageShown(before);
        while (shown && !shown->isComplete() && t.elapsed() < limitMs)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        ms.push_back(elapsedMs(t));
        complete = shown && shown->isComplete();
        if (shown) {
            pages = shown->pageCount();
            slices = shown->slicesLaidOut();
            pagesShown = shown->pagesShownTimes();
            const platform::Report &built = shown->report();
            row.rows = built.source() ? qint64(built.readRows().size()) : qint64(built.rows().size());
        }
        vmSteps = watch.vmSteps();
        statements = watch.statements();
        mostVmSteps = watch.mostVmSteps();
        agentSeeks = watch.scratchReads(QStringLiteral("ORDER BY k1, k2"));
    }
    const qint64 prepared = platform::SteppedReader::statementsPrepared() - preparedBefore;
    const qint64 runAgain = platform::SteppedReader::statementsRunAgain() - runAgainBefore;
    closePreviews();
    row.program = summarise(ms);
    row.cold = ms.front();
    if (silent.shown)
        row.failure = QStringLiteral("no preview");
    row.operation += QStringLiteral(" (%1 pages)").arg(pages);
    row.require(QStringLiteral("laid out to its end (%1 pages) within %2 s").arg(pages).arg(limitMs / 1000), complete,
                QStringLiteral("a layout that slows as it goes and does not reach its end"));
    // Timed from the click, the preview's window opens within it, as on
    // the row of page 1: a report of a page or two is held to a window at
    // once, not to one frame.
    row.atMost(3, true);
    const qint64 perRow = vmSteps / std::max<qint64>(row.rows, 1);
    row.require(QStringLiteral("<= %1 steps of the hotel file a row (%2 steps, %3 statements, most %4 in one)")
                    .arg(WholeLayoutStepsPerRow)
                    .arg(vmSteps)
                    .arg(statements)
                    .arg(mostVmSteps),
                complete && perRow <= WholeLayoutStepsPerRow,
                QStringLiteral("a step that walks again the rows before its own"));
    // The preview tells the view and the page box of new pages at most once
    // in its interval (and at the start and end), however short its slices:
    // held to the layout's own time, this holds at any load.
    const qint64 mostShown = qint64(row.program.median) / platform::ReportPreview::ShowPagesEveryMs + 2;
    row.require(QStringLiteral("the pages shown <= %1 times (%2 times over %3 slices)")
                    .arg(mostShown)
                    .arg(pagesShown)
                    .arg(slices),
                pagesShown <= mostShown,
                QStringLiteral("the preview showing its new pages (the view and the page box laid out and painted) "
                               "after every slice of its layout"));
    if (how.statementsKept)
        row.require(QStringLiteral("stepped reads' statements run again: prepared <= %1 + run again (%2 prepared, %3 "
                                   "run again)")
                        .arg(StatementsPreparedBeyondKept)
                        .arg(prepared)
                        .arg(runAgain),
                    prepared <= StatementsPreparedBeyondKept + runAgain,
                    QStringLiteral("a stepped read preparing its statement at every step"));
    if (how.agentSeeks)
        row.require(QStringLiteral("<= %1 steps an agent's seek (%2 seeks, most %3 steps)")
                        .arg(AgentSeekVmSteps)
                        .arg(agentSeeks.runs)
                        .arg(agentSeeks.mostVmSteps),
                    agentSeeks.runs > 0 && agentSeeks.mostVmSteps <= AgentSeekVmSteps,
                    QStringLiteral("the next agent sought as one value of its two texts, walking every line of the "
                                   "agent before"));
    report(row);
    platform::setMessageResponder(nullptr);
}

namespace {

// The steps that held the hotel file, over every click and the rest's
// layout.
struct HeldSteps {
    WriteLockWatch::Step longest;
    qint64 rows = 0, vmSteps = 0;
    void add(const WriteLockWatch &w)
    {
        if (w.longest().ms > longest.ms)
            longest = w.longest();
        rows = std::max(rows, w.mostRows());
        vmSteps = std::max(vmSteps, w.mostVmSteps());
    }
};

// A report's clicks to page 1 shown, and what they saw over every click.
struct PageOneClicks {
    const std::function<void()> &print;
    bool locked = false, watched = true, firstOnly = true;
    std::optional<platform::Report> built;
    double added = 0, kept = 0;
    HeldSteps held;
    bool laidOutWhole = false;
    // Before page 1, over every click: the hotel file's statements and
    // their steps.
    qint64 firstStatements = 0, firstVmSteps = 0;

    explicit PageOneClicks(const std::function<void()> &printer) : print(printer) {}

    // A click to page 1 shown; the last warm run lets the preview lay out
    // the rest and measures its memory.
    double click(bool measureMemory)
    {
        const QList<platform::ReportPreview *> before = openPreviews();
        const double memoryBefore = measureMemory ? settledMb() : 0;
        QElapsedTimer t;
        t.start();
        std::optional<WriteLockWatch> watch;
        watch.emplace(core::hotelDb());
        print();
        platform::ReportPreview *shown = firstPageShown(before);
        const double ms = elapsedMs(t);
        locked = locked || watch->locked();
        watched = watched && watch->watching();
        held.add(*watch);
        firstStatements = std::max(firstStatements, watch->statements());
        firstVmSteps = std::max(firstVmSteps, watch->vmSteps());
        watch.reset();
        firstOnly = firstOnly && onlyFirstPageDrawn(shown);
        // The last click's report: a report read from a source reads the
        // connection of its click, which a cold run closes.
        if (shown)
            built = shown->report();
        if (measureMemory && shown) {
            {
                WriteLockWatch rest(core::hotelDb());
                // To the end of the layout: what the open preview holds once
                // every page is laid out, however long that takes (a layout
                // not done in half an hour fails the row).
                added = layOutTheRest(shown, 30 * 60 * 1000, &laidOutWhole) - memoryBefore;
                held.add(rest);
            }
            closePreviews();
            kept = settledMb() - memoryBefore;
        }
        closePreviews();
        return ms;
    }
};

// Page 1's targets on the clicks seen: within 3x the bare read, under a
// second cold and warm, no write lock, page 1 alone drawn, no long hold of
// the hotel file; a year's memory held and given back.
void judgeFirstPage(Row &row, const PageOneClicks &c, const ReportCase &how)
{
    row.atMost(3, true);
    if (how.cold)
        row.coldUnder(1000, QStringLiteral("page 1 waiting for rows beyond its own from the disk (the whole period read, "
                                       "or a count over it, before page 1)"));
    row.under(1000, QStringLiteral("page 1 waiting for every row of the period to be read or laid out"));
    row.require(QStringLiteral("no write lock"), c.watched && !c.locked,
                QStringLiteral("the report writing the hotel file (a work table of the file instead of the connection)"));
    row.require(QStringLiteral("page 1 alone drawn"), c.firstOnly, QStringLiteral("the preview drawing every page first"));
    // Another desk's commit waits at most one statement of the hotel file's
    // tables: none hands back or writes more than a copy's whole days of
    // lines. The longest is named with its rows and its own steps.
    row.require(QStringLiteral("<= %1 rows a hotel-file step (most %2 rows, %3 steps; longest %4 ms, %5 rows: %6)")
                    .arg(2 * reports::LinesCopiedAStatement)
                    .arg(c.held.rows)
                    .arg(c.held.vmSteps)
                    .arg(c.held.longest.ms, 0, 'f', 1)
                    .arg(c.held.longest.rows)
                    .arg(c.held.longest.sql.simplified().left(160)),
                c.held.rows <= 2 * reports::LinesCopiedAStatement,
                QStringLiteral("a statement holding the hotel file over the period whole (a read or a copy into the "
                               "scratch file not bounded by rows)"));
    if (how.firstPageVmSteps > 0)
        row.require(QStringLiteral("<= %1 steps of the hotel file before page 1 (%2 steps, %3 statements)")
                        .arg(how.firstPageVmSteps)
                        .arg(c.firstVmSteps)
                        .arg(c.firstStatements),
                    c.firstVmSteps <= how.firstPageVmSteps,
                    QStringLiteral("page 1 waiting for a whole run of the period's lines (an account's read to find "
                                   "its range of bill numbers)"));
    if (how.year) {
        row.require(QStringLiteral("< 100 MB added by the open preview, every page laid out (%1 MB%2)")
                        .arg(c.added, 0, 'f', 0)
                        .arg(c.laidOutWhole ? QString() : QStringLiteral("; the layout did not end")),
                    c.added < 100 && c.laidOutWhole,
                    QStringLiteral("keeping the period's rows (or every page's items) in memory instead of the pages kept"));
        row.require(QStringLiteral("given back on close (%1 MB kept)").arg(c.kept, 0, 'f', 0), c.kept < 16,
                    QStringLiteral("a closed preview whose rows or pages stay held (or freed memory not returned)"));
    }
}

// The whole print to PDF of the report built: every page, at most 20 ms a
// page (and 200 ms for the writer's start).
void wholePrintRow(const QString &name, const platform::Report &built)
{
    QTemporaryDir dir;
    const QString pdfFile = dir.filePath(QStringLiteral("print.pdf"));
    const int pages = built.paginate().pageCount;
    Row whole{{}, name + QStringLiteral(": the whole print to PDF (%1 pages)").arg(pages), pages, {}, {}, {}, {}, {}};
    QString error;
    bool written = true;
    whole.program = timeRuns(1, [&] { written = built.writePdf(pdfFile, &error); });
    QFile f(pdfFile);
    const int printed = f.open(QIODevice::ReadOnly) ? int(f.readAll().count("/Type /Page\n")) : 0;
    if (!written)
        whole.failure = error;
    whole.require(QStringLiteral("every page (%1 printed)").arg(printed), printed == pages,
                  QStringLiteral("a print that stops before the last page"));
    // The writer's start (its fonts embedded once) is no cost of a page.
    whole.require(QStringLiteral("<= 20 ms a page + 200 ms"), whole.program.median <= 20.0 * pages + 200,
                  QStringLiteral("a page costing more than 20 ms to print (a read or a layout per page)"));
    report(whole);
}

} // namespace

// A report as the clerk meets it, from the click to its first page shown
// (the call the dialog's button makes, then page 1 painted): one run with
// the hotel file out of the system's cache, then `runs` warm runs, against
// the plain bare read of every row the report prints: within 3x, page 1
// under a second cold and warm, no write lock while it builds, page 1 alone
// drawn. A year's report also holds the memory its open preview adds, the
// rest of its pages laid out, under 100 MB, and gives it back when it
// closes; with `desk`, a second desk saves beside every run. Then, unless
// left out, the whole print to PDF: every page, at most 20 ms a page (and
// 200 ms for the writer's start).
void reportRows(const QString &file, const QString &name, int runs, const std::function<void()> &print,
                const std::function<void()> &bareRead, ReportCase how = {})
{
    if (!reportRowWanted(name))
        return;
    SilentResponder silent;
    platform::setMessageResponder(&silent);
    closePreviews();
    Row row{{}, name + QStringLiteral(": from the click to page 1 shown"), 0, {}, {}, {}, {}, {}};
    row.breaks = QStringLiteral("reading every row of the period (or counting them) before page 1, or laying out "
                                "every page first");
    std::optional<DeskBeside> desk;
    if (how.desk)
        desk.emplace(file);
    PageOneClicks clicks(print);
    // A warm-up outside the timing: the fonts and the layout's first use are
    // the program's start, not the report's.
    if (runs > 1)
        clicks.click(false);
    if (how.cold) {
        row.coldCached = goCold(file);
        row.cold = clicks.click(false);
    }
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i)
        ms.push_back(clicks.click(how.year && i == runs - 1));
    std::optional<platform::Report> &built = clicks.built;
    row.program = summarise(ms);
    row.rows = !built ? -1 : built->source() ? qint64(built->readRows().size()) : qint64(built->rows().size());
    // The desk saves beside the report's runs, not beside the bare read,
    // which has no busy wait and would stop at its first busy step.
    if (desk)
        desk->stop();
    row.bare = timeRuns(runs, bareRead);
    if (silent.shown || !built)
        row.failure = QStringLiteral("no preview");
    judgeFirstPage(row, clicks, how);
    if (desk)
        desk->judge(row);
    report(row);
    if (built && how.pdf)
        wholePrintRow(name, *built);
    built.reset();
    wholeLayoutRow(file, name, print, bareRead, how);
}

// The last page of a report whose preview is open with every page laid
// out: from the click on the preview's Last button to the last page
// painted. One click with the hotel file dropped from the system's cache,
// then `runs` warm clicks, each after First has brought page 1 back (both
// untimed). Beside it the bare read of one page's rows by key (the
// period's last 100 lines), shown for scale and held to no ratio: the page's
// own layout and paint are most of the work. Under a second cold and warm;
// the last page reached and drawn, no page between it and page 1 drawn on
// the way, no write lock.
void lastPageRow(const QString &file, const QString &name, int runs, const std::function<void()> &print,
                 const std::function<void()> &bareRead)
{
    if (!reportRowWanted(name))
        return;
    SilentResponder silent;
    platform::setMessageResponder(&silent);
    closePreviews();
    Row row{{}, name + QStringLiteral(": from the click on Last to the last page shown"), 0, {}, {}, {}, {}, {}};
    row.breaks = QStringLiteral("the last page laid out again from the period's first row, or its sums taken from "
                                "every row's text (formatted and parsed back) instead of carried as values");
    const QList<platform::ReportPreview *> before = openPreviews();
    print();
    QPointer<platform::ReportPreview> p = firstPageShown(before);
    waitForAllPages(p);
    QAction *last = p ? p->findChild<QAction *>(QStringLiteral("actLast")) : nullptr;
    QAction *first = p ? p->findChild<QAction *>(QStringLiteral("actFirst")) : nullptr;
    if (silent.shown || !p || !last || !first) {
        row.failure = QStringLiteral("no preview with a Last button");
        report(row);
        closePreviews();
        platform::setMessageResponder(nullptr);
        return;
    }
    row.rows = p->report().source() ? qint64(p->report().readRows().size()) : qint64(p->report().rows().size());
    row.operation += QStringLiteral(" (%1 pages)").arg(p->pageCount());
    bool reached = true, alone = true, locked = false, watched = true;
    const auto click = [&] {
        const int drawsBefore = p->view()->drawCount();
        QElapsedTimer t;
        t.start();
        std::optional<WriteLockWatch> watch;
        watch.emplace(core::hotelDb());
        last->trigger();
        QApplication::processEvents();
        p->view()->viewport()->repaint();
        const double ms = elapsedMs(t);
        locked = locked || watch->locked();
        watched = watched && watch->watching();
        watch.reset();
        const int pages = p->pageCount();
        // The draws of this click: the view keeps only its latest few.
        const std::vector<int> drawn = p->view()->pagesDrawn();
        const std::size_t draws = std::size_t(p->view()->drawCount() - drawsBefore);
        const std::vector<int> now(drawn.end() - std::ptrdiff_t(std::min(draws, drawn.size())), drawn.end());
        reached = reached && pages > 1 && p->currentPage() == pages;
        alone = alone && std::find(now.begin(), now.end(), pages) != now.end() &&
                std::all_of(now.begin(), now.end(), [&](int page) { return page >= pages - 1; });
        // Page 1 on screen again for the next click, untimed.
        first->trigger();
        QApplication::processEvents();
        p->view()->viewport()->repaint();
        return ms;
    };
    evictFromCache(file);
    row.coldCached = cachedShare(file);
    row.cold = click();
    std::vector<double> ms;
    for (int i = 0; i < runs && p; ++i)
        ms.push_back(click());
    row.program = summarise(ms);
    closePreviews();
    row.bare = timeRuns(runs, bareRead);
    row.coldUnder(1000, QStringLiteral("the last page waiting for the period's rows from the disk (read again from the "
                                       "first row, or every row's sums re-read)"));
    row.under(1000, QStringLiteral("the last page waiting for the period's rows (laid out again from the first row, "
                                   "or its sums re-parsed from every row's text)"));
    row.require(QStringLiteral("the last page reached"), reached,
                QStringLiteral("Last stopping short of the last page (a page count that is not the report's)"));
    row.require(QStringLiteral("the last page alone drawn"), alone,
                QStringLiteral("the preview drawing every page it passes on the way to the last"));
    row.require(QStringLiteral("no write lock"), watched && !locked,
                QStringLiteral("the page's read writing the hotel file (a work table of the file instead of the "
                               "connection)"));
    report(row);
    platform::setMessageResponder(nullptr);
}

// The reports, each from the click to its first page against the plain
// bare read of every row it prints: the reservation list (catalogue code
// a1) over every reservation; the bill history (b6) and the transactions
// per revenue account (b11) over a month; and over the archive's last whole
// year every history report of the date-range and group dialogs: the
// archived reservations by arrival, segment, city, nationality, travel agent
// and status (a2 to a7), the checked-out guests (a8), the bill history
// (b6), the room bills per stay (b10), a group's room bills (b12, the
// year's largest group), the bills per travel agent (b14) and the stays with
// a feedback (d3), the cash history (b7) and one cashier's bill and cash
// history (b8, b9, the year's busiest cashier). The year's bill history
// runs with a second desk saving beside it, and its last page is timed from
// the preview's Last button. Then the reports of the day's file: the
// non-stay folios' bills (b13), the stays by room (d1) and the revenue
// accounts (d2).
// The steps b11 may take before its page 1, a month's or a year's alike:
// the period's accounts, each account's lines counted up to the count that
// decides where it is read (most of it), its first and last bill number of
// the period found by a few seeks a day, and page 1's own rows: about
// 600,000 on the stress hotel. Reading the accounts' lines of the period
// to find those bill numbers took 3 million for a month, 35 million for
// the year.
constexpr qint64 TransactionsFirstPageVmSteps = 1500000;

namespace {

// What every report of the run shares: the hotel file, its bare reader,
// the progress bar the reports step and the warm runs of each.
struct ReportsRun {
    const QString &file;
    const Bare &bare;
    QProgressBar &bar;
    int runs;
};

// The bill history's rows as the report reads them.
QString billHistorySql()
{
    return QStringLiteral("SELECT * FROM tagihanhis WHERE kas = 'N' AND tanggal BETWEEN ? AND ? "
                          "AND (paket <> 'PACK' OR paket IS NULL) ORDER BY tanggal, nobill");
}

// A stay's lines as the room bills read them; %1 takes a condition of
// their own ending in AND, or nothing.
QString stayLinesSql()
{
    return QStringLiteral(
        "SELECT tamuhis.nokamar, tamuhis.notagihan, tamuhis.nama, tamuhis.grup, tamuhis.tanggal_CI, tamuhis.Tanggal_CO, "
        "tamuhis.waktuCO, tamuhis.lama, tagihanhis.tanggal, tagihanhis.nobill, tagihanhis.dept, tagihanhis.keterangan, "
        "tagihanhis.TOTAL, tagihanhis.saldo, tagihanhis.jam, tagihanhis.paket FROM tamuhis INNER JOIN tagihanhis "
        "ON tamuhis.notagihan = tagihanhis.notagihan WHERE %1 tamuhis.Tanggal_CO BETWEEN ? AND ? "
        "AND tagihanhis.nobill <> 'PACK' ORDER BY tamuhis.Tanggal_CO, tamuhis.waktuCO, tamuhis.nokamar, "
        "tamuhis.notagihan, tamuhis.nama, tamuhis.tanggal_CI, tamuhis.lama, tamuhis.id, tagihanhis.tanggal, "
        "tagihanhis.jam, tagihanhis.ID");
}

// The archive's last whole year.
reports::Period archiveYear()
{
    return {QDate(2023, 1, 1), QDate(2023, 12, 31), QStringLiteral("01/01/2023"), QStringLiteral("31/12/2023")};
}

QStringList archiveYearDays()
{
    return {QStringLiteral("2023-01-01"), QStringLiteral("2023-12-31")};
}

ReportCase ofAYear()
{
    ReportCase c;
    c.year = true;
    c.pdf = false;
    return c;
}

ReportCase besideADesk()
{
    ReportCase c = ofAYear();
    c.desk = true;
    return c;
}

// The reservation list over every reservation, and the bill history and
// the transactions per revenue account over a month.
void benchReservationsAndAMonth(const ReportsRun &r)
{
    const QString &file = r.file;
    const Bare &bare = r.bare;
    QProgressBar &bar = r.bar;
    const int runs = r.runs;
    reportRows(file, QStringLiteral("reservation list report (a1)"), runs,
               [&] { reports::PrintReservationReport(nullptr, &bar); },
               [&] {
                   bare.read(QStringLiteral("SELECT norsv, nama, tanggal_CI, Tanggal_CO, tanggal_rs, nokamar, Status, pax "
                                            "FROM reservasi ORDER BY tanggal_CI, ID"));
               });
    const QString billHistory = billHistorySql();
    const reports::Period month{QDate(2024, 2, 1), QDate(2024, 2, 29), QStringLiteral("01/02/2024"),
                                QStringLiteral("29/02/2024")};
    const QStringList days = {QStringLiteral("2024-02-01"), QStringLiteral("2024-02-29")};
    reportRows(file, QStringLiteral("bill history of a month (b6)"), runs,
               [&] { reports::PrintDateRangeReport(nullptr, reports::DateRangeReport::Bills, month); },
               [&] { bare.read(billHistory, days); });
    ReportCase transactionsOfAMonth;
    transactionsOfAMonth.firstPageVmSteps = TransactionsFirstPageVmSteps;
    reportRows(file, QStringLiteral("transactions per revenue account, a month (b11)"), runs,
               [&] { reports::PrintTransactionsPerAccount(nullptr, &bar, month); },
               [&] {
                   bare.read(QStringLiteral("SELECT tanggal, nobill, notagihan, dept, keterangan, jumlah, tax, service, "
                                            "TOTAL, kas FROM tagihanhis WHERE tanggal BETWEEN ? AND ? "
                                            "AND (paket <> 'PACK' OR paket IS NULL) ORDER BY dept, nobill"),
                             days);
               },
               transactionsOfAMonth);

}

// The year's bill history with a second desk saving beside it, and its
// last page from the preview's Last button.
void benchBillHistoryOfAYear(const ReportsRun &r)
{
    const QString &file = r.file;
    const Bare &bare = r.bare;
    const int runs = r.runs;
    const reports::Period year = archiveYear();
    const QStringList yearDays = archiveYearDays();
    const QString billHistory = billHistorySql();
    ReportCase beside = besideADesk();
    beside.statementsKept = true;
    reportRows(file, QStringLiteral("bill history of a year (b6), a desk saving beside it"), runs,
               [&] { reports::PrintDateRangeReport(nullptr, reports::DateRangeReport::Bills, year); },
               [&] { bare.read(billHistory, yearDays); }, beside);
    lastPageRow(file, QStringLiteral("bill history of a year (b6)"), runs,
                [&] { reports::PrintDateRangeReport(nullptr, reports::DateRangeReport::Bills, year); },
                [&] {
                    bare.read(QStringLiteral("SELECT * FROM tagihanhis WHERE kas = 'N' AND tanggal BETWEEN ? AND ? "
                                             "AND (paket <> 'PACK' OR paket IS NULL) "
                                             "ORDER BY tanggal DESC, nobill DESC LIMIT 100"),
                              yearDays);
                });

}

// The date-range dialog's history reports over the year.
void benchHistoryReportsOfAYear(const ReportsRun &run)
{
    const QString &file = run.file;
    const Bare &bare = run.bare;
    const int runs = run.runs;
    const reports::Period year = archiveYear();
    const QStringList yearDays = archiveYearDays();
    const QString stayLines = stayLinesSql();
    const QString reservationsArriving =
        QStringLiteral("SELECT * FROM reservasihis WHERE tanggal_CI BETWEEN ? AND ? ORDER BY tanggal_CI, ID");
    using R = reports::DateRangeReport;
    const struct {
        const char *name;
        R which;
        QString bareSql;
    } yearReports[] = {
        {"archived reservations by arrival, a year (a2)", R::ReservationsByArrival, reservationsArriving},
        {"archived reservations by segment, a year (a3)", R::ReservationsBySegment, reservationsArriving},
        {"archived reservations by city, a year (a4)", R::ReservationsByCity, reservationsArriving},
        {"archived reservations by nationality, a year (a5)", R::ReservationsByNationality, reservationsArriving},
        {"archived reservations by travel agent, a year (a6)", R::ReservationsByTravelAgent, reservationsArriving},
        {"archived reservations by status, a year (a7)", R::ReservationsByStatus, reservationsArriving},
        {"checked-out guests, a year (a8)", R::GuestsByCheckOut,
         QStringLiteral("SELECT * FROM tamuhis WHERE Tanggal_CO BETWEEN ? AND ? ORDER BY tanggal_CI, id")},
        {"room bills per stay, a year (b10)", R::RoomBills, stayLines.arg(QString())},
        {"bills per travel agent, a year (b14)", R::BillsPerTravelAgent,
         QStringLiteral("SELECT tamuhis.idtravel, tamuhis.namatravel, tagihanhis.* FROM tagihanhis INNER JOIN tamuhis "
                        "ON tagihanhis.notamu = tamuhis.notamu WHERE tagihanhis.kas = 'N' AND tagihanhis.tanggal "
                        "BETWEEN ? AND ? AND (tagihanhis.paket <> 'PACK' OR tagihanhis.paket IS NULL) "
                        "ORDER BY tagihanhis.tanggal, tagihanhis.nobill")},
        {"cash history, a year (b7)", R::Cash,
         QStringLiteral("SELECT *, -TOTAL AS total1 FROM tagihanhis WHERE kas = 'Y' AND tanggal BETWEEN ? AND ? "
                        "ORDER BY tanggal, nobill")},
        {"stays with a feedback, a year (d3)", R::Feedback,
         QStringLiteral("SELECT * FROM tamuhis WHERE Tanggal_CO BETWEEN ? AND ? AND LENGTH(feedback) > 2 "
                        "ORDER BY Tanggal_CO, id")},
    };
    // The reports that copy the period into a work table of their own first
    // run with a second desk saving beside them. b14 is held to its seeks of
    // each next agent and its kept statements.
    for (const auto &r : yearReports) {
        ReportCase how = r.which == R::RoomBills || r.which == R::BillsPerTravelAgent ? besideADesk() : ofAYear();
        how.statementsKept = how.agentSeeks = r.which == R::BillsPerTravelAgent;
        reportRows(file, QString::fromLatin1(r.name), runs,
                   [&] { reports::PrintDateRangeReport(nullptr, r.which, year); },
                   [&] { bare.read(r.bareSql, yearDays); }, how);
    }

}

// A group's room bills over the year (b12), on the year's largest group.
void benchGroupBillsOfAYear(const ReportsRun &r)
{
    const QString &file = r.file;
    const Bare &bare = r.bare;
    const int runs = r.runs;
    const reports::Period year = archiveYear();
    const QStringList yearDays = archiveYearDays();
    const QString stayLines = stayLinesSql();
    // b12 on the year's largest group ("-" is a stay without one).
    const QString group = bare.text(QStringLiteral("SELECT Grup FROM tamuhis WHERE Tanggal_CO BETWEEN '2023-01-01' AND "
                                                   "'2023-12-31' AND Grup NOT IN ('', '-') GROUP BY Grup "
                                                   "ORDER BY COUNT(*) DESC LIMIT 1"));
    reportRows(file, QStringLiteral("a group's room bills, a year (b12, group %1)").arg(group), runs,
               [&] { reports::PrintGroupBills(nullptr, year, group); },
               [&] { bare.read(stayLines.arg(QStringLiteral("tamuhis.Grup = ? AND")), QStringList{group} + yearDays); },
               ofAYear());

}

// The group dialog's list of the year's groups (the choice b12 prints
// from), found by the index of the stays by group and check-out date:
// the longest step that held the hotel file is named with its rows and
// its own steps.
void benchGroupsOfAYear(const ReportsRun &r)
{
    const Bare &bare = r.bare;
    const int runs = r.runs;
    const reports::Period year = archiveYear();
    const QStringList yearDays = archiveYearDays();
    if (const QString name = QStringLiteral("the groups checked out in a year (b12's group list)");
        reportRowWanted(name)) {
        Row row{{}, name, 0, {}, {}, {}, {}, {}};
        row.breaks = QStringLiteral("the period's stays read in one statement (every group summed at once)");
        WriteLockWatch::Step longest;
        qint64 mostRows = 0, mostVmSteps = 0;
        bool locked = false;
        std::vector<double> ms;
        for (int i = 0; i < runs; ++i) {
            WriteLockWatch watch(core::hotelDb());
            QElapsedTimer t;
            t.start();
            row.rows = reports::checkedOutGroups(core::hotelDb(), year).size();
            ms.push_back(elapsedMs(t));
            locked = locked || watch.locked();
            if (watch.longest().ms > longest.ms)
                longest = watch.longest();
            mostRows = std::max(mostRows, watch.mostRows());
            mostVmSteps = std::max(mostVmSteps, watch.mostVmSteps());
        }
        row.program = summarise(ms);
        row.bare = timeRuns(runs, [&] {
            bare.read(QStringLiteral("SELECT Grup FROM tamuhis WHERE Tanggal_CO BETWEEN ? AND ? AND Grup IS NOT NULL "
                                     "AND Grup <> '' GROUP BY Grup ORDER BY MIN(id)"),
                      yearDays);
        });
        row.atMost(3);
        row.require(QStringLiteral("no write lock"), !locked,
                    QStringLiteral("the list writing the hotel file"));
        row.require(QStringLiteral("<= %1 rows a hotel-file step (most %2 rows, %3 steps; longest %4 ms, %5 rows: %6)")
                        .arg(reports::GroupStaysAStep)
                        .arg(mostRows)
                        .arg(mostVmSteps)
                        .arg(longest.ms, 0, 'f', 1)
                        .arg(longest.rows)
                        .arg(longest.sql.simplified().left(160)),
                    mostRows <= reports::GroupStaysAStep && mostVmSteps <= 100 * qint64(reports::GroupStaysAStep),
                    QStringLiteral("the period's stays read in one statement"));
        report(row);
    }

}

// The transactions per revenue account over the year (b11), beside a desk.
void benchTransactionsOfAYear(const ReportsRun &r)
{
    const QString &file = r.file;
    const Bare &bare = r.bare;
    QProgressBar &bar = r.bar;
    const int runs = r.runs;
    const reports::Period year = archiveYear();
    const QStringList yearDays = archiveYearDays();
    ReportCase transactionsOfAYear = besideADesk();
    transactionsOfAYear.firstPageVmSteps = TransactionsFirstPageVmSteps;
    reportRows(file, QStringLiteral("transactions per revenue account, a year (b11)"), runs,
               [&] { reports::PrintTransactionsPerAccount(nullptr, &bar, year); },
               [&] {
                   bare.read(QStringLiteral("SELECT tanggal, nobill, notagihan, dept, keterangan, jumlah, tax, service, "
                                            "TOTAL, kas FROM tagihanhis WHERE tanggal BETWEEN ? AND ? "
                                            "AND (paket <> 'PACK' OR paket IS NULL) ORDER BY dept, nobill"),
                             yearDays);
               },
               transactionsOfAYear);

}

// A cashier's bill and cash history over the year (b8, b9).
void benchCashierOfAYear(const ReportsRun &r)
{
    const QString &file = r.file;
    const Bare &bare = r.bare;
    const int runs = r.runs;
    const reports::Period year = archiveYear();
    const QStringList yearDays = archiveYearDays();
    // b8 and b9 on the year's busiest cashier.
    const QString kasir = bare.text(QStringLiteral("SELECT kasir FROM tagihanhis WHERE tanggal BETWEEN '2023-01-01' AND "
                                                   "'2023-12-31' GROUP BY kasir ORDER BY COUNT(*) DESC LIMIT 1"));
    const reports::Cashier cashier{QStringLiteral("KASIR ") + kasir, kasir};
    ReportCase keptStatements = ofAYear();
    keptStatements.statementsKept = true;
    reportRows(file, QStringLiteral("a cashier's bill history, a year (b8, cashier %1)").arg(kasir), runs,
               [&] { reports::PrintCashierReport(nullptr, reports::CashierReport::Bills, year, cashier); },
               [&] {
                   bare.read(QStringLiteral("SELECT * FROM tagihanhis WHERE kas = 'N' AND kasir = ? AND tanggal "
                                            "BETWEEN ? AND ? AND (paket <> 'PACK' OR paket IS NULL) "
                                            "ORDER BY tanggal, nobill"),
                             QStringList{kasir} + yearDays);
               },
               keptStatements);
    reportRows(file, QStringLiteral("a cashier's cash history, a year (b9, cashier %1)").arg(kasir), runs,
               [&] { reports::PrintCashierReport(nullptr, reports::CashierReport::Cash, year, cashier); },
               [&] {
                   bare.read(QStringLiteral("SELECT *, -TOTAL AS total1 FROM tagihanhis WHERE kas = 'Y' AND kasir = ? "
                                            "AND tanggal BETWEEN ? AND ? ORDER BY tanggal, nobill"),
                             QStringList{kasir} + yearDays);
               },
               ofAYear());

}

// The catalogue's reports of the day's file: the rooms with their guests
// (a9), the non-stay folios' bills (b13), the stays by room (d1) and the
// revenue accounts (d2).
void benchDayFileReports(const ReportsRun &r)
{
    const QString &file = r.file;
    const Bare &bare = r.bare;
    QProgressBar &bar = r.bar;
    const int runs = r.runs;
    reportRows(file, QStringLiteral("rooms with their guests (a9)"), runs,
               [&] { reports::PrintRoomGuestReport(nullptr, &bar); },
               [&] {
                   bare.read(QStringLiteral("SELECT nokamar, pax, nama, warga, tanggal_CI, WaktuCI, Tanggal_CO, catatan "
                                            "FROM tamu WHERE status = 'CI' ORDER BY id"));
                   bare.read(QStringLiteral("SELECT nomor, tipe, Status FROM kamar ORDER BY nomor"));
               });
    reportRows(file, QStringLiteral("non-stay room bills (b13)"), runs, [&] { reports::PrintNonStayBillReport(nullptr); },
               [&] {
                   bare.read(QStringLiteral("SELECT * FROM tagihan WHERE kas = 'N' AND eod = 'N' AND (paket <> 'PACK' "
                                            "OR paket IS NULL) AND notagihan LIKE 'TN%' ORDER BY tanggal, nobill"));
               });
    reportRows(file, QStringLiteral("guests by room (d1)"), runs,
               [&] { reports::PrintInHouseGuestReport(nullptr, &bar); },
               [&] { bare.read(QStringLiteral("SELECT * FROM tamu ORDER BY nokamar, id")); });
    reportRows(file, QStringLiteral("revenue accounts (d2)"), runs, [&] { reports::PrintRevenuePostReport(nullptr); },
               [&] { bare.read(QStringLiteral("SELECT * FROM pos ORDER BY kode")); });
}

} // namespace

void benchReports(const QString &file, const Repeats &repeats)
{
    Bare bare(file);
    QProgressBar bar;
    const ReportsRun r{file, bare, bar, repeats.reads};
    benchReservationsAndAMonth(r);
    benchBillHistoryOfAYear(r);
    benchHistoryReportsOfAYear(r);
    benchGroupBillsOfAYear(r);
    benchGroupsOfAYear(r);
    benchTransactionsOfAYear(r);
    benchCashierOfAYear(r);
    benchDayFileReports(r);
}

// The Booking List's Print on every reservation: the printout built and
// previewed to its first page against the bare read of the rows it prints
// in list order; its preview alone and its whole print to PDF.
void benchBookingListPrint(frontoffice::daftarReservasi *booking, const Repeats &repeats, Bare &bare,
                           const QString &reservations)
{
    booking->showAllRows(true);
    ReportCase fromTheWindow;
    fromTheWindow.cold = false;
    reportRows(bare.file(), QStringLiteral("Booking List: Print (every reservation)"), repeats.reads,
               [&] { booking->printList(); },
               [&] { bare.read(reservations + QStringLiteral(" ORDER BY tanggal_CI, ID")); }, fromTheWindow);
}

} // namespace bench::detail
