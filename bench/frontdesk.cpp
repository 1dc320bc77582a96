// The benchmark's front desk: check-in, postings, the status board and
// the forecast, each beside the bare SQL.

#include "bench/benchparts.h"
#include "bench/generator.h"
#include "cashier/daftartamu.h"
#include "cashier/tagihan.h"
#include "platform/grid.h"
#include "statistics/rmavaillable.h"
#include "statistics/statistik.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <vector>

namespace bench::detail {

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

} // namespace bench::detail
