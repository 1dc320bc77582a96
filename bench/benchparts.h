#pragma once

// What the benchmark's sections share: the timing, the rows of the table,
// the bare SQL beside the program, the cache helpers and the sections'
// entry points. Each declaration's file is named above it.

#include "bench/generator.h"
#include "core/connection.h"
#include "frontoffice/daftarreservasi.h"
#include "platform/messages.h"
#include "platform/windowregistry.h"
#include "records/foliolines.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace bench::detail {

using platform::windows;

const QString BenchUser = QStringLiteral("BENCH");
const QString BenchPassword = QStringLiteral("bench-pass");

// measuring.cpp
QStringList &reportRowFilter();
bool reportRowWanted(const QString &name);
QTextStream &out();

// The first run is kept apart from the others: it is the first of the
// session (the connection's page cache empty), which the median of the
// warm runs hides.
struct Timing {
    double min = 0, median = 0;
    int runs = 0;
    double first = 0;
};

// The options of the run: how often each kind of operation is timed.
struct Repeats {
    int reads = 5;    // reads and window fills
    int commits = 15; // operations that end in a commit (their time swings with the disk's flush)
    int audits = 3;   // night audits, each on a fresh copy of the hotel
};

// The bare SQL: the same statement on the same file through the SQLite C
// interface, every column of every row read as the lists read it.
class Bare {
public:
    explicit Bare(const QString &file) : m_file(file)
    {
        open();
        live().push_back(this);
    }
    ~Bare()
    {
        live().erase(std::find(live().begin(), live().end(), this));
        sqlite3_close(m_db);
    }
    Bare(const Bare &) = delete;
    Bare &operator=(const Bare &) = delete;

