// The benchmark's lists: the login, the lists a clerk opens and the guest
// picker.

#include "bench/benchparts.h"
#include "cashier/daftartamu.h"
#include "frontoffice/datatamu.h"
#include "platform/grid.h"
#include "reports/pilihtamu.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRadioButton>

#include <optional>
#include <tuple>

namespace bench::detail {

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

// The faster of two plans of the same rows: the baseline is the best the
// bare SQL can do, never a plan the program does not use.
Timing fastest(Timing a, Timing b)
{
    return a.median <= b.median ? a : b;
}

namespace {

// The fair floor of a view of the Booking List: what any list that shows
// the number of its rows and its first screen must read, the count (with
// the pax sum) and one page of rows, by the arrival index or read whole
// and sorted ("+" keeps the index out), whichever is faster; `first` is
// read before, as the view reads it (a filter's values).
struct BookingListFloor {
    const Bare &bare;
    int runs;
    QString reservations;

    Timing operator()(const QString &where, const QStringList &values, const QString &first = QString()) const
    {
        const auto floor = [&](const QString &order) {
            return timeRuns(runs, [&] {
                if (!first.isEmpty())
                    bare.read(first);
                bare.read(QStringLiteral("SELECT COUNT(*), SUM(pax) FROM reservasi ") + where, values);
                bare.read(reservations + where + order + QStringLiteral(" LIMIT %1").arg(GridPage), values);
            });
        };
        return fastest(floor(QStringLiteral(" ORDER BY tanggal_CI, ID")), floor(QStringLiteral(" ORDER BY +tanggal_CI, ID")));
    }
};

// Each view shows its first screen; the grid reads the rest as it is
// scrolled.
void firstScreen(frontoffice::daftarReservasi *list)
{
    list->FlexGrid1->viewport()->repaint();
}

// The count follows the first screen, from the event loop (it may take
// more than one pass): the grid's rows once it holds `count`, or as they
// stand after two seconds.
int awaitCount(frontoffice::daftarReservasi *list, int count)
{
    QElapsedTimer waited;
    waited.start();
    while (list->FlexGrid1->rowCount() != count && waited.elapsed() < 2000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return list->FlexGrid1->rowCount();
}

// The Booking List opened (its load and its first screen painted), the
// first open the session's first, then its default view; returns the open
// window and its count of every reservation.
frontoffice::daftarReservasi *benchBookingListOpen(const QString &file, const BookingListFloor &bareFloor, int &all)
{
    const int runs = bareFloor.runs;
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
    all = int(bareFloor.bare.scalar(QStringLiteral("SELECT COUNT(*) FROM reservasi")));
    awaitCount(booking, all);
    listRow(QStringLiteral("Booking List: open (the window, its first screen; floor: count + one page)"), all, openTime,
            bareFloor(QString(), {}), true, std::pair{openCold, openCached});
    listRow(QStringLiteral("Booking List: default view (every reservation; floor: count + one page)"), all,
            timeRuns(runs, [&] {
                booking->isi_data();
                firstScreen(booking);
            }),
            bareFloor(QString(), {}));
    return booking;
}

// The last row reached by scrolling, which must be the last reservation:
// the list shown, its count awaited (the clerk can scroll no further
// before it), then the last screen painted.
void benchBookingListScroll(frontoffice::daftarReservasi *booking, const Bare &bare, int runs, int all)
{
    Row scroll{{}, QStringLiteral("Booking List: scroll to the last row"), all, {}, {}, {}, {}, {}};
    int counted = 0;
    scroll.program = timeRuns(runs, [&] {
        booking->isi_data();
        firstScreen(booking);
        counted = awaitCount(booking, all);
        booking->FlexGrid1->scrollToBottom();
        firstScreen(booking);
    });
    const QString expected = QString::number(
        bare.scalar(QStringLiteral("SELECT ID FROM reservasi ORDER BY tanggal_CI DESC, ID DESC LIMIT 1")));
    if (counted != all)
        scroll.failure = QStringLiteral("the list counts %1 rows, not %2").arg(counted).arg(all);
    else if (all > 0 && booking->FlexGrid1->value(all - 1, 0).toString() != expected)
        scroll.failure = QStringLiteral("the last row is not the last reservation");
    scroll.under(1000, QStringLiteral("a grid that reads every row it passes (or the whole list) to reach the last"));
    report(scroll);
}

// Each filter as the clerk meets it: the option clicked (its values read
// into its list, the first entry chosen and its rows shown), all timed;
// the floor reads the values, then the count and one page of the first
// entry.
void benchBookingListFilters(frontoffice::daftarReservasi *booking, const BookingListFloor &bareFloor)
{
    for (const auto &[name, option, column] :
         {std::tuple{"arrival date", booking->Option6, "tanggal_CI"}, std::tuple{"travel", booking->Option5, "namatravel"},
          std::tuple{"group", booking->Option4, "Grup"}, std::tuple{"status", booking->Option3, "Status"}}) {
        QComboBox *list = option == booking->Option6   ? booking->Combo4
                          : option == booking->Option5 ? booking->Combo1
                          : option == booking->Option4 ? booking->Combo2
                                                       : booking->Combo3;
        int shown = 0;
        const Timing time = timeRuns(bareFloor.runs, [&] {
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
}

// An entry chosen in a list already filled, then a search by name.
void benchBookingListStatusAndSearch(frontoffice::daftarReservasi *booking, const BookingListFloor &bareFloor)
{
    const int runs = bareFloor.runs;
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
                bareFloor.bare.read(QStringLiteral("SELECT COUNT(*) FROM reservasi WHERE nama LIKE ? OR norsv LIKE ?"), like);
                bareFloor.bare.read(bareFloor.reservations +
                                        QStringLiteral("WHERE nama LIKE ? OR norsv LIKE ? ORDER BY ID LIMIT %1").arg(GridPage),
                                    like);
            }));
}

// The cashier list and the Guest In House list, each filled again.
void benchStayLists(const Bare &bare, int runs)
{
    const QString stays = QStringLiteral("SELECT ") + records::stayColumnList() + QStringLiteral(" FROM tamu ");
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

} // namespace

// The Booking List as the clerk meets it: the window opened, each filter
// and search, and the last row reached by scrolling; its print; then the
// cashier's and the front desk's lists of the stays.
void benchLists(const QString &file, const Repeats &repeats)
{
    const int runs = repeats.reads;
    Bare bare(file);
    const QString reservations = QStringLiteral("SELECT ") + frontoffice::bookingListColumns() + QStringLiteral(" FROM reservasi ");
    const BookingListFloor bareFloor{bare, runs, reservations};
    int all = 0;
    auto *booking = benchBookingListOpen(file, bareFloor, all);
    benchBookingListScroll(booking, bare, runs, all);
    benchBookingListFilters(booking, bareFloor);
    benchBookingListStatusAndSearch(booking, bareFloor);
    benchBookingListPrint(booking, repeats, bare, reservations);
    booking->close();
    benchStayLists(bare, runs);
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

} // namespace bench::detail
