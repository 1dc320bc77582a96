// The front-office benchmark: builds a large hotel with the generator and
// times what a clerk waits for (login, the lists, a posting) against the
// bare SQL that reads or writes the same rows on the same file. Not a test:
// it prints a table and says which targets hold.

#include "bench/generator.h"
#include "accounting/exportjournal.h"
#include "accounting/exportwindow.h"

#include "cashier/daftartamu.h"
#include "cashier/folioposting.h"
#include "cashier/tagihan.h"
#include "core/accountingoutbox.h"
#include "core/compress.h"
#include "core/connection.h"
#include "core/corewindows.h"
#include "core/databasefiles.h"
#include "core/frmuser.h"
#include "core/loginstate.h"
#include "core/schemaversion.h"
#include "app/windows.h"
#include "audit/postingrun.h"
#include "audit/tutuphari.h"
#include "frontoffice/bookinglist.h"
#include "frontoffice/checkin.h"
#include "frontoffice/daftarreservasi.h"
#include "frontoffice/datatamu.h"
#include "handoffs/tagihan.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/endprogram.h"
#include "platform/grid.h"
#include "platform/locationfile.h"
#include "platform/messages.h"
#include "platform/passwords.h"
#include "platform/programendsteps.h"
#include "platform/programfolder.h"
#include "platform/reportoutput.h"
#include "platform/reportpreview.h"
#include "platform/windowregistry.h"
#include "records/foliolines.h"
#include "records/reservations.h"
#include "records/stays.h"
#include "reports/cashierreports.h"
#include "reports/historyreports.h"
#include "reports/inhouseguestreport.h"
#include "reports/pilihtamu.h"
#include "reports/reservationreport.h"
#include "reports/revenuepostreport.h"
#include "statistics/rmavaillable.h"
#include "statistics/statistik.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStorageInfo>
#include <QTest>
#include <QProgressBar>
#include <QProcess>
#include <QTimer>
#include <QTemporaryDir>
#include <QThread>
#include <QTextStream>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using platform::windows;

const QString BenchUser = QStringLiteral("BENCH");
const QString BenchPassword = QStringLiteral("bench-pass");

// --rows NAMES: only the report rows whose name holds one of the names
// (empty: every row).
QStringList &reportRowFilter()
{
    static QStringList names;
    return names;
}

bool reportRowWanted(const QString &name)
{
    const QStringList &names = reportRowFilter();
    return names.isEmpty()
           || std::any_of(names.begin(), names.end(), [&](const QString &n) { return name.contains(n); });
}

QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

// The first run is kept apart from the others: it is the first of the
// session (the connection's page cache empty), which the median of the
// warm runs hides.
struct Timing {
    double min = 0, median = 0;
    int runs = 0;
    double first = 0;
};

Timing summarise(std::vector<double> ms)
{
    if (ms.empty())
        return {};
    const double first = ms.front();
    std::sort(ms.begin(), ms.end());
    return {ms.front(), ms[ms.size() / 2], int(ms.size()), first};
}

double elapsedMs(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

Timing timeRuns(int runs, const std::function<void()> &work)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(elapsedMs(t));
    }
    return summarise(std::move(ms));
}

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

std::vector<Row> table;
QString currentHotel;

void report(Row row)
{
    row.hotel = currentHotel;
    out() << QStringLiteral("  %1: %2 ms (min %3, first %6, %4 runs)%5\n")
                 .arg(row.operation)
                 .arg(row.program.median, 0, 'f', 1)
                 .arg(row.program.min, 0, 'f', 1)
                 .arg(row.program.runs)
                 .arg(row.failure.isEmpty() ? QString() : QStringLiteral(" FAILED: ") + row.failure)
                 .arg(row.program.first, 0, 'f', 1);
    out().flush();
    table.push_back(std::move(row));
}

void registerAll()
{
    app::registerProgramWindows(windows());
}

void closeAll()
{
    QList<QPointer<QWidget>> open;
    for (QWidget *w : QApplication::topLevelWidgets())
        open << w;
    for (const QPointer<QWidget> &w : open)
        delete w.data();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    windows().clear();
    registerAll();
}

// Waits until what was written to the file is on the disk.
void flushToDisk(const QString &file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A copy of a hotel to spend on a run that writes, in place of the last one.
// The copy is on the disk before it is used: the gigabytes it leaves to be
// written would otherwise be flushed during the timed work, whose own
// writes the system then holds back, and the run would time the copy.
void freshCopy(const QString &from, const QString &to)
{
    QFile::remove(to);
    QFile::copy(from, to);
    flushToDisk(to);
}

// A program folder whose Lokasi.txt names the hotel file.
bool pointAt(const QTemporaryDir &dir, const QString &hotelFile)
{
    const QDir program(QStringLiteral(CORVANTIS_PROGRAM_DIR));
    QDir(dir.path()).mkpath(QStringLiteral("New"));
    for (const char *f : {"New/hotelbaru.db", "bohotel.db", "hotel.db"}) {
        const QString name = QString::fromLatin1(f);
        if (!QFileInfo::exists(dir.filePath(name)))
            QFile::copy(program.filePath(name), dir.filePath(name));
    }
    for (const QString &f : QDir(dir.path()).entryList(QDir::Files))
        QFile(dir.filePath(f)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    platform::setProgramFolder(dir.path());
    return platform::writeLocationFile(dir.filePath(QStringLiteral("Lokasi.txt")), hotelFile) &&
           platform::writeLocationFile(dir.filePath(QStringLiteral("Lokasi2.txt")), dir.filePath(QStringLiteral("bohotel.db")));
}

void login()
{
    core::closeDatabases();
    // Logged out: the login below sets the user, the rights and the switches.
    core::LoginState::instance().setLoginUser(QString(), QString());
    core::LoginState::instance().setFlag(QString());
    core::OpenHotelDatabase();
    core::startProgram();
    auto *w = windows().find<core::frmuser>(core::frmuser::Name);
    if (!w) {
        out() << "login window missing\n";
        return;
    }
    w->txtuser->setText(BenchUser);
    w->txtpassword->setText(BenchPassword);
    w->Command1->click();
    QApplication::processEvents();
    if (!windows().isOpen(QStringLiteral("MDIForm1")))
        out() << "login did not reach the main window\n";
}

// Opening the file and logging in hashes the password (Argon2id, slow on
// purpose) and checks the file's layout: no bare SQL does that work, so the
// row has no baseline.
void benchLogin(const Repeats &repeats)
{
    Row row{{}, QStringLiteral("open the hotel file and log in"), 1, {}, {}, {}, {}, {}};
    row.program = timeRuns(repeats.reads, [] {
        closeAll();
        login();
    });
    if (!windows().isOpen(QStringLiteral("MDIForm1")))
        row.failure = QStringLiteral("not logged in");
    row.under(1000, QStringLiteral("a costlier password hash, or an opening check that reads whole tables"));
    report(row);
}

// A list: at most three times its bare floor and under 300 ms, both
// checked on the list's real row count; a window's open also holds its
// first (cold) open of the session to a second.
void listRow(const QString &operation, int rows, Timing program, Timing bare, bool opens = false,
             std::optional<std::pair<double, double>> cold = {})
{
    Row row{{}, operation, rows, program, bare, {}, {}, {}};
    row.breaks = QStringLiteral("reading (or counting) every row of the list before its first screen");
    row.atMost(3, opens);
    row.under(300);
    if (opens)
        row.firstUnder(1000);
    if (cold) {
        // Cold: the first open of a session, the file out of the system's cache.
        row.cold = cold->first;
        row.coldCached = cold->second;
        row.coldUnder(300, QStringLiteral("a first screen waiting for the whole list's count or rows from the disk"));
    }
    report(row);
}

// The rows a paged grid reads at a time (platform/grid.cpp): what a list
// must read of its rows to show its first screen.
constexpr int GridPage = 128;

// The faster of two plans of the same rows: the baseline is the best the
// bare SQL can do, never a plan the program does not use.
Timing fastest(Timing a, Timing b)
{
    return a.median <= b.median ? a : b;
}

void benchBookingListPrint(frontoffice::daftarReservasi *booking, const Repeats &repeats, Bare &bare,
                           const QString &reservations);
double goCold(const QString &file);

void benchLists(const QString &file, const Repeats &repeats)
{
    const int runs = repeats.reads;
    Bare bare(file);
    const QString reservations = QStringLiteral("SELECT ") + frontoffice::bookingListColumns() + QStringLiteral(" FROM reservasi ");
    const QString stays = QStringLiteral("SELECT ") + records::stayColumnList() + QStringLiteral(" FROM tamu ");
    // The fair floor of a view of the Booking List: what any list that
    // shows the number of its rows and its first screen must read, the
    // count (with the pax sum) and one page of rows, by the arrival index
    // or read whole and sorted ("+" keeps the index out), whichever is
    // faster; `first` is read before, as the view reads it (a filter's values).
    const auto bareFloor = [&](const QString &where, const QStringList &values, const QString &first = QString()) {
        const auto floor = [&](const QString &order) {
            return timeRuns(runs, [&] {
                if (!first.isEmpty())
                    bare.read(first);
                bare.read(QStringLiteral("SELECT COUNT(*), SUM(pax) FROM reservasi ") + where, values);
                bare.read(reservations + where + order + QStringLiteral(" LIMIT %1").arg(GridPage), values);
            });
        };
        return fastest(floor(QStringLiteral(" ORDER BY tanggal_CI, ID")), floor(QStringLiteral(" ORDER BY +tanggal_CI, ID")));
    };

    // The Booking List as the clerk meets it: the window opened (its load
    // and its first screen painted), each filter and search, and the last
    // row reached by scrolling. Each shows its first screen; the grid reads
    // the rest as it is scrolled. The first open is the session's first.
    const auto firstScreen = [](frontoffice::daftarReservasi *list) {
        list->FlexGrid1->viewport()->repaint();
    };
    int all = 0;
    const auto openList = [&] {
        windows().close(frontoffice::daftarReservasi::Name);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        windows().show(frontoffice::daftarReservasi::Name);
        auto *list = windows().find<frontoffice::daftarReservasi>(frontoffice::daftarReservasi::Name);
        firstScreen(list);
    };
    windows().close(frontoffice::daftarReservasi::Name);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const double openCached = goCold(file);
    const double openCold = timeRuns(1, openList).median;
    const Timing openTime = timeRuns(runs, openList);
    auto *booking = windows().find<frontoffice::daftarReservasi>(frontoffice::daftarReservasi::Name);
    // The count follows the first screen, from the event loop.
    QApplication::processEvents();
    all = booking->FlexGrid1->rowCount();
    listRow(QStringLiteral("Booking List: open (the window, its first screen; floor: count + one page)"), all, openTime,
            bareFloor(QString(), {}), true, std::pair{openCold, openCached});
    listRow(QStringLiteral("Booking List: default view (every reservation; floor: count + one page)"), all,
            timeRuns(runs, [&] {
                booking->isi_data();
                firstScreen(booking);
            }),
            bareFloor(QString(), {}));
    {
        Row scroll{{}, QStringLiteral("Booking List: scroll to the last row"), all, {}, {}, {}, {}, {}};
        QString last;
        scroll.program = timeRuns(runs, [&] {
            booking->isi_data();
            QApplication::processEvents(); // the count, which the last row needs
            booking->FlexGrid1->scrollToBottom();
            firstScreen(booking);
            last = booking->FlexGrid1->text(all - 1, records::ReservationCol::norsv);
        });
        const QString expected = QString::number(
            bare.scalar(QStringLiteral("SELECT ID FROM reservasi ORDER BY tanggal_CI DESC, ID DESC LIMIT 1")));
        if (all > 0 && booking->FlexGrid1->value(all - 1, 0).toString() != expected)
            scroll.failure = QStringLiteral("the last row is not the last reservation");
        scroll.under(1000, QStringLiteral("a grid that reads every row it passes (or the whole list) to reach the last"));
        report(scroll);
    }
    // Each filter as the clerk meets it: the option clicked (its values
    // read into its list, the first entry chosen and its rows shown), all
    // timed; the floor reads the values, then the count and one page of
    // the first entry.
    for (const auto &[name, option, column] :
         {std::tuple{"arrival date", booking->Option6, "tanggal_CI"}, std::tuple{"travel", booking->Option5, "namatravel"},
          std::tuple{"group", booking->Option4, "Grup"}, std::tuple{"status", booking->Option3, "Status"}}) {
        QComboBox *list = option == booking->Option6   ? booking->Combo4
                          : option == booking->Option5 ? booking->Combo1
                          : option == booking->Option4 ? booking->Combo2
                                                       : booking->Combo3;
        int shown = 0;
        const Timing time = timeRuns(runs, [&] {
            option->click();
            firstScreen(booking);
            shown = booking->FlexGrid1->rowCount();
        });
        const QVariant value = list->currentData();
        const QString where = value.isNull() ? QStringLiteral("WHERE (%1 IS NULL OR %1 = '')").arg(QLatin1String(column))
                                             : QStringLiteral("WHERE %1 = ?").arg(QLatin1String(column));
        listRow(QStringLiteral("Booking List: %1 filter clicked, its values and first entry shown").arg(QLatin1String(name)),
                shown, time,
                bareFloor(where, value.isNull() ? QStringList{} : QStringList{value.toString()},
                          QStringLiteral("SELECT DISTINCT %1 FROM reservasi ORDER BY %1").arg(QLatin1String(column))));
    }
    // An entry chosen in a list already filled.
    booking->Option3->click();
    const int statusIndex = booking->Combo3->findText(QStringLiteral("Confirmed"));
    int confirmed = 0;
    const Timing confirmedTime = timeRuns(runs, [&] {
        booking->Combo3->setCurrentIndex(statusIndex);
        emit booking->Combo3->activated(statusIndex);
        firstScreen(booking);
        confirmed = booking->FlexGrid1->rowCount();
    });
    listRow(QStringLiteral("Booking List: status Confirmed chosen (floor: count + one page)"), confirmed, confirmedTime,
            bareFloor(QStringLiteral("WHERE Status = ?"), {QStringLiteral("Confirmed")}));
    booking->Text4->setText(QStringLiteral("SANTOSO"));
    int found = 0;
    const Timing searchTime = timeRuns(runs, [&] {
        booking->cari();
        firstScreen(booking);
        found = booking->FlexGrid1->rowCount();
    });
    const QStringList like = {QStringLiteral("%SANTOSO%"), QStringLiteral("%SANTOSO%")};
    listRow(QStringLiteral("Booking List: search by name (floor: count + one page)"), found, searchTime, timeRuns(runs, [&] {
                bare.read(QStringLiteral("SELECT COUNT(*) FROM reservasi WHERE nama LIKE ? OR norsv LIKE ?"), like);
                bare.read(reservations + QStringLiteral("WHERE nama LIKE ? OR norsv LIKE ? ORDER BY ID LIMIT %1").arg(GridPage),
                          like);
            }));
    benchBookingListPrint(booking, repeats, bare, reservations);
    booking->close();

    auto *cashierList = windows().get<cashier::DaftarTamu>(cashier::DaftarTamu::Name);
    windows().show(cashier::DaftarTamu::Name);
    listRow(QStringLiteral("cashier list"), cashierList->FlexGrid->rowCount(),
            timeRuns(runs, [&] { cashierList->isi_data(); }),
            timeRuns(runs, [&] { bare.read(stays + QStringLiteral(" ORDER BY Tanggal_CO, id")); }));
    cashierList->close();

    auto *inHouse = windows().get<frontoffice::datatamu>(frontoffice::datatamu::Name);
    windows().show(frontoffice::datatamu::Name);
    listRow(QStringLiteral("Guest In House list"), inHouse->FlexGrid->rowCount(),
            timeRuns(runs, [&] { inHouse->isi_data(); }),
            timeRuns(runs, [&] { bare.read(stays + QStringLiteral("ORDER BY tanggal_CI DESC, id DESC")); }));
    inHouse->close();
}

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
            if (!sql.contains(hotelTables))
                return 0;
            Step step{sql, sqlite3_stmt_readonly(statement) ? watch->m_rows : sqlite3_changes64(watch->m_db),
                      sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_VM_STEP, 0),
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
};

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

// The work the clerk's thread asks of SQLite, on every connection opened
// while it lives: the statements run, their steps (SQLite's own count of
// what a statement did) and the rows full scans stepped through. Counts
// that do not move with the machine's load, beside a time that does.
class ClerksWork {
public:
    struct Counts {
        qint64 statements = 0, steps = 0, scanned = 0;
        QString text() const
        {
            return QStringLiteral("%1 statements, %2 steps, %3 rows scanned").arg(statements).arg(steps).arg(scanned);
        }
    };
    ClerksWork()
    {
        const std::lock_guard<std::mutex> lock(mutex());
        counts() = {};
        caller() = std::this_thread::get_id();
        active() = true;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&ClerksWork::onOpen));
    }
    ~ClerksWork()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&ClerksWork::onOpen));
        const std::lock_guard<std::mutex> lock(mutex());
        active() = false;
    }
    ClerksWork(const ClerksWork &) = delete;
    ClerksWork &operator=(const ClerksWork &) = delete;

    // What was counted since the last take.
    Counts take()
    {
        const std::lock_guard<std::mutex> lock(mutex());
        return std::exchange(counts(), Counts{});
    }