    // Every bare connection open now: a cold run closes them all, since a
    // page a connection has mapped stays in the system's cache.
    const QString &file() const { return m_file; }
    static std::vector<Bare *> &live()
    {
        static std::vector<Bare *> all;
        return all;
    }
    void close()
    {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
    void open()
    {
        if (m_db)
            return;
        sqlite3_open_v2(m_file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        // The same page cache and file mapping as the program's connection:
        // the ratio then measures the program, not a different setting.
        for (const QString &setting : core::connectionSettings(m_file))
            sqlite3_exec(m_db, setting.toUtf8().constData(), nullptr, nullptr, nullptr);
    }

    int read(const QString &sql, const QStringList &values = {}) const
    {
        sqlite3_stmt *st = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(m_db, text.constData(), -1, &st, nullptr) != SQLITE_OK) {
            out() << "bare SQL failed: " << sqlite3_errmsg(m_db) << "\n";
            return -1;
        }
        for (int i = 0; i < values.size(); ++i) {
            const QByteArray v = values.at(i).toUtf8();
            sqlite3_bind_text(st, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        int rows = 0;
        std::size_t bytes = 0;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            ++rows;
            for (int c = 0, n = sqlite3_column_count(st); c < n; ++c) {
                sqlite3_column_text(st, c);
                bytes += std::size_t(sqlite3_column_bytes(st, c));
            }
        }
        if (rc != SQLITE_DONE)
            out() << "bare SQL failed: " << sqlite3_errmsg(m_db) << "\n";
        sqlite3_finalize(st);
        return bytes > 0 || rows == 0 ? rows : rows;
    }

    // The table's column names in table order.
    QStringList columns(const QString &table) const
    {
        QStringList names;
        sqlite3_stmt *st = nullptr;
        const QByteArray text = QStringLiteral("PRAGMA table_info(%1)").arg(table).toUtf8();
        if (sqlite3_prepare_v2(m_db, text.constData(), -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                names << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
        sqlite3_finalize(st);
        return names;
    }

    // The first column of the first row as a number (0 without a row).
    qint64 scalar(const QString &sql, const QStringList &values = {}) const
    {
        sqlite3_stmt *st = nullptr;
        const QByteArray text = sql.toUtf8();
        qint64 value = 0;
        if (sqlite3_prepare_v2(m_db, text.constData(), -1, &st, nullptr) != SQLITE_OK) {
            out() << "bare SQL failed: " << sqlite3_errmsg(m_db) << "\n";
            return 0;
        }
        for (int i = 0; i < values.size(); ++i) {
            const QByteArray v = values.at(i).toUtf8();
            sqlite3_bind_text(st, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        if (sqlite3_step(st) == SQLITE_ROW)
            value = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
        return value;
    }

    // The first column of the first row as text (empty without a row).
    QString text(const QString &sql) const
    {
        sqlite3_stmt *st = nullptr;
        const QByteArray statement = sql.toUtf8();
        QString value;
        if (sqlite3_prepare_v2(m_db, statement.constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return value;
    }

    void exec(const char *sql, const QStringList &values = {}) const
    {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr);
        for (int i = 0; i < values.size(); ++i) {
            const QByteArray v = values.at(i).toUtf8();
            sqlite3_bind_text(st, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_DONE && rc != SQLITE_ROW)
            out() << "bare SQL failed: " << sqlite3_errmsg(m_db) << " in " << sql << "\n";
        sqlite3_finalize(st);
    }

private:
    QString m_file;
    sqlite3 *m_db = nullptr;
};

// A baseline under this many milliseconds is too small for a ratio.
constexpr double SmallRead = 5;
// One frame of the screen: what a read too small for a ratio is held to.
constexpr double OneFrame = 16;
// What a window opened on a read too small for a ratio is held to.
constexpr double WindowAtOnce = 100;

// One line of the table: an operation on one generated hotel, its time,
// the time of its fair baseline (none where no fair one exists: the ratio
// prints "–") and the conditions its target states, each checked. Each
// condition names the change to the program that would turn it to NO, so
// every row says what it guards against.
struct Row {
    QString hotel;     // which generated hotel it ran on
    QString operation;
    qint64 rows = 0;   // the rows the operation read, showed or wrote
    Timing program;
    std::optional<Timing> bare;
    struct Condition {
        QString text;
        bool held = false;
        QString breaker; // the change that would turn it to NO
    };
    std::vector<Condition> conditions;
    QString failure; // the operation was refused or failed: the target does not hold
    // The run with the hotel file out of the system's cache (ms), and the
    // share of the file still cached when it started.
    std::optional<double> cold{};
    double coldCached = 0;
    // What turns the row to NO besides its conditions' own breakers: the
    // row's work done the wrong way (set by the row where it is known).
    QString breaks{};

    double ratio() const { return bare && bare->median > 0 ? program.median / bare->median : 0; }
    // Within k times the baseline (medians against medians). A baseline
    // of a few milliseconds makes the ratio a measure of the paint, not of
    // wasted work: such a row is held to an absolute time instead, and says
    // so: one frame, or for an operation that opens a window (its widgets
    // built, shown and painted) the time that still reads as at once. So
    // is a window whose k times the baseline is less than that: the
    // window's own building and painting are no work the bare SQL does.
    void atMost(double k, bool opensWindow = false)
    {
        if (bare && opensWindow && bare->median >= SmallRead && k * bare->median < WindowAtOnce) {
            conditions.push_back({QStringLiteral("< %1 ms (a window at once; %2x bare under %1 ms)")
                                      .arg(WindowAtOnce)
                                      .arg(k),
                                  program.median < WindowAtOnce,
                                  QStringLiteral("a repaint or a query per row where one screen is needed; rows read "
                                                 "beyond the first page before it is shown")});
            return;
        }
        if (bare && bare->median < SmallRead) {
            const double limit = opensWindow ? WindowAtOnce : OneFrame;
            conditions.push_back({QStringLiteral("< %1 ms (%2; bare under %3 ms, no ratio)")
                                      .arg(limit)
                                      .arg(opensWindow ? QStringLiteral("a window at once") : QStringLiteral("one frame"))
                                      .arg(SmallRead),
                                  program.median < limit,
                                  QStringLiteral("a repaint or a query per row where one screen is needed")});
            return;
        }
        conditions.push_back({QStringLiteral("<= %1x").arg(k), bare && program.median <= k * bare->median,
                              QStringLiteral("more than %1x the bare SQL's work: rows read, copied or formatted that "
                                             "the result does not need, a statement per row, a plan without the index")
                                  .arg(k)});
    }
    // The first run (the session's first, cold) under an absolute time.
    void firstUnder(double ms)
    {
        conditions.push_back({QStringLiteral("first < %1 ms").arg(ms), program.first < ms,
                              QStringLiteral("a first run that reads the whole table or builds every widget")});
    }
    // The run on a file out of the system's cache under an absolute time.
    void coldUnder(double ms, const QString &breaker)
    {
        conditions.push_back({QStringLiteral("cold < %1 ms (%2% of the file cached)").arg(ms).arg(coldCached * 100, 0, 'f', 0),
                              cold && *cold < ms, breaker});
    }
    // Under an absolute time (the median).
    void under(double ms, const QString &breaker = QString())
    {
        conditions.push_back({QStringLiteral("< %1 ms").arg(ms), program.median < ms,
                              breaker.isEmpty() ? QStringLiteral("any change that makes it slower than %1 ms").arg(ms)
                                                : breaker});
    }
    void require(const QString &text, bool held, const QString &breaker = QString())
    {
        conditions.push_back({text, held, breaker.isEmpty() ? QStringLiteral("not: ") + text : breaker});
    }
    QString target() const
    {
        QStringList texts;
        for (const Condition &c : conditions)
            texts << c.text;
        return texts.join(QStringLiteral(", "));
    }
    // Which change would turn the row to NO: the row's own, then each
    // condition's.
    QString turnsNoIf() const
    {
        QStringList texts;
        if (!breaks.isEmpty())
            texts << breaks;
        for (const Condition &c : conditions)
            if (!texts.contains(c.breaker))
                texts << c.breaker;
        return texts.join(QStringLiteral("; "));
    }
    bool holds() const
    {
        return failure.isEmpty() &&
               std::all_of(conditions.begin(), conditions.end(), [](const Condition &c) { return c.held; });
    }
};

// The rows a paged grid reads at a time (platform/grid.cpp): what a list
// must read of its rows to show its first screen.
constexpr int GridPage = 128;

struct SilentResponder : platform::MessageResponder {
    int shown = 0;
    platform::MsgAnswer respond(const platform::MessageRequest &) override
    {
        ++shown;
        return platform::MsgAnswer::Ok;
    }
};

// Another desk on the same file while the program works: a thread with a
// connection of its own saving every 250 ms (an activity-log line, in a
// write transaction as the program's saves are, waiting for the file as
// long as the program does). A save is refused when the file stays busy
// past that wait; its wait is the time from its start to its commit.
class DeskBeside {
public:
    explicit DeskBeside(const QString &file) : m_file(file)
    {
        m_thread = std::thread([this] { run(); });
    }
    ~DeskBeside() { stop(); }
    DeskBeside(const DeskBeside &) = delete;
    DeskBeside &operator=(const DeskBeside &) = delete;

    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    int saves() const { return m_saves; }
    int refused() const { return m_refused; }
    double longestWaitMs() const { return m_longest; }
    // The conditions a row run beside the desk is held to.
    void judge(Row &row)
    {
        stop();
        judge(row, m_saves, m_refused, m_longest);
    }
    static void judge(Row &row, int saves, int refused, double longestMs)
    {
        row.require(QStringLiteral("a desk saving every 250 ms beside it: %1 saves, none refused (%2 refused)")
                        .arg(saves)
                        .arg(refused),
                    saves > 0 && refused == 0,
                    QStringLiteral("holding the hotel file (one long read or write) past the program's busy wait"));
        row.require(QStringLiteral("no save waits > 1 s (longest %1 ms)").arg(longestMs, 0, 'f', 0), longestMs <= 1000,
                    QStringLiteral("a statement or transaction holding the file for more than a second at a time"));
    }

private:
    void run()
    {
        sqlite3 *db = nullptr;
        if (sqlite3_open_v2(m_file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            m_refused = 1;
            sqlite3_close(db);
            return;
        }
        sqlite3_busy_timeout(db, platform::busyWaitMs());
        const auto exec = [db](const char *sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; };
        while (!m_stop) {
            const auto start = std::chrono::steady_clock::now();
            bool ok = exec("BEGIN IMMEDIATE");
            ok = ok && exec("INSERT INTO LogActivity (tanggal, jam, \"user\", modul, submodul, keterangan) "
                            "VALUES ('2024-03-15', '10:00:00', 'DESK', 'bench', 'desk', 'a save beside the work')");
            ok = ok && exec("COMMIT");
            if (!ok)
                exec("ROLLBACK");
            const double waited =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            ++m_saves;
            m_refused += !ok;
            m_longest = std::max(m_longest.load(), waited);
            for (int i = 0; i < 25 && !m_stop; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        sqlite3_close(db);
    }

    QString m_file;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_saves{0}, m_refused{0};
    std::atomic<double> m_longest{0};
};

// Answers every question Yes and every notice OK, keeping the notices so a
// refused operation shows in the table.
class YesResponder : public platform::MessageResponder {
public:
    platform::MsgAnswer respond(const platform::MessageRequest &request) override
    {
        if (request.buttons == platform::MsgButtons::YesNo || request.buttons == platform::MsgButtons::YesNoCancel)
            return answer;
        notices << request.text;
        return platform::MsgAnswer::Ok;
    }
    platform::MsgAnswer answer = platform::MsgAnswer::Yes;
    QStringList notices;
};

// One generated hotel and what is timed on it.
struct Hotel {
    QString name; // as the table shows it
    QString file;
    bench::HotelSize size;
    QStringList sections;
};

// measuring.cpp
Timing summarise(std::vector<double> ms);
double elapsedMs(const QElapsedTimer &t);
Timing timeRuns(int runs, const std::function<void()> &work);
extern std::vector<Row> table;
extern QString currentHotel;
void report(Row row);
void registerAll();
void closeAll();
void flushToDisk(const QString &file);
void freshCopy(const QString &from, const QString &to);
bool pointAt(const QTemporaryDir &dir, const QString &hotelFile);
void login();
double residentMb();
double settledMb();
double cachedShare(const QString &file);
void evictFromCache(const QString &file);
double warmInCache(const QString &file, const QString &copiedFrom);
double goCold(const QString &file);
void checkFlat(const QString &shortHistory, const QString &longHistory, int times);
void printTable();

// generation.cpp
bench::HotelSize stressSize(const bench::HotelSize &base, int rooms);
bench::HotelSize realisticSize(const bench::HotelSize &base, int rooms);
bench::HotelSize longerHistory(bench::HotelSize s, int times);
bool generate(const QString &sample, const QString &file, const bench::HotelSize &size, bool reuse, double *seconds);

// lists.cpp
void benchLogin(const Repeats &repeats);
void benchLists(const QString &file, const Repeats &repeats);
void benchPicker(const QString &file, const Repeats &repeats);

// reports.cpp
QList<platform::ReportPreview *> openPreviews();
platform::ReportPreview *firstPageShown(const QList<platform::ReportPreview *> &before);
void closePreviews();
void benchReports(const QString &file, const Repeats &repeats);
void benchBookingListPrint(frontoffice::daftarReservasi *booking, const Repeats &repeats, Bare &bare,
                           const QString &reservations);

// display.cpp
int displayChild(const QStringList &args);
void benchFirstScreensOnDisplay(const QString &file, const QTemporaryDir &programDir, const Repeats &repeats,
                                const QStringList &sections);

// purge.cpp
void benchPurge(const QString &file, const QTemporaryDir &programDir, const Repeats &repeats);

// frontdesk.cpp
void benchCheckIn(const QString &file, const Repeats &repeats);
void benchPostings(const QString &file, const Repeats &repeats);
void benchStatusBoard(const Repeats &repeats);
void benchForecast(const QString &file, const Repeats &repeats);

// nightaudit.cpp
void benchNightAudit(const QString &file, const QTemporaryDir &programDir, const Repeats &repeats);

// accounting.cpp
void benchExport(const QString &file, const Repeats &repeats);
void benchExportPosting(const QString &file, const QString &accountingFile, const Repeats &repeats);
void benchReceivable(const QString &file, const QTemporaryDir &programDir, const Repeats &repeats);
qint64 &deskJournalLines();
void benchAccountingDesks(const QString &file, const QTemporaryDir &programDir, const Repeats &repeats);

} // namespace bench::detail
