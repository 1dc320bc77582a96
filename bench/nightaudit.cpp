// The benchmark's night audit, each run on a fresh copy of the hotel.

#include "bench/benchparts.h"
#include "audit/postingrun.h"
#include "audit/tutuphari.h"

#include <QElapsedTimer>
#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace bench::detail {

// Counts the statements a connection runs while it lives: a count that
// does not move with the machine's load, beside a time that does.
class StatementCount {
public:
    explicit StatementCount(const QSqlDatabase &db) : m_db(platform::sqliteHandle(db))
    {
        if (m_db)
            sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementCount::onStatement, this);
    }
    ~StatementCount()
    {
        if (m_db)
            sqlite3_trace_v2(m_db, 0, nullptr, nullptr);
    }
    StatementCount(const StatementCount &) = delete;
    StatementCount &operator=(const StatementCount &) = delete;

    bool counting() const { return m_db != nullptr; }
    qint64 count() const { return m_count; }

private:
    static int onStatement(unsigned, void *self, void *, void *x)
    {
        // Each statement run once; the trace also names the statements a
        // trigger runs ("-- " comments), which are part of the one run.
        const char *sql = static_cast<const char *>(x);
        if (!sql || qstrncmp(sql, "--", 2) != 0)
            ++static_cast<StatementCount *>(self)->m_count;
        return 0;
    }

    sqlite3 *m_db = nullptr;
    qint64 m_count = 0;
};