private:
    static std::mutex &mutex()
    {
        static std::mutex m;
        return m;
    }
    static Counts &counts()
    {
        static Counts c;
        return c;
    }
    static std::thread::id &caller()
    {
        static std::thread::id id;
        return id;
    }
    static bool &active()
    {
        static bool a = false;
        return a;
    }
    static int onOpen(sqlite3 *db, const char **, const void *)
    {
        sqlite3_trace_v2(db, SQLITE_TRACE_PROFILE, &ClerksWork::onEnd, nullptr);
        return SQLITE_OK;
    }
    static int onEnd(unsigned, void *, void *statement, void *)
    {
        auto *stmt = static_cast<sqlite3_stmt *>(statement);
        const qint64 steps = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_VM_STEP, 1);
        const qint64 scanned = sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
        const std::lock_guard<std::mutex> lock(mutex());
        if (!active() || std::this_thread::get_id() != caller())
            return 0;
        ++counts().statements;
        counts().steps += steps;
        counts().scanned += scanned;
        return 0;
    }
};

struct SilentResponder : platform::MessageResponder {
    int shown = 0;
    platform::MsgAnswer respond(const platform::MessageRequest &) override
    {
        ++shown;
        return platform::MsgAnswer::Ok;
    }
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

// The memory the process holds, in MB (its own, not mapped files).
double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    // Resident pages less those backed by a file: the hotel file's pages
    // that a read through the memory map touched are the system's file
    // cache, which it takes back when it needs them, not the program's.
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 2 ? (fields.at(1).toDouble() - fields.at(2).toDouble()) * 4096 / (1024 * 1024) : 0;
}

// The memory the process holds once what closed previews let go has gone
// back: their deferred deletes run, then the events they left (the
// allocator's trim among them). Measured any earlier, a preview closed just
// before still counts, and what the next one adds hides in it.
double settledMb()
{
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    return residentMb();
}

// The share of the file's pages the system holds in its cache (0 to 1).
double cachedShare(const QString &file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    if (fd < 0)
        return 1;
    const off_t size = ::lseek(fd, 0, SEEK_END);
    double share = 1;
    if (size > 0) {
        void *map = ::mmap(nullptr, size_t(size), PROT_READ, MAP_SHARED, fd, 0);
        if (map != MAP_FAILED) {
            const long page = ::sysconf(_SC_PAGESIZE);
            std::vector<unsigned char> resident(size_t((size + page - 1) / page));
            if (::mincore(map, size_t(size), resident.data()) == 0)
                share = double(std::count_if(resident.begin(), resident.end(), [](unsigned char c) { return c & 1; })) /
                        double(resident.size());
            ::munmap(map, size_t(size));
        }
    }
    ::close(fd);
    return share;
}

// Drops the file's pages from the system's cache, written out first: the
// next read comes from the disk, as for a file no one has read for a
// while. Needs no privilege. A page some connection has mapped stays.
void evictFromCache(const QString &file)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
}

// Reads the whole file once, so that its pages stand in the system's cache
// as a day's work on the machine leaves a file it has the memory for; the
// file it was copied from is dropped first, so that the copy has the room.
// Returns the share of the file cached afterwards.
double warmInCache(const QString &file, const QString &copiedFrom)
{
    evictFromCache(copiedFrom);
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY);
    if (fd < 0)
        return 0;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    std::vector<char> buffer(1 << 20);
    while (::read(fd, buffer.data(), buffer.size()) > 0) {
    }
    ::close(fd);
    return cachedShare(file);
}

// The hotel file out of the system's cache for the timed work that follows,
// as at the first open of a session: every connection that maps the file
// (the program's and the bare ones) is closed, the file dropped from the
// cache, the program's connection opened again (its opening reads come
// back, as at a session's start) and the file dropped once more. Returns the
// share of the file still cached. The previews and windows on the old
// connection close first.
double goCold(const QString &file)
{
    closePreviews();
    for (Bare *b : Bare::live())
        b->close();
    core::closeDatabases();
    evictFromCache(file);
    core::OpenHotelDatabase();
    for (Bare *b : Bare::live())
        b->open();
    evictFromCache(file);
    return cachedShare(file);
}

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
};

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
// from a cold file: within 3x, its steps per row under the bound above, and
// the layout at its end within ten times the bare read (a minute at least).
void wholeLayoutRow(const QString &file, const QString &name, const std::function<void()> &print,
                    const std::function<void()> &bareRead)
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
    int pages = 0;
    qint64 vmSteps = 0, statements = 0, mostVmSteps = 0;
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
            const platform::Report &built = shown->report();
            row.rows = built.source() ? qint64(built.readRows().size()) : qint64(built.rows().size());
        }
        vmSteps = watch.vmSteps();
        statements = watch.statements();
        mostVmSteps = watch.mostVmSteps();
    }
    closePreviews();
    row.program = summarise(ms);
    row.cold = ms.front();
    if (silent.shown)
        row.failure = QStringLiteral("no preview");
    row.operation += QStringLiteral(" (%1 pages)").arg(pages);
    row.require(QStringLiteral("laid out to its end (%1 pages) within %2 s").arg(pages).arg(limitMs / 1000), complete,
                QStringLiteral("a layout that slows as it goes and does not reach its end"));
    row.atMost(3);
    const qint64 perRow = vmSteps / std::max<qint64>(row.rows, 1);
    row.require(QStringLiteral("<= %1 steps of the hotel file a row (%2 steps, %3 statements, most %4 in one)")
                    .arg(WholeLayoutStepsPerRow)
                    .arg(vmSteps)
                    .arg(statements)
                    .arg(mostVmSteps),
                complete && perRow <= WholeLayoutStepsPerRow,
                QStringLiteral("a step that walks again the rows before its own"));
    report(row);
    platform::setMessageResponder(nullptr);
}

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
    bool locked = false, watched = true, firstOnly = true;
    std::optional<platform::Report> built;
    std::optional<DeskBeside> desk;
    if (how.desk)
        desk.emplace(file);
    double added = 0, kept = 0;
    // The steps that held the hotel file, over every click and the rest's
    // layout.
    struct Held {
        WriteLockWatch::Step longest;
        qint64 rows = 0, vmSteps = 0;
        void add(const WriteLockWatch &w)
        {
            if (w.longest().ms > longest.ms)
                longest = w.longest();
            rows = std::max(rows, w.mostRows());
            vmSteps = std::max(vmSteps, w.mostVmSteps());
        }
    } held;
    bool laidOutWhole = false;
    // Before page 1, over every click: the hotel file's statements and
    // their steps.
    qint64 firstStatements = 0, firstVmSteps = 0;
    // A click to page 1 shown; the last warm run lets the preview lay out
    // the rest and measures its memory.
    const auto click = [&](bool measureMemory) {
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
    };
    // A warm-up outside the timing: the fonts and the layout's first use are
    // the program's start, not the report's.
    if (runs > 1)
        click(false);
    if (how.cold) {
        row.coldCached = goCold(file);
        row.cold = click(false);
    }
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i)
        ms.push_back(click(how.year && i == runs - 1));
    row.program = summarise(ms);
    row.rows = !built ? -1 : built->source() ? qint64(built->readRows().size()) : qint64(built->rows().size());
    // The desk saves beside the report's runs, not beside the bare read,
    // which has no busy wait and would stop at its first busy step.
    if (desk)
        desk->stop();
    row.bare = timeRuns(runs, bareRead);
    if (silent.shown || !built)
        row.failure = QStringLiteral("no preview");
    row.atMost(3, true);
    if (how.cold)
        row.coldUnder(1000, QStringLiteral("page 1 waiting for rows beyond its own from the disk (the whole period read, "
                                       "or a count over it, before page 1)"));
    row.under(1000, QStringLiteral("page 1 waiting for every row of the period to be read or laid out"));
    row.require(QStringLiteral("no write lock"), watched && !locked,
                QStringLiteral("the report writing the hotel file (a work table of the file instead of the connection)"));
    row.require(QStringLiteral("page 1 alone drawn"), firstOnly, QStringLiteral("the preview drawing every page first"));
    // Another desk's commit waits at most one statement of the hotel file's
    // tables: none hands back or writes more than a copy's whole days of
    // lines. The longest is named with its rows and its own steps.
    row.require(QStringLiteral("<= %1 rows a hotel-file step (most %2 rows, %3 steps; longest %4 ms, %5 rows: %6)")
                    .arg(2 * reports::LinesCopiedAStatement)
                    .arg(held.rows)
                    .arg(held.vmSteps)
                    .arg(held.longest.ms, 0, 'f', 1)
                    .arg(held.longest.rows)
                    .arg(held.longest.sql.simplified().left(160)),
                held.rows <= 2 * reports::LinesCopiedAStatement,
                QStringLiteral("a statement holding the hotel file over the period whole (a read or a copy into the "
                               "scratch file not bounded by rows)"));
    if (how.firstPageVmSteps > 0)
        row.require(QStringLiteral("<= %1 steps of the hotel file before page 1 (%2 steps, %3 statements)")
                        .arg(how.firstPageVmSteps)
                        .arg(firstVmSteps)
                        .arg(firstStatements),
                    firstVmSteps <= how.firstPageVmSteps,
                    QStringLiteral("page 1 waiting for a whole run of the period's lines (an account's read to find "
                                   "its range of bill numbers)"));
    if (how.year) {
        row.require(QStringLiteral("< 100 MB added by the open preview, every page laid out (%1 MB%2)")
                        .arg(added, 0, 'f', 0)
                        .arg(laidOutWhole ? QString() : QStringLiteral("; the layout did not end")),
                    added < 100 && laidOutWhole,
                    QStringLiteral("keeping the period's rows (or every page's items) in memory instead of the pages kept"));
        row.require(QStringLiteral("given back on close (%1 MB kept)").arg(kept, 0, 'f', 0), kept < 16,
                    QStringLiteral("a closed preview whose rows or pages stay held (or freed memory not returned)"));
    }
    if (desk)
        desk->judge(row);
    report(row);
    if (!built || !how.pdf) {
        built.reset();
        wholeLayoutRow(file, name, print, bareRead);
        return;
    }

    QTemporaryDir dir;
    const QString pdfFile = dir.filePath(QStringLiteral("print.pdf"));
    const int pages = built->paginate().pageCount;
    Row whole{{}, name + QStringLiteral(": the whole print to PDF (%1 pages)").arg(pages), pages, {}, {}, {}, {}, {}};
    QString error;
    bool written = true;
    whole.program = timeRuns(1, [&] { written = built->writePdf(pdfFile, &error); });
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
    built.reset();
    wholeLayoutRow(file, name, print, bareRead);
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

void benchReports(const QString &file, const Repeats &repeats)
{
    Bare bare(file);
    QProgressBar bar;
    const int runs = repeats.reads;
    reportRows(file, QStringLiteral("reservation list report (a1)"), runs,
               [&] { reports::PrintReservationReport(nullptr, &bar); },
               [&] {
                   bare.read(QStringLiteral("SELECT norsv, nama, tanggal_CI, Tanggal_CO, tanggal_rs, nokamar, Status, pax "
                                            "FROM reservasi ORDER BY tanggal_CI, ID"));
               });
    // The bill history's rows as the report reads them.
    const QString billHistory = QStringLiteral("SELECT * FROM tagihanhis WHERE kas = 'N' AND tanggal BETWEEN ? AND ? "
                                               "AND (paket <> 'PACK' OR paket IS NULL) ORDER BY tanggal, nobill");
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

    // The archive's last whole year.
    const reports::Period year{QDate(2023, 1, 1), QDate(2023, 12, 31), QStringLiteral("01/01/2023"),
                               QStringLiteral("31/12/2023")};
    const QStringList yearDays = {QStringLiteral("2023-01-01"), QStringLiteral("2023-12-31")};
    ReportCase ofAYear;
    ofAYear.year = true;
    ofAYear.pdf = false;
    ReportCase besideADesk = ofAYear;
    besideADesk.desk = true;
    reportRows(file, QStringLiteral("bill history of a year (b6), a desk saving beside it"), runs,
               [&] { reports::PrintDateRangeReport(nullptr, reports::DateRangeReport::Bills, year); },
               [&] { bare.read(billHistory, yearDays); }, besideADesk);
    lastPageRow(file, QStringLiteral("bill history of a year (b6)"), runs,
                [&] { reports::PrintDateRangeReport(nullptr, reports::DateRangeReport::Bills, year); },
                [&] {
                    bare.read(QStringLiteral("SELECT * FROM tagihanhis WHERE kas = 'N' AND tanggal BETWEEN ? AND ? "
                                             "AND (paket <> 'PACK' OR paket IS NULL) "
                                             "ORDER BY tanggal DESC, nobill DESC LIMIT 100"),
                              yearDays);
                });

    const QString stayLines = QStringLiteral(
        "SELECT tamuhis.nokamar, tamuhis.notagihan, tamuhis.nama, tamuhis.grup, tamuhis.tanggal_CI, tamuhis.Tanggal_CO, "
        "tamuhis.waktuCO, tamuhis.lama, tagihanhis.tanggal, tagihanhis.nobill, tagihanhis.dept, tagihanhis.keterangan, "
        "tagihanhis.TOTAL, tagihanhis.saldo, tagihanhis.jam, tagihanhis.paket FROM tamuhis INNER JOIN tagihanhis "
        "ON tamuhis.notagihan = tagihanhis.notagihan WHERE %1 tamuhis.Tanggal_CO BETWEEN ? AND ? "
        "AND tagihanhis.nobill <> 'PACK' ORDER BY tamuhis.Tanggal_CO, tamuhis.waktuCO, tamuhis.nokamar, "
        "tamuhis.notagihan, tamuhis.nama, tamuhis.tanggal_CI, tamuhis.lama, tamuhis.id, tagihanhis.tanggal, "
        "tagihanhis.jam, tagihanhis.ID");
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
    // run with a second desk saving beside them.
    for (const auto &r : yearReports)
        reportRows(file, QString::fromLatin1(r.name), runs,
                   [&] { reports::PrintDateRangeReport(nullptr, r.which, year); },
                   [&] { bare.read(r.bareSql, yearDays); },
                   r.which == R::RoomBills || r.which == R::BillsPerTravelAgent ? besideADesk : ofAYear);

    // b12 on the year's largest group ("-" is a stay without one).
    const QString group = bare.text(QStringLiteral("SELECT Grup FROM tamuhis WHERE Tanggal_CO BETWEEN '2023-01-01' AND "
                                                   "'2023-12-31' AND Grup NOT IN ('', '-') GROUP BY Grup "
                                                   "ORDER BY COUNT(*) DESC LIMIT 1"));
    reportRows(file, QStringLiteral("a group's room bills, a year (b12, group %1)").arg(group), runs,
               [&] { reports::PrintGroupBills(nullptr, year, group); },
               [&] { bare.read(stayLines.arg(QStringLiteral("tamuhis.Grup = ? AND")), QStringList{group} + yearDays); },
               ofAYear);

    // The group dialog's list of the year's groups (the choice b12 prints
    // from), found by the index of the stays by group and check-out date:
    // the longest step that held the hotel file is named with its rows and
    // its own steps.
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

    // b11 over the year, beside a desk.
    ReportCase transactionsOfAYear = besideADesk;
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

    // b8 and b9 on the year's busiest cashier.
    const QString kasir = bare.text(QStringLiteral("SELECT kasir FROM tagihanhis WHERE tanggal BETWEEN '2023-01-01' AND "
                                                   "'2023-12-31' GROUP BY kasir ORDER BY COUNT(*) DESC LIMIT 1"));
    const reports::Cashier cashier{QStringLiteral("KASIR ") + kasir, kasir};
    reportRows(file, QStringLiteral("a cashier's bill history, a year (b8, cashier %1)").arg(kasir), runs,
               [&] { reports::PrintCashierReport(nullptr, reports::CashierReport::Bills, year, cashier); },
               [&] {
                   bare.read(QStringLiteral("SELECT * FROM tagihanhis WHERE kas = 'N' AND kasir = ? AND tanggal "
                                            "BETWEEN ? AND ? AND (paket <> 'PACK' OR paket IS NULL) "
                                            "ORDER BY tanggal, nobill"),
                             QStringList{kasir} + yearDays);
               },
               ofAYear);
    reportRows(file, QStringLiteral("a cashier's cash history, a year (b9, cashier %1)").arg(kasir), runs,
               [&] { reports::PrintCashierReport(nullptr, reports::CashierReport::Cash, year, cashier); },
               [&] {
                   bare.read(QStringLiteral("SELECT *, -TOTAL AS total1 FROM tagihanhis WHERE kas = 'Y' AND kasir = ? "
                                            "AND tanggal BETWEEN ? AND ? ORDER BY tanggal, nobill"),
                             QStringList{kasir} + yearDays);
               },
               ofAYear);

    // The catalogue's reports of the day's file: the non-stay folios' bills
    // (b13), the stays by room (d1) and the revenue accounts (d2).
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

// The invoice-reprint picker ("Select Guest", every archived stay): its
// open to the first screen against the floor of the archive's count and
// one page, and a search by name against the bare search's count and page.
void benchPicker(const QString &file, const Repeats &repeats)
{
    Bare bare(file);
    SilentResponder silent;
    platform::setMessageResponder(&silent);
    Row open{{}, QStringLiteral("reprint picker: open, its first screen (floor: count + one page)"), 0, {}, {}, {}, {}, {}};
    open.breaks = QStringLiteral("reading (or counting) every archived stay before the first screen");
    const auto openPicker = [&] {
        windows().close(reports::pilihtamu::Name);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        windows().show(reports::pilihtamu::Name);
        if (auto *w = windows().find<reports::pilihtamu>(reports::pilihtamu::Name)) {
            w->FlexGrid->viewport()->repaint();
            open.rows = w->FlexGrid->rowCount();
        }
    };
    windows().close(reports::pilihtamu::Name);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    open.coldCached = goCold(file);
    open.cold = timeRuns(1, openPicker).median;
    open.program = timeRuns(repeats.reads, openPicker);
    open.bare = timeRuns(repeats.reads, [&] {
        bare.read(QStringLiteral("SELECT COUNT(*) FROM tamuhis"));
        bare.read(QStringLiteral("SELECT * FROM tamuhis ORDER BY id LIMIT %1").arg(GridPage));
    });
    auto *w = windows().find<reports::pilihtamu>(reports::pilihtamu::Name);
    if (!w || silent.shown)
        open.failure = QStringLiteral("did not open");
    open.atMost(3, true);
    open.under(300);
    open.coldUnder(300, QStringLiteral("a first screen waiting for the archive's count or rows from the disk"));
    report(open);

    Row search{{}, QStringLiteral("reprint picker: search by name (floor: count + one page)"), 0, {}, {}, {}, {}, {}};
    if (w) {
        w->Text4->setText(QStringLiteral("SANTOSO"));
        search.program = timeRuns(repeats.reads, [&] {
            w->search();
            w->FlexGrid->viewport()->repaint();
            search.rows = w->FlexGrid->rowCount();
        });
    } else {
        search.failure = open.failure;
    }
    const QStringList like = {QStringLiteral("%SANTOSO%"), QStringLiteral("%SANTOSO%")};
    search.bare = timeRuns(repeats.reads, [&] {
        bare.read(QStringLiteral("SELECT COUNT(*) FROM tamuhis WHERE nama LIKE ? OR nokamar LIKE ?"), like);
        bare.read(QStringLiteral("SELECT * FROM tamuhis WHERE nama LIKE ? OR nokamar LIKE ? ORDER BY id LIMIT %1")
                      .arg(GridPage),
                  like);
    });
    search.breaks = QStringLiteral("a search that reads every archived stay into the grid instead of a page");
    search.atMost(3);
    search.under(2000);
    report(search);
    windows().close(reports::pilihtamu::Name);
    platform::setMessageResponder(nullptr);
}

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

VirtualDisplay &virtualDisplay()
{
    static VirtualDisplay display;
    return display;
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

// The history purge of the archive's oldest year ("Back Up dan Compress
// Data"), each run on a fresh copy of the hotel, against the set-based
// statements deleting the same rows in one transaction on a twin copy.
// The two copies must keep the same rows.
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

// A reservation arriving today in a vacant room of its own, with five
// daily-charge lines and an unapplied deposit, ready for check-in.
struct Arrival {
    QString norsv, room;
};

Arrival prepareArrival(const Bare &bare, int n)
{
    const QString norsv = QStringLiteral("RVBENCH%1").arg(n, 5, 10, QLatin1Char('0'));
    const QString room = QString::number(90000 + n);
    bare.exec("INSERT INTO kamar (nomor, tipe, lokasi, Harga, Status, keterangan, nokey, smoking, block) "
              "VALUES (?, 'STD', 'LT5', 3500000000, 'VC', '-', ?, 'N', '-')",
              {room, room});
    bare.exec("INSERT INTO reservasi (norsv, nama, tanggal_CI, Tanggal_CO, tanggal_rs, nokamar, Status, pax, nokey, "
              "namatravel, idtravel, lama, Grup, Status_CI, segmen, identitas, noid, alamat, kota) VALUES (?, "
              "'BENCH GUEST', '2024-03-15', '2024-03-20', '2024-03-01', ?, 'Deposit', 2, ?, 'PARTNER 1', 'TRG001', "
              "5, '-', 'N', 'SG01', 'KTP', '1', '-', 'BANDUNG')",
              {norsv, room, room});
    for (int l = 0; l < 5; ++l) {
        bare.exec("INSERT INTO tagihanharian (notagihan, NoBill, notamu, dept, jumlah, tax, service, TOTAL, keterangan, "
                  "kasir, Status, paket, qty, KodePak) VALUES (?, ?, ?, 'RSTD', 2892560000, 318180000, 289260000, "
                  "3500000000, 'ROOM CHARGE', 'B7', 'RV', 'S', 1, '-')",
                  {norsv, norsv + QString::number(l), norsv});
    }
    bare.exec("INSERT INTO deposito (tanggal, nomor, nama, noreservasi, ci, co, jumlah, dp, Applied) VALUES "
              "('2024-03-10', ?, 'BENCH GUEST', ?, '2024-03-15', '2024-03-20', 1, 10000000000, 'N')",
              {QStringLiteral("AVB") + norsv, norsv});
    return {norsv, room};
}

// The bare work of one check-in from the Booking List: the checks' reads,
// then in one transaction the same writes (three numbers taken, the daily
// lines re-keyed and summed, the stay, the room, the deposit line with the
// account's figures, the stay's total, the deposit, the activity log and
// the reservation), the commit, and the reads of the refreshed window: the
// reservation's list row and the three proposed numbers.
void bareCheckIn(const Bare &bare, const Arrival &a, int n)
{
    const QString stay = QStringLiteral("CIX%1").arg(n, 9, 10, QLatin1Char('0'));
    const QString folio = QStringLiteral("TGX%1").arg(n, 9, 10, QLatin1Char('0'));
    const QString bill = QStringLiteral("BLX%1").arg(n, 9, 10, QLatin1Char('0'));
    const QStringList r = {a.norsv};
    bare.read(QStringLiteral("SELECT * FROM reservasi WHERE norsv = ?"), r);
    bare.read(QStringLiteral("SELECT * FROM kamar WHERE nomor = ?"), {a.room});
    bare.read(QStringLiteral("SELECT 1 FROM tagihanharian WHERE notamu = ? LIMIT 1"), r);
    bare.read(QStringLiteral("SELECT ID, dp, nomor FROM deposito WHERE noreservasi = ? AND Applied = 'N' "
                             "ORDER BY ID DESC LIMIT 1"),
              r);
    bare.exec("BEGIN IMMEDIATE");
    bare.read(QStringLiteral("SELECT * FROM reservasi WHERE norsv = ?"), r);
    bare.read(QStringLiteral("SELECT ID, dp, nomor FROM deposito WHERE noreservasi = ? AND Applied = 'N' "
                             "ORDER BY ID DESC LIMIT 1"),
              r);
    for (const char *counter : {"ci", "tg", "bl"}) {
        const QByteArray raise = QByteArray("UPDATE hitung SET ") + counter + " = COALESCE(" + counter +
                                 ", 0) + 1 WHERE user_id = 'B7'";
        bare.exec(raise.constData());
        bare.read(QStringLiteral("SELECT COALESCE(%1, 0) FROM hitung WHERE user_id = 'B7'").arg(QLatin1String(counter)));
    }
    bare.exec("UPDATE tagihanharian SET notamu = ?, notagihan = ?, status = 'CI' WHERE notamu = ?",
              {stay, folio, a.norsv});
    bare.read(QStringLiteral("SELECT SUM(TOTAL) FROM tagihanharian WHERE notagihan = ?"), {folio});
    bare.exec("INSERT INTO tamu (nokamar, notamu, nama, status, tanggal_CI, Tanggal_CO, notagihan, harian, pax, "
              "tanggal_rs, grup, alamat, noid, idtravel, namatravel, lama, kota, identitas, WaktuCI, segmen, tagihke, "
              "tagihkekam, tagihtamu) SELECT nokamar, ?, nama, 'CI', tanggal_CI, Tanggal_CO, ?, 17500000000, pax, "
              "tanggal_rs, Grup, alamat, noid, idtravel, namatravel, lama, kota, identitas, '10:00:00', segmen, ?, "
              "nokamar, ? FROM reservasi WHERE norsv = ?",
              {stay, folio, folio, stay, a.norsv});
    bare.exec("UPDATE kamar SET Status = 'OC', block = '' WHERE nomor = ?", {a.room});
    bare.read(QStringLiteral("SELECT * FROM pos WHERE kode = 'ADPS'"));
    bare.exec("UPDATE pos SET today = today - 10000000000, mtd = mtd - 10000000000, ytd = ytd - 10000000000, "
              "taxtoday = taxtoday + 0, taxmtd = taxmtd + 0, taxytd = taxytd + 0, sertoday = sertoday + 0, "
              "sermtd = sermtd + 0, serytd = serytd + 0 WHERE kode = 'ADPS'");
    bare.exec("INSERT INTO tagihan (tanggal, nobill, notagihan, notamu, dept, keterangan, jumlah, tax, service, TOTAL, "
              "saldo, cetak, kasir, jam, kas) VALUES ('2024-03-15', ?, ?, ?, 'ADPS', 'ADVANCE DEPOSIT', -10000000000, "
              "0, 0, -10000000000, -10000000000, 'N', 'B7', '10:00:00', 'Y')",
              {bill, folio, stay});
    bare.exec("UPDATE tamu SET totaltagihan = -10000000000 WHERE notagihan = ?", {folio});
    bare.exec("UPDATE deposito SET Applied = 'Y' WHERE noreservasi = ?", r);
    bare.exec("INSERT INTO LogActivity_temp (tanggal, jam, \"user\", modul, submodul, keterangan) VALUES "
              "('2024-03-15', '10:00:00', 'BENCH', 'Check In', 'Deposit', ?)",
              {folio});
    bare.exec("UPDATE reservasi SET Status_CI = 'Y' WHERE norsv = ?", r);
    bare.exec("COMMIT");
    bare.read(QStringLiteral("SELECT ") + frontoffice::bookingListColumns() + QStringLiteral(" FROM reservasi WHERE norsv = ?"), r);
    for (const char *counter : {"ci", "tg", "bl"})
        bare.read(QStringLiteral("SELECT COALESCE(%1, 0) FROM hitung WHERE user_id = 'B7'").arg(QLatin1String(counter)));
}

// Check-in as the clerk meets it: the Booking List open on every
// reservation, on the arrivals' status or on a search for the arrival, the
// arrival's row current, Check In clicked; the time runs until the list is
// reloaded and the next numbers proposed. The arrivals are written before
// the list opens, as a list read in the morning holds the day's arrivals.
void benchCheckIn(const QString &file, const Repeats &repeats)
{
    Bare bare(file);
    YesResponder answers;
    platform::setMessageResponder(&answers);
    // Numbered after the arrivals of earlier runs on the same hotel.
    static int next = 0;
    next = std::max<int>(next, int(bare.scalar(QStringLiteral("SELECT COUNT(*) FROM reservasi WHERE norsv LIKE 'RVBENCH%'"))));
    const int runs = repeats.commits;
    enum class View { All, Filter, Search };
    for (const auto &[view, name] : {std::pair{View::All, "check-in from the Booking List (5 daily lines, a deposit)"},
                                     std::pair{View::Filter, "check-in from the Booking List filtered by status"},
                                     std::pair{View::Search, "check-in from the Booking List after a search"}}) {
        std::vector<Arrival> arrivals;
        for (int i = 0; i < 2 * runs; ++i)
            arrivals.push_back(prepareArrival(bare, ++next));
        Row row{{}, QString::fromLatin1(name), 1, {}, {}, {}, {}, {}};
        windows().close(frontoffice::daftarReservasi::Name);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto *list = windows().get<frontoffice::daftarReservasi>(frontoffice::daftarReservasi::Name);
        windows().show(frontoffice::daftarReservasi::Name);
        // The list shows its first screen, then counts every reservation
        // from the event loop: the arrival's row is there once the count is.
        QApplication::processEvents();
        row.rows = list->FlexGrid1->rowCount();
        std::vector<double> ms, bareMs;
        for (int i = 0; i < runs; ++i) {
            const Arrival &a = arrivals[std::size_t(i)];
            QApplication::processEvents(); // the count after the last check-in's refill
            // The view set up (not timed), then the arrival's place in it,
            // counted by SQL rather than by reading every row of the grid.
            QString before = QStringLiteral(
                "(tanggal_CI IS NULL OR tanggal_CI < '2024-03-15' OR (tanggal_CI = '2024-03-15' AND ID < "
                "(SELECT ID FROM reservasi WHERE norsv = ?)))");
            int at = -1;
            if (view == View::All) {
                at = int(bare.scalar(QStringLiteral("SELECT COUNT(*) FROM reservasi WHERE ") + before, {a.norsv}));
            } else if (view == View::Filter) {
                list->Option3->click();
                const int entry = list->Combo3->findText(QStringLiteral("Deposit"));
                list->Combo3->setCurrentIndex(entry);
                list->isi_datad();
                at = int(bare.scalar(QStringLiteral("SELECT COUNT(*) FROM reservasi WHERE Status = 'Deposit' AND ") + before,
                                     {a.norsv}));
            } else {
                list->Text4->setText(a.norsv);
                list->cari();
                for (int r = 0; r < list->FlexGrid1->rowCount() && at < 0; ++r)
                    if (list->FlexGrid1->text(r, records::ReservationCol::norsv) == a.norsv)
                        at = r;
            }
            if (at < 0 || list->FlexGrid1->text(at, records::ReservationCol::norsv) != a.norsv)
                continue;
            list->FlexGrid1->goToRow(at);
            QElapsedTimer t;
            t.start();
            list->Command3->click();
            list->FlexGrid1->viewport()->repaint();
            ms.push_back(elapsedMs(t));
            const Arrival &b = arrivals[std::size_t(runs + i)];
            t.restart();
            bareCheckIn(bare, b, next * 100 + i);
            bareMs.push_back(elapsedMs(t));
        }
        int done = 0;
        for (int i = 0; i < runs; ++i)
            done += int(bare.scalar(QStringLiteral("SELECT COUNT(*) FROM reservasi WHERE norsv = ? AND Status_CI = 'Y'"),
                                    {arrivals[std::size_t(i)].norsv}));
        windows().close(frontoffice::daftarReservasi::Name);
        row.program = summarise(ms);
        row.bare = summarise(bareMs);
        if (done != runs)
            row.failure = QStringLiteral("%1 of %2 checked in: %3").arg(done).arg(runs).arg(answers.notices.value(0));
        answers.notices.clear();
        row.under(100, QStringLiteral("a check-in that reloads the whole list, or reads a table whole inside its "
                                      "transaction"));
        report(row);
    }
    platform::setMessageResponder(nullptr);
}

// The bare work of one posting on the big folio: the code read, the number
// taken, the line written with its balance, the stay's total and the
// account's figures, the commit; then the reads of the refreshed windows:
// the folio's lines and the stay's row of the cashier list.
void barePosting(const Bare &bare, int n, const QString &code)
{
    const bench::BigFolio folio = bench::bigFolio();
    const QString bill = QStringLiteral("BLP%1").arg(n, 9, 10, QLatin1Char('0'));
    bare.read(QStringLiteral("SELECT * FROM pos WHERE kode = ?"), {code});
    bare.read(QStringLiteral("SELECT * FROM tamu WHERE notamu = ?"), {folio.notamu});
    bare.exec("BEGIN IMMEDIATE");
    bare.read(QStringLiteral("SELECT * FROM pos WHERE kode = ?"), {code});
    bare.exec("UPDATE hitung SET bl = COALESCE(bl, 0) + 1 WHERE user_id = 'B7'");
    bare.read(QStringLiteral("SELECT COALESCE(bl, 0) FROM hitung WHERE user_id = 'B7'"));
    bare.read(QStringLiteral("SELECT totaltagihan FROM tamu WHERE notagihan = ?"), {folio.notagihan});
    bare.exec("INSERT INTO tagihan (tanggal, nobill, notagihan, notamu, dept, keterangan, jumlah, tax, service, TOTAL, "
              "saldo, cetak, kasir, jam, kas) VALUES ('2024-03-15', ?, ?, ?, ?, 'BENCH', 5785120000, 636360000, "
              "578520000, 7000000000, 7000000000, 'N', 'B7', '10:00:00', 'N')",
              {bill, folio.notagihan, folio.notamu, code});
    // A package's components, each a line of its own with its account's figures.
    if (bare.scalar(QStringLiteral("SELECT COUNT(*) FROM paket WHERE KodePak = ?"), {code}) > 0) {
        bare.read(QStringLiteral("SELECT * FROM paket WHERE KodePak = ? ORDER BY rowid"), {code});
        bare.exec("INSERT INTO tagihan (tanggal, nobill, notagihan, notamu, dept, keterangan, jumlah, tax, service, "
                  "TOTAL, saldo, cetak, kasir, jam, kas, paket) SELECT '2024-03-15', 'PACK', ?, ?, kode, keterangan, "
                  "nilai, tax, service, TOTAL, 0, 'N', 'B7', '10:00:00', 'N', ? FROM paket WHERE KodePak = ?",
                  {folio.notagihan, folio.notamu, bill, code});
        bare.exec("UPDATE pos SET today = today + 1, mtd = mtd + 1, ytd = ytd + 1 WHERE kode IN "
                  "(SELECT kode FROM paket WHERE KodePak = ?)",
                  {code});
    }
    bare.exec("UPDATE tamu SET totaltagihan = totaltagihan + 7000000000 WHERE notagihan = ?", {folio.notagihan});
    bare.exec("UPDATE pos SET today = today + 1, mtd = mtd + 1, ytd = ytd + 1, taxtoday = taxtoday + 1, "
              "taxmtd = taxmtd + 1, taxytd = taxytd + 1, sertoday = sertoday + 1, sermtd = sermtd + 1, "
              "serytd = serytd + 1 WHERE kode = ?",
              {code});
    bare.exec("COMMIT");
    bare.read(QStringLiteral("SELECT ") + records::folioGridColumnList() +
                  QStringLiteral(" FROM tagihan WHERE notagihan = ? ORDER BY ID DESC"),
              {folio.notagihan});
    bare.read(QStringLiteral("SELECT ") + records::stayColumnList() + QStringLiteral(" FROM tamu WHERE notamu = ?"),
              {folio.notamu});
    bare.read(QStringLiteral("SELECT COALESCE(bl, 0) FROM hitung WHERE user_id = 'B7'"));
}

// Posting as the clerk meets it: the folio window open on the stay with
// 200 lines, the cashier list open; the code chosen and the amount entered,
// then Add clicked; the time runs until the folio and the list are refreshed.
void benchPostings(const QString &file, const Repeats &repeats)
{
    Bare bare(file);
    YesResponder answers;
    answers.answer = platform::MsgAnswer::No; // no receipt
    platform::setMessageResponder(&answers);
    const bench::BigFolio folio = bench::bigFolio();
    windows().show(cashier::DaftarTamu::Name);
    windows().show(cashier::tagihan::Name, handoffs::guestFolio(folio.notagihan));
    auto *w = windows().find<cashier::tagihan>(cashier::tagihan::Name);
    static int next = 0;
    for (const auto &[name, code] : {std::pair{QStringLiteral("posting a charge on the folio window"), QStringLiteral("FOOD")},
                                     std::pair{QStringLiteral("posting a package on the folio window"), QStringLiteral("DLXBB")}}) {
        Row row{{}, name + QStringLiteral(" (200 lines, cashier list open)"), 0, {}, {}, {}, {}, {}};
        const QString programLines = QStringLiteral(
            "SELECT COUNT(*) FROM tagihan WHERE notagihan = ? AND dept = ? AND nobill NOT LIKE 'BLP%'");
        const qint64 before = bare.scalar(programLines, {folio.notagihan, code});
        std::vector<double> ms, bareMs;
        // The window opens on the payments; the charges are a click away.
        if (w && w->Combo1->findText(code) < 0)
            w->Command13->click();
        const int index = w ? w->Combo1->findText(code) : -1;
        for (int i = 0; w && index >= 0 && i < repeats.commits; ++i) {
            w->Combo1->setCurrentIndex(index);
            emit w->Combo1->activated(index);
            w->Text4->setText(QStringLiteral("700000"));
            QTest::keyClick(w->Text4, Qt::Key_Return);
            QElapsedTimer t;
            t.start();
            w->Command1->click();
            ms.push_back(elapsedMs(t));
            t.restart();
            barePosting(bare, ++next, code);
            bareMs.push_back(elapsedMs(t));
        }
        const qint64 posted = bare.scalar(programLines, {folio.notagihan, code}) - before;
        row.rows = w ? w->FlexGrid->rowCount() : 0;
        row.program = summarise(ms);
        row.bare = summarise(bareMs);
        if (index < 0)
            row.failure = QStringLiteral("no code ") + code;
        else if (posted < repeats.commits)
            row.failure = QStringLiteral("%1 of %2 posted: %3").arg(posted).arg(repeats.commits).arg(answers.notices.value(0));
        row.under(100, QStringLiteral("a posting that rebuilds the balance over every line, or refreshes the windows "
                                      "by reading them whole"));
        report(row);
    }
    windows().close(cashier::tagihan::Name);
    windows().close(cashier::DaftarTamu::Name);
    platform::setMessageResponder(nullptr);
}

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
// night's lines. The time it adds is named.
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
    for (int i = 0; i < repeats.audits; ++i) {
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
    window.operation += QStringLiteral(" (the window adds %1 ms)")
                            .arg(window.program.median - window.bare->median, 0, 'f', 0);
    window.breaks = QStringLiteral("the window repainting or reading per line while the routine posts");
    window.atMost(1.2);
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
    const QString copy = file + QStringLiteral(".audit");
    std::vector<double> ms, bareMs;
    QString failure;
    qint64 statements = -1;
    int spilled = -1;
    // Each run starts from a copy read through once, as a machine with the
    // memory for the hotel file holds it after the day's work: the copy
    // itself leaves a varying share cached, more of a smaller file, and
    // the runs would time that share instead of the audit.
    double cached = 1;
    enum class Start { Cached, OutOfCache };
    // A fresh copy in the cache state asked; the program's connection is
    // opened before the copy leaves the cache, so its opening reads come
    // back as at a session's start.
    const auto prepare = [&](Start start, bool byProgram) {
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
    };
    // The program's audit on a fresh copy; the statements it ran and the
    // pages it wrote out before its commit when asked.
    const auto byProgram = [&](Start start, bool count) {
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
    };
    const auto byBareSql = [&](Start start) {
        prepare(start, false);
        Bare bare(copy);
        QElapsedTimer t;
        t.start();
        bareNightAudit(bare);
        return elapsedMs(t);
    };
    for (int i = 0; i < repeats.audits; ++i) {
        ms.push_back(byProgram(Start::Cached, i == 0));
        bareMs.push_back(byBareSql(Start::Cached));
    }
    // Once more from a copy out of the system's cache, the program and the
    // bare SQL each: every page the night changes is read from the disk.
    row.cold = byProgram(Start::OutOfCache, false);
    const double bareCold = byBareSql(Start::OutOfCache);
    row.program = summarise(ms);
    row.bare = summarise(bareMs);
    row.failure = failure;
    row.require(QStringLiteral("every timed run from a copy %1% cached").arg(cached * 100, 0, 'f', 0), cached >= 0.9,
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
                    .arg(statements)
                    .arg(row.rows)
                    .arg(AuditFixedStatements)
                    .arg(AuditStatementsPerLine),
                statements >= 0 && statements <= bound, QStringLiteral("one more statement per daily line"));
    row.require(QStringLiteral("%1 pages written out before the commit").arg(spilled), spilled == 0,
                QStringLiteral("the night's changed pages outgrowing its page cache"));
    row.under(1000, QStringLiteral("a statement of the audit reading a whole table (a condition no index serves, a "
                                   "count over the table)"));
    report(row);

    // The same night through its window (Posting pressed on the open window
    // and answered Yes: its counts, the run and its progress shown) against
    // the routine alone, each on a fresh copy where no guest is due in or
    // out, so the window goes on to the run.
    Row window{{}, QStringLiteral("night audit: Posting through its window, against the routine alone"), row.rows, {}, {}, {}, {}, {}};
    benchNightAuditWindow(file, programDir, repeats, window);
}

// The board's figures come from many tables and its grids are filled on
// screen: no bare SQL does the same work, so it is held to its times alone.
void benchStatusBoard(const Repeats &repeats)
{
    YesResponder answers;
    platform::setMessageResponder(&answers);
    Row open{{}, QStringLiteral("status board: open with every figure"), 0, {}, {}, {}, {}, {}};
    open.program = timeRuns(repeats.reads, [] {
        windows().close(statistics::statistik::Name);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        windows().show(statistics::statistik::Name);
    });
    auto *board = windows().find<statistics::statistik>(statistics::statistik::Name);
    open.rows = board ? board->FlexGrid->rowCount() : 0;
    if (!board)
        open.failure = QStringLiteral("did not open");
    open.under(100, QStringLiteral("a board figure read row by row, or a grid refilled through the file"));
    report(open);
    Row refresh{{}, QStringLiteral("status board: Refresh"), open.rows, {}, {}, {}, {}, {}};
    if (board)
        refresh.program = timeRuns(repeats.reads, [&] { board->refresh(); });
    else
        refresh.failure = open.failure;
    refresh.under(100, QStringLiteral("a refresh that rebuilds the grids instead of the figures"));
    report(refresh);
    windows().close(statistics::statistik::Name);
    platform::setMessageResponder(nullptr);
}

// The whole seven-day forecast rebuild (map, summary, totals, grid) of the
// week that begins today, against the bare reads of the rows it is built
// from.
void benchForecast(const QString &file, const Repeats &repeats)
{
    Bare bare(file);
    YesResponder answers;
    platform::setMessageResponder(&answers);
    Row row{{}, QStringLiteral("forecast rebuild, the week from today"), 0, {}, {}, {}, {}, {}};
    windows().show(statistics::RmAvaillable::Name);
    auto *w = windows().find<statistics::RmAvaillable>(statistics::RmAvaillable::Name);
    if (w) {
        row.program = timeRuns(repeats.reads, [&] { w->RebuildForecast(); });
        row.rows = w->FlexGrid1->rowCount();
    }
    const QStringList week = {QStringLiteral("2024-03-15"), QStringLiteral("2024-03-21")};
    row.bare = timeRuns(repeats.reads, [&] {
        bare.read(QStringLiteral("SELECT nomor, tipe, Status FROM kamar ORDER BY nomor"));
        bare.read(QStringLiteral("SELECT notamu, nokamar, tanggal_CI, Tanggal_CO, lama FROM tamu "
                                 "WHERE status = 'CI' OR status = 'CO'"));
        bare.read(QStringLiteral("SELECT norsv, nokamar, Status, tanggal_CI, Tanggal_CO, lama FROM reservasi "
                                 "WHERE nokamar <> '-' AND Status_CI = 'N' AND tanggal_CI <= ? AND Tanggal_CO >= ?"),
                  {week.at(1), week.at(0)});
        bare.read(QStringLiteral("SELECT notamu, SUM(jumlah) FROM tagihanharian WHERE notamu IN "
                                 "(SELECT notamu FROM tamu WHERE status = 'CI' OR status = 'CO') GROUP BY notamu"));
    });
    if (!w || !answers.notices.isEmpty())
        row.failure = answers.notices.value(0, QStringLiteral("did not open"));
    row.under(300, QStringLiteral("a forecast built day by day and room by room through the file"));
    platform::setMessageResponder(nullptr);
    windows().close(statistics::RmAvaillable::Name);
    report(row);
}

// Busy audit dates waiting for export: 2,000 audited lines each (charges
// and their payments), one date per posting of the program and of the bare
// SQL.
QDate exportDate(int n)
{
    return QDate(2024, 1, 1).addDays(n);
}

void seedExportDate(const Bare &bare, const QDate &day)
{
    bare.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
              "INSERT INTO tagihan (tanggal, nobill, notagihan, dept, keterangan, jumlah, tax, service, TOTAL, kas, "
              "eod, Import, tanggaleod) SELECT ?1, 'BLEX' || ?1 || i, 'TGEX' || (i % 400), "
              "CASE i % 4 WHEN 0 THEN 'TUNAI' ELSE 'RSTD' END, 'BENCH EXPORT', "
              "CASE i % 4 WHEN 0 THEN -1210000000 ELSE 1000000000 END, CASE i % 4 WHEN 0 THEN 0 ELSE 110000000 END, "
              "CASE i % 4 WHEN 0 THEN 0 ELSE 100000000 END, CASE i % 4 WHEN 0 THEN -1210000000 ELSE 1210000000 END, "
              "CASE i % 4 WHEN 0 THEN 'Y' ELSE 'N' END, 'Y', 'N', ?1 FROM n",
              {platform::sqlDate(day).toString()});
}

const QString ExportLines = QStringLiteral(
    "SELECT tanggal, nobill, notagihan, dept, keterangan, jumlah, tax, service, TOTAL, kas FROM tagihan "
    "WHERE tanggaleod = ? AND Import = 'N' AND eod = 'Y' AND (paket <> 'PACK' OR paket IS NULL) "
    "ORDER BY dept, nobill, ID");

// The export window: its open (the dates waiting, read; no bare SQL builds
// the window's lists, so no baseline) and the choice of a busy date (its
// lines read and shown, against their bare read).
void benchExport(const QString &file, const Repeats &repeats)
{
    Bare bare(file);
    const QDate busy = exportDate(0);
    seedExportDate(bare, busy);
    const int rows = bare.read(ExportLines, {platform::sqlDate(busy).toString()});
    Row open{{}, QStringLiteral("export: open the window"), 0, {}, {}, {}, {}, {}};
    open.program = timeRuns(repeats.reads, [] {
        windows().close(accounting::exportdata::Name);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        windows().show(accounting::exportdata::Name);
    });
    auto *w = windows().find<accounting::exportdata>(accounting::exportdata::Name);
    open.rows = w ? w->Combo1->count() : 0;
    open.under(300, QStringLiteral("an open that reads every unexported line to list the dates"));
    report(open);

    Row choose{{}, QStringLiteral("export: choose a busy audit date"), rows, {}, {}, {}, {}, {}};
    const int index = w ? w->Combo1->findText(busy.toString(QStringLiteral("dd/MM/yyyy"))) : -1;
    if (index >= 0) {
        choose.program = timeRuns(repeats.reads, [&] {
            w->Combo1->setCurrentIndex(index);
            w->Combo1_Click();
        });
    }
    choose.bare = timeRuns(repeats.reads, [&] { bare.read(ExportLines, {platform::sqlDate(busy).toString()}); });
    if (index < 0 || w->FlexGrid->rowCount() != rows)
        choose.failure = QStringLiteral("the date's lines are not shown");
    choose.under(300, QStringLiteral("a date's lines read without the date's index, or one statement per line"));
    report(choose);
    windows().close(accounting::exportdata::Name);
}

// A busy date posted as one journal, against the bare statements of the
// same work on a twin date, committed as the program commits: its lines
// read under the hotel's write lock, the journal and the account moves
// written in the accounting file, the lines marked.
void benchExportPosting(const QString &file, const QString &accountingFile, const Repeats &repeats)
{
    Row row{{}, QStringLiteral("export: post a busy audit date"), 0, {}, {}, {}, {}, {}};
    Bare hotel(file);
    Bare acc(accountingFile);
    const int runs = repeats.commits;
    // Program dates first, the bare twins after them.
    for (int i = 1; i <= 2 * runs; ++i)
        seedExportDate(hotel, exportDate(i));
    row.rows = hotel.scalar(QStringLiteral("SELECT COUNT(*) FROM tagihan WHERE tanggaleod = ? AND Import = 'N'"),
                            {platform::sqlDate(exportDate(1)).toString()});
    std::vector<double> ms, bareMs;
    for (int i = 1; i <= runs; ++i) {
        const QDate day = exportDate(i);
        QElapsedTimer t;
        t.start();
        try {
            const accounting::ExportResult r = accounting::PostExportJournal(
                core::hotelDb(), core::LoginState::instance().actor(), {day, accountingFile, QDate(2024, 3, 15), QStringLiteral("10:00:00"),
                                  QStringLiteral("Transaksi ") + day.toString(QStringLiteral("dd/MM/yyyy"))});
            if (r.outcome != accounting::ExportOutcome::Posted && row.failure.isEmpty())
                row.failure = QStringLiteral("refused: %1 %2").arg(int(r.outcome)).arg(r.codes.join(QLatin1Char(' ')));
        } catch (const std::exception &e) {
            row.failure = QString::fromUtf8(e.what());
        }
        ms.push_back(elapsedMs(t));

        const QString twin = platform::sqlDate(exportDate(runs + i)).toString();
        const QString nomor = QStringLiteral("EXB%1").arg(i);
        t.restart();
        hotel.exec("BEGIN IMMEDIATE");
        hotel.read(QStringLiteral("SELECT ID, notagihan, TOTAL FROM tagihan WHERE tanggaleod = ? AND Import = 'N' AND "
                                  "eod = 'Y' AND dept = 'CASH' ORDER BY ID"),
                   {twin});
        hotel.read(QStringLiteral("SELECT ID, dept, jumlah, tax, service, TOTAL, kas FROM tagihan WHERE "
                                  "tanggaleod = ? AND Import = 'N' AND eod = 'Y' AND dept <> 'CASH' AND "
                                  "(paket <> 'PACK' OR paket IS NULL) ORDER BY ID"),
                   {twin});
        acc.exec("BEGIN IMMEDIATE");
        acc.exec("INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, Status) VALUES "
                 "(?, '2024-03-15', 'Export FO', 'Transaksi', 'FO')",
                 {nomor});
        for (const char *account : {"4101", "1122", "2101", "2102"}) {
            acc.exec("INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, valid, debet, kredit) VALUES "
                     "(?, '2024-03-15', ?, 'PENDAPATAN', 'Belum', 0, 1)",
                     {nomor, QString::fromLatin1(account)});
            acc.exec("UPDATE coa SET kredit1 = kredit1 + 1, saldo1 = saldo1 + 1 WHERE perkiraan = ?",
                     {QString::fromLatin1(account)});
        }
        acc.exec("COMMIT");
        hotel.exec("UPDATE tagihan SET Import = 'Y' WHERE tanggaleod = ? AND Import = 'N' AND eod = 'Y'", {twin});
        hotel.exec("UPDATE posting SET tanggal = ?, jam = '10:00:00' WHERE kode = 'EX'", {twin});
        hotel.exec("COMMIT");
        bareMs.push_back(elapsedMs(t));
    }
    row.program = summarise(ms);
    row.bare = summarise(bareMs);
    row.under(1000, QStringLiteral("a journal written line by line with a commit each, or the lines read twice"));
    report(row);
}

// A receivable posting through the program (the folio line, and its
// receivable written into the accounting file once), timed; the row's
// failure set when it was refused or its receivable waits.
double postReceivable(const bench::BigFolio &folio, const QString &accounting, Row &row)
{
    cashier::FolioEntry e;
    e.kode = QStringLiteral("CLBENCH");
    e.dept = e.kode;
    e.keterangan = QStringLiteral("City ledger");
    e.jumlah = platform::Money::fromWhole(100000);
    e.room = folio.room;
    e.notamu = folio.notamu;
    e.notagihan = folio.notagihan;
    e.tanggal = platform::Clock::today();
    e.jam = platform::Clock::time();
    e.kasir = core::LoginState::instance().userId();
    e.accountingFile = accounting;
    QElapsedTimer t;
    t.start();
    try {
        const cashier::PostingResult r = cashier::PostFolioEntry(core::hotelDb(), e);
        if (r.outcome != cashier::PostingOutcome::Posted && row.failure.isEmpty())
            row.failure = QStringLiteral("refused: %1").arg(int(r.outcome));
        else if (!r.outbox.waiting.isEmpty() && row.failure.isEmpty())
            row.failure = QStringLiteral("waits: ") + r.outbox.waiting.first().why;
    } catch (const std::exception &error) {
        row.failure = QString::fromUtf8(error.what());
    }
    return elapsedMs(t);
}

// A new session on the accounting file the location file names: the
// program's start (the hotel file opened, the accounting file's check
// begun, documents left pending finished), timed.
double startSession()
{
    core::closeDatabases();
    QElapsedTimer t;
    t.start();
    core::OpenHotelDatabase();
    return elapsedMs(t);
}

// The program's end with the start's check of the accounting file still
// running, in a process of its own as the program is: started on the
// file, then ended through the one end path (the closing step the program
// sets), timed from the call to the process's exit. -1 when it could not
// be run, or when the check had ended before the end was asked for.
double quitWithTheCheckRunning(const QString &accounting)
{
    int ready[2];
    if (pipe(ready) != 0)
        return -1;
    out().flush();
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        close(ready[0]);
        platform::setEndProgramHook({});
        platform::setClosingStep(core::closeDatabases);
        core::closeDatabases();
        core::OpenHotelDatabase();
        const char started = core::accountingFileChecked(accounting) ? 0 : 1;
        if (write(ready[1], &started, 1) != 1)
            _exit(3);
        platform::endProgram(0);
        _exit(4);
    }
    close(ready[1]);
    char started = 0;
    const bool ran = read(ready[0], &started, 1) == 1;
    QElapsedTimer t;
    t.start();
    int status = 0;
    waitpid(child, &status, 0);
    const double ms = elapsedMs(t);
    close(ready[0]);
    return ran && started == 1 && WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

// A receivable posting (the folio line, and its receivable written into
// the accounting file once) on the sample accounting file and on one of
// 2,000,000 journal lines: the first of a session and the median, each
// under 100 ms, and the start before them under 100 ms, beside the work
// the clerk's thread asked of SQLite (a count the load does not move).
// On the large file: after a clean start (the start's check done
// meanwhile, as it is while the clerk logs in and opens the folio, beside
// the bare SQL of the same writes with the look-up of the number through
// its index), with the start's check still running, with a document the
// previous session left waiting, and after a write the accounting file
// refused; and the program's end with the check running.
void benchReceivable(const QString &file, const QTemporaryDir &programDir, const Repeats &repeats)
{
    Bare hotel(file);
    hotel.exec("INSERT OR IGNORE INTO pos (kode, keterangan, jenis, perkiraan, deskripsi, tax, service, aktif, kas, "
               "include, piutang, pos, lock, pendapatan, paket, Type, travel, urut) VALUES ('CLBENCH', 'CITY LEDGER', "
               "'-', '1121', 'PIUTANG USAHA', 'N', 'N', 'Y', 'Y', 'N', 'Y', 'N', 'N', 'N', 'S', '-', 'PBLS', '-')");
    hotel.exec("INSERT OR IGNORE INTO travel (jenis, kode, nama, kodepel) VALUES ('Tr', 'AGBENCH', 'Bench', 'C001')");
    const bench::BigFolio folio = bench::bigFolio();
    hotel.exec("UPDATE tamu SET idtravel = 'AGBENCH' WHERE notamu = ?", {folio.notamu});
    const QString sample = programDir.filePath(QStringLiteral("bohotel.db"));
    const QString large = programDir.filePath(QStringLiteral("bohotel-2m.db"));
    freshCopy(QDir(QStringLiteral(CORVANTIS_PROGRAM_DIR)).filePath(QStringLiteral("bohotel.db")), large);
    {
        Bare acc(large);
        acc.exec("BEGIN");
        acc.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 250000) "
                 "INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, Status) "
                 "SELECT printf('JU%07d', i), '2023-01-01', 'Export FO', 'Transaksi', 'FO' FROM n");
        acc.exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1999999) "
                 "INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) "
                 "SELECT printf('JU%07d', i / 8 + 1), '2023-01-01', '4101', 'PENDAPATAN KAMAR', i, 0, 'Belum' FROM n");
        acc.exec("COMMIT");
    }
    SilentResponder silent;
    platform::MessageResponder *const before = platform::messageResponder();
    platform::setMessageResponder(&silent);
    // The work of a start and of the postings after it, beside their times.
    const auto countWork = [](Row &row, double startMs, const ClerksWork::Counts &start,
                              const ClerksWork::Counts &postings, int runs) {
        row.require(QStringLiteral("start %1 ms < 100 ms (%2)").arg(startMs, 0, 'f', 1).arg(start.text()),
                    startMs < 100,
                    QStringLiteral("a check of the accounting file on the clerk's wait, or a document looked up by "
                                   "reading its tables whole"));
        // A posting's look-ups follow its document: no table read whole.
        const qint64 scannedEach = postings.scanned / std::max(1, runs);
        row.require(QStringLiteral("postings: %1 (%2 rows scanned a posting, <= 1000)")
                        .arg(postings.text())
                        .arg(scannedEach),
                    scannedEach <= 1000,
                    QStringLiteral("a look-up by number that reads the journal whole (an index not trusted for the "
                                   "session)"));
    };
    static int next = 0;
    for (const auto &[name, accounting] :
         {std::pair{QStringLiteral("receivable posting, sample accounting file"), sample},
          std::pair{QStringLiteral("receivable posting, accounting file of 2,000,000 journal lines, after a clean "
                                   "start"),
                    large}}) {
        Row row{{}, name, 0, {}, {}, {}, {}, {}};
        Bare acc(accounting);
        row.rows = acc.scalar(QStringLiteral("SELECT COUNT(*) FROM djurnal"));
        platform::writeLocationFile(programDir.filePath(QStringLiteral("Lokasi2.txt")), accounting);
        ClerksWork work;
        // A new session on the file: the start begins its check, which ends
        // while the clerk logs in and opens the folio.
        const double startMs = startSession();
        const ClerksWork::Counts startWork = work.take();
        QElapsedTimer waited;
        waited.start();
        while (!core::accountingFileChecked(accounting) && waited.elapsed() < 120000)
            QThread::msleep(20);
        out() << QStringLiteral("  (the start's check of %1 took %2 ms, off the clerk's wait)\n")
                     .arg(QFileInfo(accounting).fileName())
                     .arg(waited.elapsed());
        work.take();
        const qint64 done0 = hotel.scalar(QStringLiteral("SELECT COUNT(*) FROM bukti_akuntansi WHERE selesai = 'Y'"));
        std::vector<double> ms, bareMs;
        ClerksWork::Counts postingsWork;
        for (int i = 0; i < repeats.commits; ++i) {
            ms.push_back(postReceivable(folio, accounting, row));

            const QString nomor = QStringLiteral("EXBENCH%1").arg(++next, 5, 10, QLatin1Char('0'));
            const ClerksWork::Counts postingWork = work.take();
            QElapsedTimer t;
            t.start();
            hotel.exec("BEGIN IMMEDIATE");
            hotel.read(QStringLiteral("SELECT * FROM tamu WHERE notagihan = ?"), {folio.notagihan});
            hotel.exec("INSERT INTO tagihan (tanggal, nobill, notagihan, notamu, dept, keterangan, jumlah, TOTAL, saldo, "
                       "kasir, jam, kas, piutang) VALUES ('2024-03-15', ?, ?, ?, 'CLBENCH', 'BENCH', -1000000000, "
                       "-1000000000, 0, 'B7', '10:00:00', 'Y', 'Y')",
                       {nomor, folio.notagihan, folio.notamu});
            hotel.exec("UPDATE tamu SET totaltagihan = totaltagihan - 1000000000 WHERE notagihan = ?", {folio.notagihan});
            hotel.exec("INSERT INTO bukti_akuntansi (jenis, nomor, notagihan, tanggal, jumlah, selesai, baris) "
                       "VALUES ('PIUTANG', ?, ?, '2024-03-15', 1000000000, 'N', x'00')",
                       {nomor, folio.notagihan});
            hotel.exec("COMMIT");
            acc.exec("BEGIN IMMEDIATE");
            for (const char *table : {"piutang", "dtrpiutang", "hjurnal", "djurnal"})
                acc.read(QStringLiteral("SELECT 1 FROM %1 WHERE nomor = ? LIMIT 1").arg(QLatin1String(table)), {nomor});
            acc.exec("UPDATE pelanggan SET Status = 'p' WHERE kode = 'C001'");
            acc.exec("INSERT INTO piutang (nomor, kode_pelanggan, no_ref, nama_pelanggan, debet, kredit, sisa, jatuh_tempo, "
                     "tanggal, Status, keterangan) VALUES (?, 'C001', 'Auto-FO', 'Bench', 1000000000, 0, 1000000000, "
                     "'2024-03-15', '2024-03-15', 'b', 'Bench')",
                     {nomor});
            acc.exec("INSERT INTO dtrpiutang (nomor, kode_pelanggan, nama_pelanggan, tgl_tagih, no_ref, keterangan, debet, "
                     "tanggal) VALUES (?, 'C001', 'Bench', '2024-03-15', 'Auto - FO', 'Bench', 1000000000, '2024-03-15')",
                     {nomor});
            acc.exec("COMMIT");
            hotel.exec("UPDATE bukti_akuntansi SET selesai = 'Y' WHERE nomor = ?", {nomor});
            bareMs.push_back(elapsedMs(t));
            work.take(); // the bare SQL's own statements are not the program's
            postingsWork.statements += postingWork.statements;
            postingsWork.steps += postingWork.steps;
            postingsWork.scanned += postingWork.scanned;
        }
        countWork(row, startMs, startWork, postingsWork, repeats.commits);
        const qint64 done =
            hotel.scalar(QStringLiteral("SELECT COUNT(*) FROM bukti_akuntansi WHERE selesai = 'Y'")) - done0;
        if (done < 2 * repeats.commits && row.failure.isEmpty())
            row.failure = QStringLiteral("%1 of %2 finished").arg(done - repeats.commits).arg(repeats.commits);
        row.program = summarise(ms);
        row.bare = summarise(bareMs);
        row.firstUnder(100);
        row.under(100);
        report(row);
    }

    // The large file in the sessions that used to cost it: each a new
    // session, its postings timed from the first after the start.
    Bare acc(large);
    platform::writeLocationFile(programDir.filePath(QStringLiteral("Lokasi2.txt")), large);
    const QString prefix = QStringLiteral("receivable posting, accounting file of 2,000,000 journal lines, ");
    enum class Session { CheckRunning, DocumentWaiting, AfterAFailedWrite };
    for (const auto &[session, name] :
         {std::pair{Session::CheckRunning, QStringLiteral("the start's check still running")},
          std::pair{Session::DocumentWaiting, QStringLiteral("a document waiting from the previous session")},
          std::pair{Session::AfterAFailedWrite, QStringLiteral("after a write the accounting file refused")}}) {
        Row row{{}, prefix + name, acc.scalar(QStringLiteral("SELECT COUNT(*) FROM djurnal")), {}, {}, {}, {}, {}};
        QString waiting;
        if (session == Session::DocumentWaiting) {
            // A receivable the previous session noted and could not write.
            waiting = QStringLiteral("EXWAIT%1").arg(++next, 5, 10, QLatin1Char('0'));
            core::AccountingDocument d{core::ReceivableDocument, waiting, folio.notagihan, QDate(2024, 3, 15),
                                       platform::Money::fromWhole(100000), {}};
            d.rows.setCustomerStatus(QStringLiteral("C001"), QStringLiteral("p"));
            d.rows.add(QStringLiteral("piutang"),
                       {QStringLiteral("nomor"), QStringLiteral("kode_pelanggan"), QStringLiteral("debet"),
                        QStringLiteral("sisa"), QStringLiteral("tanggal")},
                       {waiting, QStringLiteral("C001"), platform::Money::fromWhole(100000).toSql(),
                        platform::Money::fromWhole(100000).toSql(), QStringLiteral("2024-03-15")});
            d.rows.add(QStringLiteral("dtrpiutang"),
                       {QStringLiteral("nomor"), QStringLiteral("kode_pelanggan"), QStringLiteral("debet"),
                        QStringLiteral("tanggal")},
                       {waiting, QStringLiteral("C001"), platform::Money::fromWhole(100000).toSql(),
                        QStringLiteral("2024-03-15")});
            platform::Transaction tx(core::hotelDb());
            core::notePendingDocument(core::hotelDb(), d);
            tx.commit();
        }
        ClerksWork work;
        const double startMs = startSession();
        const ClerksWork::Counts startWork = work.take();
        if (session == Session::AfterAFailedWrite) {
            // A session whose check passed; then a write the file refuses.
            QElapsedTimer waited;
            waited.start();
            while (!core::accountingFileChecked(large) && waited.elapsed() < 120000)
                QThread::msleep(20);
            acc.exec("CREATE TRIGGER bench_refuse BEFORE INSERT ON dtrpiutang BEGIN SELECT RAISE(ABORT, 'refused'); END");
            Row refused;
            postReceivable(folio, large, refused);
            // The benchmark's own change to the file waits for no check:
            // the check begun again steps aside for it as for a posting.
            core::holdAccountingFileChecks(true);
            acc.exec("DROP TRIGGER bench_refuse");
            core::holdAccountingFileChecks(false);
            if (!refused.failure.startsWith(QStringLiteral("waits")))
                row.failure = QStringLiteral("the write was not refused");
            work.take();
        }
        std::vector<double> ms;
        for (int i = 0; i < repeats.commits; ++i)
            ms.push_back(postReceivable(folio, large, row));
        const ClerksWork::Counts postingsWork = work.take();
        const bool stillRunning = !core::accountingFileChecked(large);
        row.program = summarise(ms);
        row.firstUnder(100);
        row.under(100);
        countWork(row, startMs, startWork, postingsWork, repeats.commits);
        row.require(stillRunning ? QStringLiteral("the file's check still running after the last posting")
                                     : QStringLiteral("the file's check ended during the postings"),
                        true);
        if (!waiting.isEmpty() &&
            hotel.scalar(QStringLiteral("SELECT COUNT(*) FROM bukti_akuntansi WHERE nomor = ? AND selesai = 'Y'"),
                         {waiting}) != 1)
            row.failure = QStringLiteral("the waiting document was not finished");
        report(row);
    }

    // The program's end with the start's check of the large file running.
    {
        Row row{{}, QStringLiteral("the program's end with the start's check of 2,000,000 journal lines running"),
                acc.scalar(QStringLiteral("SELECT COUNT(*) FROM djurnal")), {}, {}, {}, {}, {}};
        core::closeDatabases();
        std::vector<double> ms;
        for (int i = 0; i < std::min(5, repeats.commits); ++i) {
            const double quit = quitWithTheCheckRunning(large);
            if (quit < 0)
                row.failure = QStringLiteral("the program did not end by its end path, or not with the check running");
            ms.push_back(std::max(0.0, quit));
        }
        row.program = summarise(ms);
        row.firstUnder(300);
        row.require(QStringLiteral("every end < 300 ms (max %1 ms)").arg(*std::max_element(ms.begin(), ms.end()), 0, 'f', 1),
                    *std::max_element(ms.begin(), ms.end()) < 300,
                    QStringLiteral("the end waiting for the accounting file's check"));
        report(row);
    }
    platform::setMessageResponder(before);
    platform::writeLocationFile(programDir.filePath(QStringLiteral("Lokasi2.txt")), sample);
    core::closeDatabases();
    core::OpenHotelDatabase();
}