// The night audit's work done set-based on a copy of the hotel: the same
// reads (the close, the charge-to check, the daily rows), the same lines
// written (INSERT ... SELECT, numbered by a window over the rows), the
// stays' totals and the accounts', segments' and partners' figures in
// grouped UPDATEs, the checked-out stays and their lines moved to history,
// the lines stamped, the rooms marked, the log archived and the close
// written, with the day's room statistics and the period roll, in one
// transaction ending in one commit. It is the physical limit the audit is
// held to.
void bareNightAudit(const Bare &bare)
{
    // The night's page cache, as large as the program's run takes it.
    bare.exec("PRAGMA cache_size = -262144");
    bare.exec("BEGIN IMMEDIATE");
    bare.read(QStringLiteral("SELECT tanggal FROM posting WHERE kode = 'CL'"));
    bare.read(QStringLiteral("SELECT t.nokamar FROM tamu t WHERE t.status = 'CI' AND EXISTS (SELECT 1 FROM tagihanharian h "
                             "WHERE h.Status = 'CI' AND h.notagihan = t.notagihan) AND NOT EXISTS (SELECT 1 FROM tamu c "
                             "WHERE c.status = 'CI' AND c.notagihan = t.tagihke) ORDER BY t.nokamar, t.id"));
    // The room statistics of the day, counted before the postings, into
    // the month's status rows in one grouped statement.
    bare.exec("UPDATE statusbulanan SET tdact = v.n, mtdact = mtdact + v.n, ytdact = ytdact + v.n FROM ("
              "SELECT '03' AS kode, (SELECT COUNT(*) FROM kamar) AS n "
              "UNION ALL SELECT '04', (SELECT COUNT(*) FROM kamar WHERE COALESCE(Status, '') NOT IN ('OC', 'OD', 'VC', 'VD')) "
              "UNION ALL SELECT '05', (SELECT COUNT(*) FROM tamu WHERE status = 'CI' AND segmen = 'HU') "
              "UNION ALL SELECT '07', (SELECT COUNT(*) FROM kamar WHERE Status IN ('OC', 'OD')) "
              "UNION ALL SELECT '09', (SELECT COUNT(*) FROM kamar WHERE Status IN ('VC', 'VD')) "
              "UNION ALL SELECT '13', (SELECT COUNT(*) FROM reservasi WHERE COALESCE(Status_CI, '') <> 'Y') "
              "UNION ALL SELECT '14', (SELECT COUNT(*) FROM tamu WHERE status = 'CO') "
              "UNION ALL SELECT '16', (SELECT COALESCE(SUM(harian), 0) / 10000 FROM tamu WHERE status = 'CI') "
              "UNION ALL SELECT '17', (SELECT COALESCE(SUM(pax), 0) FROM tamu WHERE id IN (SELECT MIN(id) FROM tamu "
              "WHERE status = 'CI' GROUP BY nokamar))) AS v WHERE statusbulanan.kode = v.kode");
    // The period roll: the day's figures of the codes, segments and partners
    // restart (the audit closes a day of the same month).
    bare.exec("UPDATE pos SET today = 0, taxtoday = 0, sertoday = 0");
    bare.exec("UPDATE segmen SET today = 0, ntoday = 0 WHERE tampil = 'Y'");
    bare.exec("UPDATE travel SET today = 0, ntoday = 0 WHERE tampil = 'Y'");
    bare.exec("UPDATE hitung SET bl = COALESCE(bl, 0) + (SELECT COUNT(*) FROM tagihanharian WHERE Status = 'CI') "
              "WHERE user_id = 'B7'");
    bare.exec("INSERT INTO tagihan (tanggal, nobill, notagihan, notamu, dept, keterangan, jumlah, tax, service, TOTAL, "
              "saldo, cetak, kasir, jam, kas, eod, Import, co) "
              "SELECT '2024-03-15', 'BLA' || h.ID, t.tagihke, t.tagihtamu, h.dept, 'Auto - ' || t.nokamar || ' ' || "
              "h.keterangan, h.jumlah, h.tax, h.service, h.TOTAL, COALESCE(c.totaltagihan, 0) + SUM(h.TOTAL) OVER "
              "(PARTITION BY t.tagihke ORDER BY h.notagihan, h.ID), 'N', 'B7', '10:00:00', 'N', 'N', 'N', 'N' "
              "FROM tagihanharian h JOIN tamu t ON t.status = 'CI' AND t.notagihan = h.notagihan "
              "JOIN tamu c ON c.status = 'CI' AND c.notagihan = t.tagihke WHERE h.Status = 'CI' ORDER BY h.notagihan, h.ID");
    // The folios' totals grouped once, not summed again for each folio.
    bare.exec("UPDATE tamu SET totaltagihan = COALESCE(totaltagihan, 0) + s.total FROM (SELECT t.tagihke AS folio, "
              "SUM(h.TOTAL) AS total FROM tagihanharian h JOIN tamu t ON t.status = 'CI' AND t.notagihan = h.notagihan "
              "WHERE h.Status = 'CI' GROUP BY t.tagihke) AS s WHERE tamu.status = 'CI' AND tamu.notagihan = s.folio");
    bare.exec("UPDATE pos SET today = today + s.j, mtd = mtd + s.j, ytd = ytd + s.j, taxtoday = taxtoday + s.t, "
              "taxmtd = taxmtd + s.t, taxytd = taxytd + s.t, sertoday = sertoday + s.s, sermtd = sermtd + s.s, "
              "serytd = serytd + s.s FROM (SELECT dept, SUM(jumlah) AS j, SUM(tax) AS t, SUM(service) AS s "
              "FROM tagihanharian WHERE Status = 'CI' GROUP BY dept) AS s WHERE pos.kode = s.dept");
    bare.exec("UPDATE segmen SET today = today + s.j, mtd = mtd + s.j, ytd = ytd + s.j, ntoday = ntoday + s.n, "
              "nmtd = nmtd + s.n, nytd = nytd + s.n FROM (SELECT t.segmen AS kode, SUM(h.jumlah) AS j, "
              "COUNT(DISTINCT t.notamu) AS n FROM tagihanharian h JOIN tamu t ON t.status = 'CI' AND "
              "t.notagihan = h.notagihan WHERE h.Status = 'CI' GROUP BY t.segmen) AS s WHERE segmen.kode = s.kode");
    bare.exec("UPDATE travel SET today = today + s.j, mtd = mtd + s.j, ytd = ytd + s.j, ntoday = ntoday + s.n, "
              "nmtd = nmtd + s.n, nytd = nytd + s.n FROM (SELECT t.idtravel AS kode, SUM(h.jumlah) AS j, "
              "COUNT(DISTINCT t.notamu) AS n FROM tagihanharian h JOIN tamu t ON t.status = 'CI' AND "
              "t.notagihan = h.notagihan WHERE h.Status = 'CI' GROUP BY t.idtravel) AS s WHERE travel.kode = s.kode");
    // Moved to history as the program moves them: the rows copied with the
    // columns both tables have, then deleted.
    const std::pair<const char *, const char *> moves[] = {
        {"reservasi", "reservasihis WHERE Status_CI = 'Y' OR Status = 'Deleted' OR Status = 'Cancel'"},
        {"tagihan", "tagihanhis WHERE co = 'Y' AND Import = 'Y' AND eod = 'Y'"},
        {"tagihanharian", "tagihanharianhis WHERE Status = 'CO'"},
        {"tamu", "tamuhis WHERE status = 'CO'"}};
    for (const auto &[live, rest] : moves) {
        const QString history = QString::fromLatin1(rest).section(QLatin1Char(' '), 0, 0);
        const QString where = QString::fromLatin1(rest).section(QLatin1Char(' '), 1);
        QStringList both;
        for (const QString &c : bare.columns(QString::fromLatin1(live)))
            if (c.compare(QLatin1String("id"), Qt::CaseInsensitive) != 0 &&
                bare.columns(history).contains(c, Qt::CaseInsensitive))
                both << QLatin1Char('"') + c + QLatin1Char('"');
        const QString list = both.join(QStringLiteral(", "));
        bare.exec((QStringLiteral("INSERT INTO ") + history + QStringLiteral(" (") + list + QStringLiteral(") SELECT ") +
                   list + QStringLiteral(" FROM ") + QString::fromLatin1(live) + QLatin1Char(' ') + where)
                      .toUtf8()
                      .constData());
        bare.exec((QStringLiteral("DELETE FROM ") + QString::fromLatin1(live) + QLatin1Char(' ') + where).toUtf8().constData());
    }
    bare.exec("UPDATE tagihan SET eod = 'Y', tanggaleod = '2024-03-15' WHERE eod = 'N'");
    bare.exec("UPDATE kamar SET Status = 'OD' WHERE nomor IN (SELECT nokamar FROM tamu WHERE status = 'CI')");
    bare.exec("INSERT INTO LogActivity (tanggal, jam, \"user\", modul, submodul, keterangan) SELECT tanggal, jam, "
              "\"user\", modul, submodul, keterangan FROM LogActivity_temp ORDER BY urut");
    bare.exec("DELETE FROM LogActivity_temp");
    bare.exec("UPDATE posting SET tanggal = '2024-03-15', jam = '10:00:00' WHERE kode = 'CL'");
    bare.exec("COMMIT");
}