// The pages this thread waited for the disk to read (major faults of the
// file mappings) and the blocks it read, so far: a posting's time beside
// them says whether it waited for the disk.
qint64 diskReadsOfThisThread()
{
    rusage u{};
    getrusage(RUSAGE_THREAD, &u);
    return qint64(u.ru_majflt) + qint64(u.ru_inblock);
}

// The journal lines of the accounting file the desks' rows run on
// (--journal-lines; 8,000,000 unless asked otherwise).
qint64 &deskJournalLines()
{
    static qint64 lines = 8'000'000;
    return lines;
}

QString grouped(qint64 n)
{
    QString digits = QString::number(n);
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return digits;
}

// The accounting file at the size a hotel reaches over the years, shared
// by several desks: another process's start (its check walking the file)
// beside this desk's postings; a document that waits for good beside a
// journal of a million headers; and a posting a second for a minute while
// the session's check walks the file, which still ends. Each time beside
// counts the load cannot move: the rows the clerk's thread scanned, the
// check's statements and the rows they walked.
void benchAccountingDesks(const QString &file, const QTemporaryDir &programDir, const Repeats &repeats)
{
    Bare hotel(file);
    hotel.exec("INSERT OR IGNORE INTO pos (kode, keterangan, jenis, perkiraan, deskripsi, tax, service, aktif, kas, "
               "include, piutang, pos, lock, pendapatan, paket, Type, travel, urut) VALUES ('CLBENCH', 'CITY LEDGER', "
               "'-', '1121', 'PIUTANG USAHA', 'N', 'N', 'Y', 'Y', 'N', 'Y', 'N', 'N', 'N', 'S', '-', 'PBLS', '-')");
    hotel.exec("INSERT OR IGNORE INTO travel (jenis, kode, nama, kodepel) VALUES ('Tr', 'AGBENCH', 'Bench', 'C001')");
    const bench::BigFolio folio = bench::bigFolio();
    hotel.exec("UPDATE tamu SET idtravel = 'AGBENCH' WHERE notamu = ?", {folio.notamu});
    const qint64 lines = std::max<qint64>(8, deskJournalLines());
    const QString large = programDir.filePath(QStringLiteral("bohotel-desks.db"));
    freshCopy(QDir(QStringLiteral(CORVANTIS_PROGRAM_DIR)).filePath(QStringLiteral("bohotel.db")), large);
    QElapsedTimer made;
    made.start();
    {
        Bare acc(large);
        acc.exec("BEGIN");
        acc.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                "INSERT INTO hjurnal (nomor, tanggal, no_ref, keterangan, Status) "
                                "SELECT printf('JU%08d', i), '2023-01-01', 'Export FO', 'Transaksi', 'FO' FROM n")
                     .arg(lines / 8)
                     .toLatin1()
                     .constData());
        acc.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                "INSERT INTO djurnal (nomor, tanggal, perkiraan, deskripsi, debet, kredit, valid) "
                                "SELECT printf('JU%08d', i / 8 + 1), '2023-01-01', '4101', 'PENDAPATAN KAMAR', i, 0, "
                                "'Belum' FROM n")
                     .arg(lines - 1)
                     .toLatin1()
                     .constData());
        acc.exec("COMMIT");
    }
    flushToDisk(large);
    Bare acc(large);
    const qint64 headers = acc.scalar(QStringLiteral("SELECT COUNT(*) FROM hjurnal"));
    const QString size = grouped(lines);
    out() << QStringLiteral("  (an accounting file of %1 journal lines and %2 headers, written in %3 s)\n")
                 .arg(size, grouped(headers))
                 .arg(made.elapsed() / 1000.0, 0, 'f', 1);
    platform::writeLocationFile(programDir.filePath(QStringLiteral("Lokasi2.txt")), large);
    SilentResponder silent;
    platform::MessageResponder *const before = platform::messageResponder();
    platform::setMessageResponder(&silent);
    const auto maxOf = [](const std::vector<double> &ms) {
        return ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end());
    };
    const auto eachTime = [](const QString &what, const std::vector<double> &values, const QString &unit = QStringLiteral(" ms")) {
        QStringList t;
        for (double v : values)
            t << QString::number(v, 'f', unit.isEmpty() ? 0 : 1);
        out() << QStringLiteral("  (%1: %2%3)\n").arg(what, t.join(QStringLiteral(", ")), unit);
    };
    const auto scannedEach = [](Row &row, const ClerksWork::Counts &work, int postings) {
        const qint64 each = work.scanned / std::max(1, postings);
        row.require(QStringLiteral("%1 rows scanned a posting on the clerk's thread (<= 1000)").arg(each), each <= 1000,
                    QStringLiteral("a look-up by number reading a table whole on the clerk's thread"));
    };
    const auto checkSteps = [](Row &row, const core::AccountingCheckProgress &p, const QString &whose) {
        const qint64 each = p.rows / std::max<qint64>(1, p.statements);
        row.require(QStringLiteral("%1 check: %2 statements, %3 rows walked, %4 a statement (<= 1024)")
                        .arg(whose)
                        .arg(p.statements)
                        .arg(p.rows)
                        .arg(each),
                    p.statements > 0 && each <= 1024,
                    QStringLiteral("the check reading the file in long statements (a whole-file or whole-table "
                                   "check) that another desk's commit waits for"));
    };

    // Two desks as two processes: the other starts (its check walking the
    // file) while this one posts five receivables.
    {
        Row row{{}, QStringLiteral("two desks on an accounting file of %1 journal lines: five receivables posted while "
                                   "the other desk starts, its check running").arg(size),
                lines, {}, {}, {}, {}, {}};
        // No thread of this process's checks is left to the child.
        core::closeDatabases();
        int ready[2], ask[2], answer[2];
        if (pipe(ready) != 0 || pipe(ask) != 0 || pipe(answer) != 0)
            return;
        out().flush();
        const pid_t child = fork();
        if (child == 0) {
            close(ready[0]);
            close(ask[1]);
            close(answer[0]);
            platform::setEndProgramHook({});
            core::OpenHotelDatabase();
            const char running = core::accountingFileCheckProgress(large).running ? 1 : 0;
            char go = 0;
            if (write(ready[1], &running, 1) != 1 || read(ask[0], &go, 1) != 1)
                _exit(3);
            const core::AccountingCheckProgress p = core::accountingFileCheckProgress(large);
            if (write(answer[1], &p, sizeof p) != sizeof p)
                _exit(3);
            core::closeDatabases();
            _exit(0);
        }
        close(ready[1]);
        close(ask[0]);
        close(answer[1]);
        char startedRunning = 0;
        const bool started = child > 0 && read(ready[0], &startedRunning, 1) == 1;
        core::OpenHotelDatabase();
        // This desk's own check reads nothing meanwhile: the other desk's is
        // the one this row is about.
        core::holdAccountingFileChecks(true);
        ClerksWork work;
        ClerksWork::Counts postings;
        std::vector<double> ms, hotelMs, diskReads;
        hotel.exec("PRAGMA busy_timeout = 5000");
        for (int i = 0; started && i < 5; ++i) {
            QThread::msleep(200);
            const qint64 reads = diskReadsOfThisThread();
            ms.push_back(postReceivable(folio, large, row));
            diskReads.push_back(double(diskReadsOfThisThread() - reads));
            const ClerksWork::Counts one = work.take();
            postings.statements += one.statements;
            postings.scanned += one.scanned;
            // Beside it, a bare commit into the hotel file, which the other
            // desk's check never reads: what the disk makes of a commit then.
            QElapsedTimer t;
            t.start();
            hotel.exec("BEGIN IMMEDIATE");
            hotel.exec("UPDATE posting SET jam = '10:00:00' WHERE kode = 'EX'");
            hotel.exec("COMMIT");
            hotelMs.push_back(elapsedMs(t));
            work.take();
        }
        core::AccountingCheckProgress other;
        const char go = 1;
        const bool answered = started && write(ask[1], &go, 1) == 1 && read(answer[0], &other, sizeof other) == sizeof other;
        int status = 0;
        if (child > 0)
            waitpid(child, &status, 0);
        close(ready[0]);
        close(ask[1]);
        close(answer[0]);
        core::holdAccountingFileChecks(false);
        if (!answered && row.failure.isEmpty())
            row.failure = QStringLiteral("the other desk did not start");
        row.program = summarise(ms);
        eachTime(QStringLiteral("the five postings"), ms);
        eachTime(QStringLiteral("a bare commit into the hotel file beside each"), hotelMs);
        eachTime(QStringLiteral("the pages and blocks each posting read from the disk"), diskReads, QString());
        row.require(QStringLiteral("every posting <= 100 ms (max %1 ms)").arg(maxOf(ms), 0, 'f', 1),
                    ms.size() == 5 && maxOf(ms) <= 100,
                    QStringLiteral("a statement of the other desk's check holding the file longer than a posting "
                                   "waits"));
        row.require(QStringLiteral("the other desk's check ran through the postings"),
                    startedRunning == 1 && other.running && !other.passed,
                    QStringLiteral("a file too small for the check to outlast the postings (--journal-lines)"));
        checkSteps(row, other, QStringLiteral("the other desk's"));
        scannedEach(row, postings, 5);
        report(row);
    }

    // A journal waiting for good (its account is gone): the session's first
    // posting and the rest, on a file of a million headers.
    {
        core::closeDatabases();
        core::OpenHotelDatabase();
        const QString waiting = QStringLiteral("EXDESKWAIT01");
        core::AccountingDocument d{core::JournalDocument, waiting, QString(), QDate(2024, 3, 14),
                                   platform::Money::fromWhole(100000), {}};
        d.rows.add(QStringLiteral("hjurnal"),
                   {QStringLiteral("nomor"), QStringLiteral("tanggal"), QStringLiteral("no_ref"), QStringLiteral("Status")},
                   {waiting, QStringLiteral("2024-03-15"), QStringLiteral("Export FO"), QStringLiteral("FO")});
        d.rows.add(QStringLiteral("djurnal"),
                   {QStringLiteral("nomor"), QStringLiteral("tanggal"), QStringLiteral("perkiraan"),
                    QStringLiteral("kredit")},
                   {waiting, QStringLiteral("2024-03-15"), QStringLiteral("9999GONE"),
                    platform::Money::fromWhole(100000).toSql()});
        d.rows.moveAccount(QStringLiteral("9999GONE"), platform::Money(), platform::Money::fromWhole(100000),
                           platform::Money::fromWhole(100000));
        {
            platform::Transaction tx(core::hotelDb());
            core::notePendingDocument(core::hotelDb(), d);
            tx.commit();
        }
        Row row{{}, QStringLiteral("receivable posting beside a journal waiting for good, accounting file of %1 "
                                   "journal headers").arg(grouped(headers)),
                headers, {}, {}, {}, {}, {}};
        ClerksWork work;
        const double startMs = startSession();
        const ClerksWork::Counts start = work.take();
        std::vector<double> ms;
        Row posting; // the waiting journal is no failure of the postings
        for (int i = 0; i < repeats.commits; ++i) {
            ms.push_back(postReceivable(folio, large, posting));
            if (!posting.failure.startsWith(QStringLiteral("waits")) && !posting.failure.isEmpty())
                row.failure = posting.failure;
            posting.failure.clear();
        }
        const ClerksWork::Counts postings = work.take();
        row.program = summarise(ms);
        row.firstUnder(100);
        row.under(100, QStringLiteral("a waiting document looked up by reading its table whole at every posting"));
        row.require(QStringLiteral("start %1 ms < 100 ms, %2 rows scanned (<= 5000)")
                        .arg(startMs, 0, 'f', 1)
                        .arg(start.scanned),
                    startMs < 100 && start.scanned <= 5000,
                    QStringLiteral("a waiting document read whole on the clerk's thread at the start"));
        scannedEach(row, postings, repeats.commits);
        row.require(QStringLiteral("the journal still waits"),
                    hotel.scalar(QStringLiteral("SELECT COUNT(*) FROM bukti_akuntansi WHERE nomor = ? AND selesai = 'N'"),
                                 {waiting}) == 1);
        // Its read without the index ends off the clerk's thread, once: it
        // then waits for its account, no longer for that read.
        QElapsedTimer read;
        read.start();
        core::WaitCause cause = core::WaitCause::LookingUp;
        while (cause == core::WaitCause::LookingUp && read.elapsed() < 60000) {
            const core::OutboxRun run = core::finishPendingDocuments(core::hotelDb(), large, 0);
            cause = run.waiting.isEmpty() ? core::WaitCause::None : run.waiting.first().cause;
            if (cause == core::WaitCause::LookingUp)
                QThread::msleep(100);
        }
        row.require(QStringLiteral("then it waits for its account (%1 s after the postings)").arg(read.elapsed() / 1000.0, 0, 'f', 1),
                    cause == core::WaitCause::AccountGone,
                    QStringLiteral("a read without the index that never ends, or is begun again at every posting"));
        hotel.exec("UPDATE bukti_akuntansi SET selesai = 'Y' WHERE nomor = ?", {waiting});
        report(row);
    }

    // A posting a second for a minute from the session's start: every one
    // beside the check, which still walks the whole file and passes.
    {
        Row row{{}, QStringLiteral("a posting a second for 60 s from the start, accounting file of %1 journal lines: "
                                   "the check passes").arg(size),
                lines, {}, {}, {}, {}, {}};
        ClerksWork work;
        startSession();
        work.take();
        QElapsedTimer minute;
        minute.start();
        std::vector<double> ms, bareMs, diskReads;
        qint64 passedAfter = -1;
        ClerksWork::Counts postings;
        hotel.exec("PRAGMA busy_timeout = 5000");
        acc.exec("PRAGMA busy_timeout = 5000");
        for (int i = 0; minute.elapsed() < 60000; ++i) {
            const qint64 due = qint64(i) * 1000;
            if (minute.elapsed() < due)
                QThread::msleep(due - minute.elapsed());
            const qint64 reads = diskReadsOfThisThread();
            ms.push_back(postReceivable(folio, large, row));
            diskReads.push_back(double(diskReadsOfThisThread() - reads));
            if (passedAfter < 0 && core::accountingFileCheckProgress(large).passed)
                passedAfter = minute.elapsed();
            const ClerksWork::Counts one = work.take();
            postings.statements += one.statements;
            postings.scanned += one.scanned;
            // Beside it, a bare commit of a row into each file: what the
            // disk and the machine's load make of a commit just then.
            QElapsedTimer t;
            t.start();
            hotel.exec("BEGIN IMMEDIATE");
            hotel.exec("UPDATE posting SET jam = '10:00:00' WHERE kode = 'EX'");
            hotel.exec("COMMIT");
            acc.exec("BEGIN IMMEDIATE");
            acc.exec("UPDATE pelanggan SET Status = 'p' WHERE kode = 'C001'");
            acc.exec("COMMIT");
            bareMs.push_back(elapsedMs(t));
            work.take();
        }
        const core::AccountingCheckProgress p = core::accountingFileCheckProgress(large);
        row.program = summarise(ms);
        eachTime(QStringLiteral("a posting a second"), ms);
        eachTime(QStringLiteral("the bare commits beside them"), bareMs);
        eachTime(QStringLiteral("the pages and blocks each posting read from the disk"), diskReads, QString());
        row.firstUnder(100);
        row.under(100, QStringLiteral("a posting waiting for the check"));
        row.require(QStringLiteral("max %1 ms (bare commits' max %2 ms)")
                        .arg(maxOf(ms), 0, 'f', 1)
                        .arg(maxOf(bareMs), 0, 'f', 1),
                    true);
        row.require(QStringLiteral("the check passed within the minute (after %1 s)").arg(passedAfter / 1000.0, 0, 'f', 1),
                    p.passed,
                    QStringLiteral("a check that starts over at every posting, or is too slow to end"));
        row.require(QStringLiteral("it walked every journal line and its index entry (%1 >= %2)")
                        .arg(p.rows)
                        .arg(2 * lines),
                    p.rows >= 2 * lines, QStringLiteral("a check that leaves rows or index entries unread"));
        checkSteps(row, p, QStringLiteral("the session's"));
        scannedEach(row, postings, int(ms.size()));
        report(row);
    }
    platform::setMessageResponder(before);
    platform::writeLocationFile(programDir.filePath(QStringLiteral("Lokasi2.txt")),
                                programDir.filePath(QStringLiteral("bohotel.db")));
    core::closeDatabases();
    core::OpenHotelDatabase();
    QFile::remove(large);
}