// Counts the paints of one window's widgets while it lives.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }
    ~PaintCount() override { qApp->removeEventFilter(this); }
    int count() const { return m_count; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_window)
            if (auto *w = qobject_cast<QWidget *>(watched); w && (w == m_window || m_window->isAncestorOf(w)))
                ++m_count;
        return false;
    }

private:
    QPointer<QWidget> m_window;
    int m_count = 0;
};

// The night through its window (Posting pressed on the open window and
// answered Yes: its counts, the run and its progress shown, to its message
// "Proses EOD selesai..") against the routine alone, each on a fresh copy where no guest is due in or out, so
// the window goes on to the run. The window adds its checks (the close
// record read and the guests due out and due in counted again: three
// statements) and its progress painted when it moves: no more statements
// over the routine's than those, and a bounded count of paints whatever the
// night's lines. The time it adds is named. A run's time swings with its
// copy's commit (the disk's flush) by more than the window adds, so the
// fastest of at least five runs of each is held against the other's
// fastest: what is left is the work itself.
constexpr int AuditWindowPairs = 5;
constexpr qint64 AuditWindowStatements = 3;  // the close record, the guests due out and due in
constexpr int AuditWindowPaints = 400;       // the stage captions, a hundred steps of the bar, a few a second of the charge

// Answers Yes, and notes when the run's "done" message comes: what the
// clerk waits for from Posting (the window closes after its OK).
class DoneResponder : public YesResponder {
public:
    platform::MsgAnswer respond(const platform::MessageRequest &request) override
    {
        if (request.text == QLatin1String("Proses EOD selesai..") && clock && clock->isValid())
            doneMs = double(clock->nsecsElapsed()) / 1e6;
        return YesResponder::respond(request);
    }
    const QElapsedTimer *clock = nullptr;
    double doneMs = -1;
};