// The day's work may not cost more for a longer history: each operation
// timed on a hotel and on its twin with the longer history holds only when
// the longer history takes at most twice the time (medians, and 5 ms more
// for the noise of operations of a few milliseconds).
void checkFlat(const QString &shortHistory, const QString &longHistory, int times)
{
    for (Row &row : table) {
        if (row.hotel != longHistory)
            continue;
        for (const Row &r : table) {
            if (r.hotel != shortHistory || r.operation != row.operation)
                continue;
            row.require(QStringLiteral("flat at %1x the history (<= 2x + 5 ms of 1x)").arg(times),
                        row.program.median <= 2 * r.program.median + 5,
                        QStringLiteral("the day's work reading the history (a query without its index, an archive "
                                       "table scanned)"));
        }
    }
}

void printTable()
{
    const auto line = [](const QStringList &cells) {
        return QStringLiteral("| ") + cells.join(QStringLiteral(" | ")) + QStringLiteral(" |\n");
    };
    const auto ms = [](double v) { return QString::number(v, 'f', 1); };
    out() << "\n"
          << line({QStringLiteral("hotel"), QStringLiteral("operation"), QStringLiteral("rows"), QStringLiteral("runs"),
                   QStringLiteral("cold ms"), QStringLiteral("first ms"), QStringLiteral("min ms"),
                   QStringLiteral("median ms"), QStringLiteral("bare min"), QStringLiteral("bare median"),
                   QStringLiteral("ratio"), QStringLiteral("target"), QStringLiteral("holds"),
                   QStringLiteral("turns NO if")})
          << "|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---|---|---|\n";
    int failing = 0;
    for (const Row &r : table) {
        const bool holds = r.holds();
        failing += !holds;
        const QString dash = QStringLiteral("–");
        out() << line({r.hotel, r.operation + (r.failure.isEmpty() ? QString() : QStringLiteral(" FAILED: ") + r.failure),
                       QString::number(r.rows), QString::number(r.program.runs), r.cold ? ms(*r.cold) : dash,
                       ms(r.program.first), ms(r.program.min), ms(r.program.median),
                       r.bare ? ms(r.bare->min) : dash, r.bare ? ms(r.bare->median) : dash,
                       r.bare ? QString::number(r.ratio(), 'f', 1) : dash, r.target(),
                       holds ? QStringLiteral("yes") : QStringLiteral("NO"),
                       r.failure.isEmpty() ? r.turnsNoIf()
                                           : QStringLiteral("(fails now: %1) ").arg(r.failure) + r.turnsNoIf()});
    }
    out() << "\n" << (failing ? QStringLiteral("%1 target(s) do not hold\n").arg(failing)
                              : QStringLiteral("every target holds\n"));
    out().flush();
}

bool addBenchUser(const QString &file)
{
    Bare b(file);
    b.exec("DELETE FROM user1 WHERE \"user\" = ?", {BenchUser});
    b.exec("INSERT INTO user1 (\"user\", user_id, Password, Flag, kelompok) VALUES (?, 'B7', ?, ?, 'a')",
           {BenchUser, platform::hashPassword(BenchPassword), QString(59, QLatin1Char('1'))});
    b.exec("DELETE FROM hitung WHERE user_id = 'B7'");
    b.exec("INSERT INTO hitung (user_id) VALUES ('B7')");
    return true;
}

// One generated hotel and what is timed on it.
struct Hotel {
    QString name; // as the table shows it
    QString file;
    bench::HotelSize size;
    QStringList sections;
};

// The stress case: the default sizes (a year of bookings at about 150% of
// the rooms every night) scaled to the number of rooms.
bench::HotelSize stressSize(const bench::HotelSize &base, int rooms)
{
    bench::HotelSize s = base;
    const double k = double(rooms) / base.rooms;
    s.rooms = rooms;
    s.inHouse = int(base.inHouse * k);
    s.checkedOut = int(base.checkedOut * k);
    for (int bench::HotelSize::*f : {&bench::HotelSize::reservations, &bench::HotelSize::reservationHistory,
                                     &bench::HotelSize::stayHistory, &bench::HotelSize::folioLineHistory,
                                     &bench::HotelSize::dailyChargeHistory, &bench::HotelSize::depositHistory,
                                     &bench::HotelSize::activityLog})
        s.*f = int(base.*f * k);
    return s;
}