void benchNightAuditWindow(const QString &file, const QTemporaryDir &programDir, const Repeats &repeats, Row &window)
{
    DoneResponder answers;
    platform::setMessageResponder(&answers);
    const QString copy = file + QStringLiteral(".audit");
    std::vector<double> windowMs, routineMs;
    qint64 windowStatements = -1, routineStatements = -1;
    int paints = 0;
    for (int i = 0; i < std::max(repeats.audits, AuditWindowPairs); ++i) {
        for (const bool throughWindow : {false, true}) {
            freshCopy(file, copy);
            {
                Bare bare(copy);
                bare.exec("UPDATE reservasi SET tanggal_CI = '2024-03-15' WHERE COALESCE(Status_CI, '') <> 'Y' AND "
                          "COALESCE(Status, '') NOT IN ('Cancel', 'Deleted') AND tanggal_CI <= '2024-03-14'");
                bare.exec("UPDATE tamu SET Tanggal_CO = '2024-03-20' WHERE status = 'CI' AND Tanggal_CO <= '2024-03-15'");
            }
            warmInCache(copy, file);
            pointAt(programDir, copy);
            core::OpenHotelDatabase();
            QElapsedTimer t;
            t.start();
            try {
                if (throughWindow) {
                    // The window is open when the auditor presses Posting.
                    windows().show(audit::tutuphari::Name);
                    auto *w = windows().find<audit::tutuphari>(audit::tutuphari::Name);
                    QApplication::processEvents();
                    std::optional<PaintCount> painted;
                    if (w)
                        painted.emplace(w);
                    std::optional<StatementCount> counted;
                    if (i == 0)
                        counted.emplace(core::hotelDb());
                    answers.clock = &t;
                    answers.doneMs = -1;
                    t.restart();
                    if (w)
                        w->PostNightAudit();
                    windowMs.push_back(answers.doneMs >= 0 ? answers.doneMs : elapsedMs(t));
                    answers.clock = nullptr;
                    if (counted && counted->counting())
                        windowStatements = counted->count();
                    if (painted)
                        paints = std::max(paints, painted->count());
                } else {
                    std::optional<StatementCount> counted;
                    if (i == 0)
                        counted.emplace(core::hotelDb());
                    t.restart();
                    audit::RunNightAudit(core::hotelDb(), QDate(2024, 3, 15), QStringLiteral("B7"));
                    routineMs.push_back(elapsedMs(t));
                    if (counted && counted->counting())
                        routineStatements = counted->count();
                }
            } catch (const std::exception &e) {
                window.failure = QString::fromUtf8(e.what());
            }
            closeAll();
            core::closeDatabases();
            Bare check(copy);
            if (check.scalar(QStringLiteral("SELECT COUNT(*) FROM posting WHERE kode = 'CL' AND tanggal = '2024-03-15'")) != 1 &&
                window.failure.isEmpty())
                window.failure = QStringLiteral("not closed: %1").arg(answers.notices.value(0));
        }
    }
    platform::setMessageResponder(nullptr);
    QFile::remove(copy);
    pointAt(programDir, file);
    core::OpenHotelDatabase();
    window.program = summarise(windowMs);
    window.bare = summarise(routineMs);
    window.operation += QStringLiteral(" (the window adds %1 ms, fastest against fastest)")
                            .arg(window.program.min - window.bare->min, 0, 'f', 0);
    window.breaks = QStringLiteral("the window repainting or reading per line while the routine posts");
    const double fastest = window.bare->min > 0 ? window.program.min / window.bare->min : 0;
    window.require(QStringLiteral("<= 1.2x, fastest against fastest (%1x)").arg(fastest, 0, 'f', 2),
                   window.bare->min > 0 && fastest <= 1.2,
                   QStringLiteral("more than 1.2x the routine's work: the window reading or painting per line"));
    window.require(QStringLiteral("<= %1 statements over the routine's (%2 against %3)")
                       .arg(AuditWindowStatements)
                       .arg(windowStatements)
                       .arg(routineStatements),
                   windowStatements >= 0 && routineStatements >= 0 &&
                       windowStatements - routineStatements <= AuditWindowStatements,
                   QStringLiteral("the window reading anything besides its close record and its counts of the guests "
                                  "due"));
    window.require(QStringLiteral("<= %1 paints of the window (%2)").arg(AuditWindowPaints).arg(paints),
                   paints <= AuditWindowPaints,
                   QStringLiteral("the window painting its progress per charge or per log line"));
    report(window);
}