// The realistic case: about 80% of the rooms occupied and as many booked
// each night ahead (a stay averages three nights over the 395 days the
// bookings span), a quarter of the occupied rooms dirty (OD), and of the
// vacant ones half dirty (VD) and a tenth out of order (OOO).
bench::HotelSize realisticSize(const bench::HotelSize &base, int rooms)
{
    bench::HotelSize s = stressSize(base, rooms);
    s.inHouse = rooms * 8 / 10;
    s.checkedOut = rooms / 10;
    s.reservations = int(rooms * 0.8 * 395 / 3);
    s.occupiedDirty = s.inHouse / 4;
    s.vacantDirty = (rooms - s.inHouse) / 2;
    s.outOfOrder = (rooms - s.inHouse) / 10;
    return s;
}

bench::HotelSize longerHistory(bench::HotelSize s, int times)
{
    for (int bench::HotelSize::*f : {&bench::HotelSize::reservationHistory, &bench::HotelSize::stayHistory,
                                     &bench::HotelSize::folioLineHistory, &bench::HotelSize::dailyChargeHistory,
                                     &bench::HotelSize::depositHistory, &bench::HotelSize::activityLog})
        s.*f *= times;
    return s;
}

// How many names the file has: a kept hotel linked into another folder
// (cp -al) shares its pages with that folder's.
nlink_t linksOf(const QString &file)
{
    struct stat st {};
    return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_nlink : 1;
}

// A hotel written from a sample (or kept from a run) of an older layout is
// brought to the program's layout first, as the program's start does, so a
// section timed without the login still reads through the program's indexes.
// A kept hotel with another name elsewhere is never written: its upgrade
// would change the other folder's hotel as well (a layout its program may
// refuse, indexes it never made), so the run stops and says so.
bool bringToProgramLayout(const QString &file)
{
    const QString name = QStringLiteral("bench-layout");
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            try {
                if (linksOf(file) > 1 && core::schemaVersion(db) < core::HotelSchemaVersion)
                    error = QStringLiteral("it is older than the program's layout and linked into another folder "
                                           "(cp -al), which its upgrade would change too: keep a copy of its own "
                                           "(cp) instead");
                else if (core::upgradeSchema(db, core::SchemaKind::Hotel) == core::SchemaCheck::Upgraded) {
                    out() << QStringLiteral("brought %1 to the program's layout\n").arg(QFileInfo(file).fileName());
                    out().flush();
                    QSqlQuery(db).exec(QStringLiteral("ANALYZE"));
                }
            } catch (const platform::DbError &e) {
                error = e.driverText();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!error.isEmpty())
        out() << "bringing " << file << " to the program's layout failed: " << error << "\n";
    return error.isEmpty();
}

bool generate(const QString &sample, const QString &file, const bench::HotelSize &size, bool reuse, double *seconds)
{
    *seconds = 0;
    // A kept hotel brings the time it took to write beside it, so that the
    // longer history is sized as it would be on a fresh run.
    const QString timeFile = file + QStringLiteral(".seconds");
    if (reuse && QFileInfo::exists(file)) {
        QFile kept(timeFile);
        if (kept.open(QIODevice::ReadOnly))
            *seconds = QString::fromLatin1(kept.readAll()).trimmed().toDouble();
        return bringToProgramLayout(file);
    }
    QElapsedTimer t;
    t.start();
    const QString error = bench::generateHotel(sample, file, size);
    if (!error.isEmpty()) {
        out() << "generating failed: " << error << "\n";
        return false;
    }
    if (!bringToProgramLayout(file))
        return false;
    addBenchUser(file);
    *seconds = double(t.elapsed()) / 1000;
    QFile written(timeFile);
    if (written.open(QIODevice::WriteOnly | QIODevice::Truncate))
        written.write(QByteArray::number(*seconds));
    out() << QStringLiteral("generated %1 (%2 MB) in %3 s\n")
                 .arg(QFileInfo(file).fileName())
                 .arg(QFileInfo(file).size() / (1024 * 1024))
                 .arg(*seconds, 0, 'f', 1);
    out().flush();
    return true;
}

QString takeOption(QStringList &args, const QString &name, const QString &fallback)
{
    const int i = args.indexOf(name);
    if (i < 0 || i + 1 >= args.size())
        return fallback;
    const QString value = args.at(i + 1);
    args.remove(i, 2);
    return value;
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
    // The offscreen platform's notes on what it cannot do are no finding.
    static const QtMessageHandler standard = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &text) {
        if (!text.startsWith(QLatin1String("This plugin does not support")))
            standard(type, context, text);
    });
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale::c());
    app.setQuitOnLastWindowClosed(false);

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
    QStringList args = app.arguments().mid(1);
    Repeats repeats;
    repeats.reads = std::max(1, takeOption(args, QStringLiteral("--runs"), QStringLiteral("5")).toInt());
    repeats.commits = std::max(1, takeOption(args, QStringLiteral("--commit-runs"), QStringLiteral("15")).toInt());
    repeats.audits = std::max(1, takeOption(args, QStringLiteral("--audit-copies"), QStringLiteral("3")).toInt());
    const QString only = takeOption(args, QStringLiteral("--only"), QString());
    const QString keep = takeOption(args, QStringLiteral("--keep"), QString());
    if (const QString rows = takeOption(args, QStringLiteral("--rows"), QString()); !rows.isEmpty())
        reportRowFilter() = rows.split(QLatin1Char(','));
    int history = std::max(1, takeOption(args, QStringLiteral("--history"), QStringLiteral("10")).toInt());
    deskJournalLines() = takeOption(args, QStringLiteral("--journal-lines"), QStringLiteral("8000000")).toLongLong();
    QList<int> roomCounts;
    for (const QString &r : takeOption(args, QStringLiteral("--rooms"), QStringLiteral("500,2000")).split(QLatin1Char(',')))
        if (r.toInt() >= 5)
            roomCounts << r.toInt();
    const auto wanted = [&](const char *section) {
        if (only.isEmpty())
            return true;
        for (const QString &name : only.split(QLatin1Char(',')))
            if (QLatin1String(section).contains(name))
                return true;
        return false;
    };
    bench::HotelSize base;
    QString error;
    if (!bench::parseSize(args, base, error) || roomCounts.isEmpty()) {
        out() << (error.isEmpty() ? QStringLiteral("--rooms needs counts of 5 or more") : error) << "\n";
        return 2;
    }

    QTemporaryDir temporary;
    const QDir dir(keep.isEmpty() ? temporary.path() : keep);
    const QString sample = QDir(QStringLiteral(CORVANTIS_PROGRAM_DIR)).filePath(QStringLiteral("hotel.db"));
    const QStringList daily = {QStringLiteral("board"), QStringLiteral("checkin"), QStringLiteral("postings"),
                               QStringLiteral("forecast"), QStringLiteral("audit")};
    // The work that grows with the archive: on the first hotel, and again
    // on a larger hotel with archives of its own size.
    const QStringList archive = {QStringLiteral("reports"), QStringLiteral("picker"), QStringLiteral("purge")};
    const QStringList everything =
        QStringList{QStringLiteral("login"), QStringLiteral("lists"), QStringLiteral("display"), QStringLiteral("export"),
                    QStringLiteral("receivable"), QStringLiteral("desks")} +
        archive + daily;

    platform::Clock::setFixed(QDateTime(QDate(2024, 3, 15), QTime(10, 0)));
    platform::setEndProgramHook([](int code) { throw platform::ProgramEnded(code); });
    QTemporaryDir programDir;
    bool loggedIn = false;
    const int historyAsked = history;
    // The longer history's hotel as the table names it: a history written
    // shorter than asked says so on each of its rows.
    const auto longName = [&](int rooms) {
        QString name = QStringLiteral("stress, %1 rooms, %2x").arg(rooms).arg(history);
        if (history < historyAsked)
            name += QStringLiteral(" (%1x asked; %2x written, all that fit)").arg(historyAsked).arg(history);
        return name;
    };
    try {
        for (int rooms : roomCounts) {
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
            const QString borrowed =
                first ? QString() : QStringLiteral(" (archives of %1 rooms)").arg(roomCounts.first());
            std::vector<Hotel> hotels = {
                // The lists and the reservation report read every live
                // booking, so they are timed again on every hotel.
                {stress1 + borrowed, dir.filePath(QStringLiteral("stress-%1-1x.db").arg(rooms)),
                 sized(stressSize(base, rooms)),
                 first ? everything
                       : QStringList{QStringLiteral("lists"), QStringLiteral("display"), QStringLiteral("reports")} +
                             daily},
                {QStringLiteral("realistic, %1 rooms, 1x").arg(rooms) + borrowed,
                 dir.filePath(QStringLiteral("realistic-%1-1x.db").arg(rooms)), sized(realisticSize(base, rooms)),
                 QStringList{QStringLiteral("lists")} + daily},
            };
            // The reports, the picker, the purge and the night audit again
            // with archives of the hotel's own size.
            if (!first)
                hotels.push_back({QStringLiteral("stress, %1 rooms, 1x, archives of %1 rooms").arg(rooms),
                                  dir.filePath(QStringLiteral("stress-%1-1x-own-archives.db").arg(rooms)),
                                  stressSize(base, rooms),
                                  archive + QStringList{QStringLiteral("display"), QStringLiteral("audit")}});
            for (Hotel &h : hotels) {
                double seconds = 0;
                if (!generate(sample, h.file, h.size, !keep.isEmpty(), &seconds))
                    return 1;
                // The longer history is sized from the first hotel: the file
                // grows by about its history's share for each further
                // times, and is written at the same pace.
                if (&h == &hotels.front() && first && history > 1) {
                    const double mb = double(QFileInfo(h.file).size()) / (1024 * 1024);
                    const double freeMb = double(QStorageInfo(dir.path()).bytesAvailable()) / (1024 * 1024);
                    const double budgetSeconds = 150, budgetMb = std::min(12000.0, freeMb / 4);
                    // Twice the history at least, or there is nothing to compare.
                    int fits = history;
                    while (fits > 2 && (mb * fits > budgetMb || (seconds > 0 && seconds * fits > budgetSeconds)))
                        --fits;
                    if (fits < history)
                        out() << QStringLiteral("history %1x does not fit (about %2 MB and %3 s to write, against "
                                                "%4 MB and %5 s allowed): %6x is written instead, the largest that fits and never less than the "
                                                "2x a comparison needs\n")
                                     .arg(history)
                                     .arg(mb * history, 0, 'f', 0)
                                     .arg(seconds * history, 0, 'f', 0)
                                     .arg(budgetMb, 0, 'f', 0)
                                     .arg(budgetSeconds, 0, 'f', 0)
                                     .arg(fits);
                    history = fits;
                }
            }
            if (first && history > 1) {
                Hotel longer{longName(rooms), dir.filePath(QStringLiteral("stress-%1-%2x.db").arg(rooms).arg(history)),
                             longerHistory(stressSize(base, rooms), history), QStringList{QStringLiteral("lists")} + daily};
                double seconds = 0;
                if (!generate(sample, longer.file, longer.size, !keep.isEmpty(), &seconds))
                    return 1;
                hotels.push_back(longer);
            }
            if (!first)
                out() << QStringLiteral("%1 rooms: the day's work and the reports, with the archives of %2 rooms (the longer "
                                        "history is timed at %2 rooms); the reports, the reprint picker, the purge and "
                                        "the night audit again with archives of %1 rooms\n")
                             .arg(rooms)
                             .arg(roomCounts.first());
            for (const Hotel &kept : hotels) {
                // A hotel none of whose sections was asked for is neither
                // copied nor opened: a kept hotel is gigabytes.
                if (std::none_of(kept.sections.begin(), kept.sections.end(),
                                 [&](const QString &s) { return wanted(s.toLatin1().constData()); }))
                    continue;
                // A kept hotel is timed on a fresh copy, so what a run writes
                // (arrivals, check-ins, postings, exports) never reaches the
                // next run: every run meets the hotel as it was generated.
                Hotel h = kept;
                if (!keep.isEmpty()) {
                    h.file = QDir(temporary.path()).filePath(QFileInfo(kept.file).fileName());
                    QFile::remove(h.file);
                    if (!QFile::copy(kept.file, h.file)) {
                        out() << "copying the kept hotel failed: " << kept.file << "\n";
                        return 1;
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
                QFile::remove(programDir.filePath(QStringLiteral("bohotel.db")));
                pointAt(programDir, h.file);
                if (!loggedIn || h.sections.contains(QStringLiteral("login"))) {
                    if (h.sections.contains(QStringLiteral("login")) && wanted("login"))
                        benchLogin(repeats);
                    else
                        login();
                    loggedIn = true;
                } else {
                    core::OpenHotelDatabase();
                }
                const auto run = [&](const char *section) {
                    return h.sections.contains(QLatin1String(section)) && wanted(section);
                };
                if (run("lists"))
                    benchLists(h.file, repeats);
                if (run("display"))
                    benchFirstScreensOnDisplay(h.file, programDir, repeats, h.sections);
                if (run("reports"))
                    benchReports(h.file, repeats);
                if (run("picker"))
                    benchPicker(h.file, repeats);
                if (run("export")) {
                    benchExport(h.file, repeats);
                    benchExportPosting(h.file, programDir.filePath(QStringLiteral("bohotel.db")), repeats);
                }
                if (run("receivable"))
                    benchReceivable(h.file, programDir, repeats);
                if (run("desks"))
                    benchAccountingDesks(h.file, programDir, repeats);
                if (run("board"))
                    benchStatusBoard(repeats);
                if (run("checkin"))
                    benchCheckIn(h.file, repeats);
                if (run("postings"))
                    benchPostings(h.file, repeats);
                if (run("forecast"))
                    benchForecast(h.file, repeats);
                if (run("audit"))
                    benchNightAudit(h.file, programDir, repeats);
                if (run("purge"))
                    benchPurge(h.file, programDir, repeats);
                if (!keep.isEmpty()) {
                    closeAll();
                    core::closeDatabases();
                    QFile::remove(h.file);
                }
            }
            if (first && history > 1)
                checkFlat(stress1, longName(rooms), history);
        }
        closeAll();
        core::closeDatabases();
    } catch (const platform::ProgramEnded &) {
        out() << "the program ended during the benchmark\n";
        return 1;
    }
    printTable();
    return 0;
}