// The night audit on fresh copies of the hotel as it stands, each copy
// audited once by the program and once by the set-based script. Within
// twice the script at every size; the second the night may take is the
// target of a hotel of up to 500 rooms.
// The statements one night audit may run: a fixed part and a few per daily
// line (its folio line, the code's and the stay's figures); one more per
// line lifts any night past the bound.
constexpr qint64 AuditFixedStatements = 160;
constexpr double AuditStatementsPerLine = 4.5;

namespace {

enum class Start { Cached, OutOfCache };

// The night audit on fresh copies of the hotel, by the program or by the
// bare SQL, each copy in the cache state asked, and what the runs saw.
struct AuditCopies {
    AuditCopies(const QString &hotel, const QTemporaryDir &program, Row &timed)
        : file(hotel), programDir(program), row(timed)
    {
    }

    const QString &file;
    const QTemporaryDir &programDir;
    Row &row;
    QString copy = file + QStringLiteral(".audit");
    QString failure;
    qint64 statements = -1;
    int spilled = -1;
    // Each run starts from a copy read through once, as a machine with the
    // memory for the hotel file holds it after the day's work: the copy
    // itself leaves a varying share cached, more of a smaller file, and
    // the runs would time that share instead of the audit.
    double cached = 1;

    // A fresh copy in the cache state asked; the program's connection is
    // opened before the copy leaves the cache, so its opening reads come
    // back as at a session's start.
    void prepare(Start start, bool byProgram)
    {
        freshCopy(file, copy);
        if (byProgram)
            pointAt(programDir, copy);
        if (start == Start::Cached)
            cached = std::min(cached, warmInCache(copy, file));
        if (byProgram)
            core::OpenHotelDatabase();
        if (start == Start::OutOfCache) {
            evictFromCache(copy);
            row.coldCached = cachedShare(copy);
        }
    }

    // The program's audit on a fresh copy; the statements it ran and the
    // pages it wrote out before its commit when asked.
    double byProgram(Start start, bool count)
    {
        prepare(start, true);
        QElapsedTimer t;
        std::optional<StatementCount> counted;
        if (count)
            counted.emplace(core::hotelDb());
        t.start();
        try {
            const audit::PostingRunResult r =
                audit::RunNightAudit(core::hotelDb(), QDate(2024, 3, 15), QStringLiteral("B7"));
            if (r.outcome != audit::PostingRunOutcome::Closed)
                failure = QStringLiteral("refused: %1 %2").arg(int(r.outcome)).arg(r.wrongChargeToRoom);
        } catch (const platform::DbError &e) {
            failure = QString::fromUtf8(e.what());
        }
        const double elapsed = elapsedMs(t);
        if (counted && counted->counting())
            statements = counted->count();
        counted.reset();
        // The pages the run wrote into the file before its commit, since
        // the connection opened: a spill syncs the journal part-way.
        if (count) {
            int pages = 0, highest = 0;
            if (sqlite3_db_status(platform::sqliteHandle(core::hotelDb()), SQLITE_DBSTATUS_CACHE_SPILL, &pages,
                                  &highest, 0) == SQLITE_OK)
                spilled = pages;
        }
        core::closeDatabases();
        return elapsed;
    }

    double byBareSql(Start start)
    {
        prepare(start, false);
        Bare bare(copy);
        QElapsedTimer t;
        t.start();
        bareNightAudit(bare);
        return elapsedMs(t);
    }
};

// The night's targets on the row timed: the cache the runs had, the cold
// run beside the bare SQL's, the statements counted and the pages spilled.
void judgeNightAudit(Row &row, const AuditCopies &runs, double bareCold)
{
    row.require(QStringLiteral("every timed run from a copy %1% cached").arg(runs.cached * 100, 0, 'f', 0),
                runs.cached >= 0.9,
                QStringLiteral("a machine without the memory to hold the copy: the times are the disk's"));
    row.require(QStringLiteral("cold %1 ms, within 1.5x the bare SQL's cold %2 ms")
                    .arg(*row.cold, 0, 'f', 0)
                    .arg(bareCold, 0, 'f', 0),
                *row.cold <= 1.5 * bareCold,
                QStringLiteral("the audit reading pages the night's work does not need (a table or an index walked)"));
    row.breaks = QStringLiteral("a night audit working stay by stay (a statement or a commit per row)");
    row.atMost(2);
    // The audit's statements, counted: a count the machine's load cannot
    // move, so the row fails on a statement added per line at any load.
    const qint64 bound = AuditFixedStatements + qint64(AuditStatementsPerLine * double(row.rows));
    row.require(QStringLiteral("%1 statements for %2 daily lines (<= %3 + %4 a line)")
                    .arg(runs.statements)
                    .arg(row.rows)
                    .arg(AuditFixedStatements)
                    .arg(AuditStatementsPerLine),
                runs.statements >= 0 && runs.statements <= bound, QStringLiteral("one more statement per daily line"));
    row.require(QStringLiteral("%1 pages written out before the commit").arg(runs.spilled), runs.spilled == 0,
                QStringLiteral("the night's changed pages outgrowing its page cache"));
    row.under(1000, QStringLiteral("a statement of the audit reading a whole table (a condition no index serves, a "
                                   "count over the table)"));
}

} // namespace

void benchNightAudit(const QString &file, const QTemporaryDir &programDir, const Repeats &repeats)
{
    Row row{{}, QStringLiteral("night audit"), 0, {}, {}, {}, {}, {}};
    {
        Bare bare(file);
        bare.exec("UPDATE posting SET tanggal = '2024-03-14' WHERE kode = 'CL'");
        row.rows = bare.scalar(QStringLiteral("SELECT COUNT(*) FROM tagihanharian WHERE Status = 'CI'"));
    }
    closeAll();
    core::closeDatabases();
    AuditCopies runs{file, programDir, row};
    std::vector<double> ms, bareMs;
    for (int i = 0; i < repeats.audits; ++i) {
        ms.push_back(runs.byProgram(Start::Cached, i == 0));
        bareMs.push_back(runs.byBareSql(Start::Cached));
    }
    // Once more from a copy out of the system's cache, the program and the
    // bare SQL each: every page the night changes is read from the disk.
    row.cold = runs.byProgram(Start::OutOfCache, false);
    const double bareCold = runs.byBareSql(Start::OutOfCache);
    row.program = summarise(ms);
    row.bare = summarise(bareMs);
    row.failure = runs.failure;
    judgeNightAudit(row, runs, bareCold);
    report(row);

    // The same night through its window (Posting pressed on the open window
    // and answered Yes: its counts, the run and its progress shown) against
    // the routine alone, each on a fresh copy where no guest is due in or
    // out, so the window goes on to the run.
    Row window{{}, QStringLiteral("night audit: Posting through its window, against the routine alone"), row.rows, {}, {}, {}, {}, {}};
    benchNightAuditWindow(file, programDir, repeats, window);
}

} // namespace bench::detail
