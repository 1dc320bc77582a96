// The Bill List picker and the Bill Transfer window, end to end.
#include "cashier/billtransfer.h"
#include "cashier/daftartamu.h"
#include "cashier/listtagihan.h"
#include "cashier/registration.h"
#include "cashier/split.h"
#include "cashier/tagihanrutin.h"
#include "core/loginstate.h"
#include "handoffs/tagihanrutin.h"
#include "platform/database.h"
#include "platform/grid.h"
#include "platform/queries.h"
#include "platform/stalerow.h"
#include "platform/windowregistry.h"
#include "records/foliodb.h"
#include "records/foliolines.h"
#include "records/stays.h"
#include "support/fixture.h"
#include "support/gridcells.h"
#include "support/windows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using cashier::listtagihan;
using cashier::split;
using foliotest::money;
using platform::Money;
using platform::windows;

namespace {

// Two tests expect this text: the charge-to test when the stay being routed is gone, and the
// rollback test when the database refuses an insert.
const QString Failed = QStringLiteral("Proses tidak berhasil ...!");

// Fixture for both windows: three stays in house, one checked out, and a user holding all rights.
// A stay's stored total is written on its own, without folio lines behind it, so a test that needs
// lines adds them itself and can tell a stored total from a sum of lines.
class BillTransferTest : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        cashier::registerCashierWindows(windows());
        // The flag string holds one character per right, '1' meaning granted. Tests start with
        // everything granted; the guards test switches a single position off.
        core::LoginState::instance().setFlag(QString(core::LoginState::RightCount, QLatin1Char('1')));
        addStay("101", "Daniel", "1000000");
        addStay("102", "Budi", "300000");
        // The percent sign in the name is what the literal search needs: a search for "%" has to
        // find this stay alone. The next stay is checked out and has to stay out of the list.
        addStay("205", "Sari 100%", "0");
        addStay("099", "Gone", "0", records::CheckedOut);
    }

    // Folio and stay numbers are derived from the room, so a test needs only the room to name any
    // of the three: "101" gives folio TG0324070101 and stay CI0324070101.
    void addStay(const char *room, const char *name, const char *total, const QString &status = records::InHouse)
    {
        records::Stay s;
        s.nokamar = QString::fromLatin1(room);
        s.notamu = stayOf(room);
        s.nama = QString::fromLatin1(name);
        s.status = status;
        s.tanggal_CI = QDate(2024, 3, 14);
        s.Tanggal_CO = QDate(2024, 3, 17);
        s.notagihan = folioOf(room);
        s.totaltagihan = money(total);
        records::addStay(db(), s);
    }
    static QString folioOf(const char *room) { return QStringLiteral("TG0324070") + QString::fromLatin1(room); }
    static QString stayOf(const char *room) { return QStringLiteral("CI0324070") + QString::fromLatin1(room); }

    // Reads the bill counter of user 07, the same user the copied line later names as its cashier.
    // Tests compare it before and after to see how many numbers a transfer used.
    qint64 bl() const
    {
        return platform::scalarSql(db(), QStringLiteral("SELECT bl FROM hitung WHERE user_id = '07'")).toLongLong();
    }
    qint64 count(const QString &sql, std::initializer_list<QVariant> values = {}) const
    {
        return platform::scalarSql(db(), sql, values).toLongLong();
    }
    // Returns the total stored on the stay's record, not a sum of its lines; the windows may show
    // either, depending on whether a side was just picked or refilled after a transfer.
    Money total(const char *room) const
    {
        return Money::fromSql(platform::scalarSql(
            db(), QStringLiteral("SELECT totaltagihan FROM tamu WHERE notagihan = ?"), {folioOf(room)}));
    }
    // Flattens every column of the line and stay tables into one string, so two snapshots are
    // equal only if no value changed. Both queries are ordered to keep the comparison stable.
    // Activity log rows are only counted, so an edit inside one would go unnoticed.
    QString state() const
    {
        QStringList out;
        for (const auto &row : platform::queryRows(db(), QStringLiteral("SELECT * FROM tagihan ORDER BY ID")).data)
            for (const QVariant &v : row)
                out << v.toString();
        for (const auto &row : platform::queryRows(db(), QStringLiteral("SELECT * FROM tamu ORDER BY id")).data)
            for (const QVariant &v : row)
                out << v.toString();
        // The counter belongs in the snapshot because a transfer that rolls back must also give
        // back the bill numbers it drew.
        out << QString::number(bl());
        out << QString::number(count(QStringLiteral("SELECT COUNT(*) FROM LogActivity_temp")));
        return out.join(QLatin1Char('|'));
    }

    static listtagihan *list() { return testsupport::find<listtagihan>(); }

    split *openSplit() { return testsupport::open<split>(); }

    // Picks a side through its "Select Room" and the list's row of `room`.
    void pickSide(split *w, int side, const char *room)
    {
        (side == 1 ? w->Command1 : w->Command2)->click();
        listtagihan *l = list();
        // A failing ASSERT leaves only this helper, not the test that called it. After a failed
        // pick the test carries on, so the first reported failure is the one to read.
        ASSERT_NE(l, nullptr);
        const QStringList rooms = testsupport::column(l->FlexGrid, cashier::BillListCol::nokamar);
        // The row is found by its room text, so callers do not depend on the list's order. An
        // absent room gives -1, which the next check catches before any double-click.
        const int row = rooms.indexOf(QString::fromLatin1(room));
        ASSERT_GE(row, 0);
        testsupport::doubleClickRow(l->FlexGrid, row);
    }
};

TEST_F(BillTransferTest, TheListShowsInHouseStaysByRoomAndSearchesLiterally)
{
    windows().show(listtagihan::Name, cashier::listtagihanTransferSide{1});
    listtagihan *l = list();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->windowTitle(), QStringLiteral("Bill List"));
    // Room 099 would sort first if checked-out stays were listed.
    EXPECT_EQ(testsupport::column(l->FlexGrid, cashier::BillListCol::nokamar),
              (QStringList{"101", "102", "205"}));
    EXPECT_EQ(l->FlexGrid->text(0, cashier::BillListCol::totaltagihan), QStringLiteral("1,000,000.00"));
    EXPECT_EQ(testsupport::heading(l->FlexGrid, 4), QStringLiteral("Total "));
    EXPECT_EQ(testsupport::columnWidthTwips(l->FlexGrid, 5), 0);
    // The first row is already current when the list opens, so the boxes are filled before any
    // click. Below, a click and the Down key must both keep them in step with the current row.
    EXPECT_EQ(l->Text2->text(), folioOf("101"));
    EXPECT_EQ(l->Text6->text(), QStringLiteral("101"));
    EXPECT_FALSE(l->cmdpilih1->isHidden());
    EXPECT_TRUE(l->cmdpilih2->isHidden());
    EXPECT_TRUE(l->cmd_charge->isHidden());

    testsupport::clickRow(l->FlexGrid, 1);
    EXPECT_EQ(l->Text2->text(), folioOf("102"));
    QTest::keyClick(l->FlexGrid, Qt::Key_Down);
    EXPECT_EQ(l->Text2->text(), folioOf("205"));
    EXPECT_EQ(l->Text6->text(), QStringLiteral("205"));
    // The searches below put the keyboard focus into a box, and Qt gives focus only to a widget in
    // the active window.
    testsupport::activate(l);

    struct Case {
        QLineEdit *box;
        const char *text;
        QStringList rooms; // empty: no match
    };
    // "ani" matches inside "Daniel", and "  101 " matches once its blanks are trimmed. "%" and "_"
    // are LIKE wildcards that would match all names if passed on unescaped; taken literally, they
    // match one name and none. "9" occurs only in room 099, which is not in house.
    for (const Case &c : {Case{l->Text1, "ani", {"101"}}, Case{l->Text3, "  101 ", {"101"}},
                          Case{l->Text1, "%", {"205"}}, Case{l->Text1, "_", {}}, Case{l->Text3, "9", {}}}) {
        SCOPED_TRACE(c.text);
        // Reloads the full list, since a previous match may have left a single row and the click
        // below needs row 1 to be room 102 again.
        l->isi_data();
        testsupport::clickRow(l->FlexGrid, 1);
        messages.clear();
        c.box->setFocus();
        c.box->setText(QString::fromLatin1(c.text));
        QTest::keyClick(c.box, Qt::Key_Return);
        // Each box has its own radio button: Option1 goes with the name box, Option2 with the room
        // box. Searching from a box must leave its button checked.
        EXPECT_TRUE((c.box == l->Text1 ? l->Option1 : l->Option2)->isChecked());
        if (c.rooms.isEmpty()) {
            // A search without a match leaves the list as it was. Row 1 was made current
            // beforehand so that a reset to row 0 would show here.
            EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Data Tidak Ditemukan!")});
            EXPECT_EQ(l->FlexGrid->rowCount(), 3);
            EXPECT_EQ(l->FlexGrid->currentRow(), 1);
            EXPECT_EQ(l->Text2->text(), folioOf("102"));
        } else {
            EXPECT_TRUE(messages.texts().isEmpty());
            EXPECT_EQ(testsupport::column(l->FlexGrid, cashier::BillListCol::nokamar), c.rooms);
            EXPECT_EQ(l->Text6->text(), c.rooms.first());
        }
    }
}

TEST_F(BillTransferTest, ChargeToRoutesTheStayAndShowsTheFolioInTheDailyRateWindow)
{
    windows().show(cashier::TagihanRutin::Name, handoffs::dailyRateOfStay(stayOf("101")));
    auto *rate = testsupport::find<cashier::TagihanRutin>();
    ASSERT_TRUE(rate->Command3->isEnabled());
    rate->Command3->click();
    listtagihan *l = list();
    ASSERT_NE(l, nullptr);
    EXPECT_FALSE(l->cmd_charge->isHidden());
    EXPECT_TRUE(l->cmdpilih1->isHidden());
    EXPECT_EQ(l->Text4->text(), stayOf("101"));

    // A stay that vanished meanwhile: nothing written, the list stays open.
    platform::execSql(db(), QStringLiteral("UPDATE tamu SET notamu = 'X' WHERE notamu = ?"), {stayOf("101")});
    // Row 2 is room 205, the stay to be charged. The stay being routed no longer answers to its
    // number, so there is no record to update.
    testsupport::doubleClickRow(l->FlexGrid, 2);
    EXPECT_EQ(messages.texts(), QStringList{Failed});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LogActivity_temp")), 0);
    EXPECT_TRUE(windows().isOpen(listtagihan::Name));
    EXPECT_TRUE(rate->Text9->text().isEmpty());
    // Puts the number back so that the next attempt can fail only because of the picked stay.
    platform::execSql(db(), QStringLiteral("UPDATE tamu SET notamu = ? WHERE notamu = 'X'"), {stayOf("101")});

    // The picked stay checked out since the list showed it: nothing written.
    platform::execSql(db(), QStringLiteral("UPDATE tamu SET status = 'CO' WHERE notamu = ?"), {stayOf("205")});
    messages.clear();
    testsupport::doubleClickRow(l->FlexGrid, 2);
    // This message differs from the one for a missing stay: here the record still exists but no
    // longer matches the row on display.
    EXPECT_EQ(messages.texts(), QStringList{platform::ChangedElsewhereText});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM LogActivity_temp")), 0);
    EXPECT_TRUE(windows().isOpen(listtagihan::Name));
    platform::execSql(db(), QStringLiteral("UPDATE tamu SET status = 'CI' WHERE notamu = ?"), {stayOf("205")});

    // The same row a third time, now with both records restored, shows that the two refusals left
    // the open list usable.
    testsupport::doubleClickRow(l->FlexGrid, 2);
    EXPECT_FALSE(windows().isOpen(listtagihan::Name));
    // Folio, room and stay number of the receiving stay are stored together on the routed stay,
    // and the Daily Rate window must show the same three without being reopened.
    const auto routed = platform::queryRows(
        db(), QStringLiteral("SELECT tagihke, tagihkekam, tagihtamu FROM tamu WHERE notamu = ?"), {stayOf("101")});
    EXPECT_EQ(routed.data.at(0).at(0).toString(), folioOf("205"));
    EXPECT_EQ(routed.data.at(0).at(1).toString(), QStringLiteral("205"));
    EXPECT_EQ(routed.data.at(0).at(2).toString(), stayOf("205"));
    EXPECT_EQ(rate->Text8->text(), QStringLiteral("205"));
    EXPECT_EQ(rate->Text9->text(), folioOf("205"));
    EXPECT_EQ(rate->Text10->text(), stayOf("205"));
    const auto log = platform::queryRows(db(), QStringLiteral("SELECT modul, submodul, keterangan FROM LogActivity_temp"));
    // One row after three attempts: only the successful one is logged.
    ASSERT_EQ(log.count(), 1);
    EXPECT_EQ(log.data.at(0).at(1).toString(), QStringLiteral("Pindah Tag Rutin"));
    EXPECT_EQ(log.data.at(0).at(2).toString(), QStringLiteral(" Kamar : 101 ditagihkan ke 205"));
}

// The answer names the stay whose charges were routed: a Daily Rate window
// showing another stay by then keeps its own charge-to frame.
TEST_F(BillTransferTest, AChargeToAnswerForAnotherStayIsDropped)
{
    windows().show(cashier::TagihanRutin::Name, handoffs::dailyRateOfStay(stayOf("101")));
    auto *rate = testsupport::find<cashier::TagihanRutin>();
    rate->Command3->click();
    listtagihan *l = list();
    ASSERT_NE(l, nullptr);
    // The open window is reused for the second stay, so the pointer stays valid, while the list
    // still holds stay 101 from when it was opened.
    windows().show(cashier::TagihanRutin::Name, handoffs::dailyRateOfStay(stayOf("102")));
    ASSERT_EQ(rate->Text3->text(), stayOf("102"));
    const QStringList shown{rate->Text8->text(), rate->Text9->text(), rate->Text10->text()};

    testsupport::doubleClickRow(l->FlexGrid, 2);
    EXPECT_FALSE(windows().isOpen(listtagihan::Name));
    // The routing is still stored for stay 101; only the display of the answer is dropped.
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT tagihke FROM tamu WHERE notamu = ?"), {stayOf("101")})
                  .toString(),
              folioOf("205"));
    EXPECT_EQ(QStringList({rate->Text8->text(), rate->Text9->text(), rate->Text10->text()}), shown);
    // Without this check the comparison above would also pass if the frame had shown folio 205
    // from the start.
    EXPECT_NE(rate->Text9->text(), folioOf("205"));
}

TEST_F(BillTransferTest, PickingASideFillsItsHeaderAndLinesAndRefusesTheOtherSidesFolio)
{
    foliotest::addLine(db(), folioOf("101"), QStringLiteral("BL0324070001"), "250000");
    foliotest::addLine(db(), folioOf("101"), QStringLiteral("BL0324070002"), "750000");
    // This line carries the bill text PACK and the number of a package bill, which marks it as a
    // component. It is therefore left out of the grid.
    foliotest::addLine(db(), folioOf("102"), QStringLiteral("PACK"), "300000", QStringLiteral("BL0324079999"));
    split *w = openSplit();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Bill Transfer"));
    EXPECT_TRUE(w->txtnomor->text().startsWith(QStringLiteral("BL")));
    EXPECT_EQ(testsupport::heading(w->FlexGrid1, 5), QStringLiteral("Amount"));

    pickSide(w, 1, "101");
    EXPECT_FALSE(windows().isOpen(listtagihan::Name));
    EXPECT_EQ(w->Text1->text(), folioOf("101"));
    EXPECT_EQ(w->Text2->text(), QStringLiteral("101"));
    EXPECT_EQ(w->Text3->text(), QStringLiteral("Daniel"));
    EXPECT_EQ(w->Text7->text(), QStringLiteral("1,000,000.00"));
    EXPECT_EQ(w->FlexGrid1->rowCount(), 2);
    EXPECT_EQ(w->FlexGrid1->text(1, cashier::BillLineCol::total), QStringLiteral("750,000.00"));
    EXPECT_EQ(w->Text9->text(), QStringLiteral("BL0324070001"));
    EXPECT_EQ(testsupport::heading(w->FlexGrid1, 5), QStringLiteral("Amount"));
    EXPECT_EQ(testsupport::columnWidthTwips(w->FlexGrid1, 2), 0);

    // The other side's folio is refused; the list stays open.
    w->Command2->click();
    // Row 0 is room 101, which already fills the first side.
    testsupport::doubleClickRow(list()->FlexGrid, 0);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" Pilihan Anda sama , silahkan ulangi ... ")});
    EXPECT_TRUE(windows().isOpen(listtagihan::Name));
    EXPECT_EQ(w->Text4->text(), QStringLiteral("-"));
    // Only this opening's select shows.
    EXPECT_TRUE(list()->cmdpilih1->isHidden());

    // Package components only: an empty grid and "-", the header filled.
    testsupport::doubleClickRow(list()->FlexGrid, 1);
    EXPECT_EQ(w->Text4->text(), folioOf("102"));
    EXPECT_EQ(w->Text6->text(), QStringLiteral("Budi"));
    // With no line in the grid, this amount can only come from the total stored on the stay.
    EXPECT_EQ(w->Text8->text(), QStringLiteral("300,000.00"));
    EXPECT_EQ(w->FlexGrid2->rowCount(), 0);
    EXPECT_EQ(w->Text10->text(), QStringLiteral("-"));

    testsupport::clickRow(w->FlexGrid1, 1);
    EXPECT_EQ(w->Text9->text(), QStringLiteral("BL0324070002"));
    EXPECT_EQ(w->Label16->text(), QStringLiteral("RSTD BL0324070002"));
}

TEST_F(BillTransferTest, ATransferCopiesAndReversesTheLineWithItsComponentsInOneGo)
{
    const QString bill = QStringLiteral("BL012510001");
    records::FolioLine source;
    source.tanggal = QDate(2024, 3, 15);
    source.nobill = bill;
    source.notagihan = folioOf("101");
    // Deliberately not the number of either stay, so the copy shows that it takes this value from
    // the source line. In the same way, the 'Y' and 's' set below must come out as 'N' on the
    // copy.
    source.notamu = QStringLiteral("CI-own");
    source.dept = QStringLiteral("PKG");
    source.keterangan = QStringLiteral("Package");
    source.jumlah = money("250000");
    source.TOTAL = money("250000");
    source.saldo = money("1000000");
    source.eod = QStringLiteral("Y");
    source.paket = QStringLiteral("PACK");
    source.cetak = QStringLiteral("s");
    records::addFolioLine(db(), source);
    for (const char *part : {"100000", "100000", "50000"})
        foliotest::addLine(db(), folioOf("101"), QStringLiteral("PACK"), part, bill);
    // Another folio's component whose package number merely contains the bill.
    foliotest::addLine(db(), folioOf("205"), QStringLiteral("PACK"), "777", bill + QStringLiteral("0"));
    // A second, larger line for the last step; its cents would expose any rounding.
    foliotest::addLine(db(), folioOf("101"), QStringLiteral("BL012510002"), "12345678.90");

    // Opened before the transfer, so the check further down shows that an already open list is
    // refreshed.
    auto *cashierList = testsupport::open<cashier::DaftarTamu>();
    ASSERT_NE(cashierList, nullptr);
    split *w = openSplit();
    pickSide(w, 1, "101");
    pickSide(w, 2, "102");
    const qint64 before = bl();
    const qint64 lines = count(QStringLiteral("SELECT COUNT(*) FROM tagihan"));

    // No: nothing.
    messages.answerNo();
    testsupport::doubleClickRow(w->FlexGrid1, 0);
    EXPECT_EQ(messages.last().text, QStringLiteral("Anda yakin ingin memindah 'BL012510001'Rp. '250,000.00' ? "));
    EXPECT_EQ(messages.last().title, QStringLiteral("Konfirmasi"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tagihan")), lines);

    messages.clear();
    messages.answerYes();
    testsupport::doubleClickRow(w->FlexGrid1, 0);
    EXPECT_EQ(messages.last().text, QStringLiteral(" Transaksi Sudah di pindah ..."));
    // Eight new lines: the copy with its three components on folio 102, and the reversal with its
    // three on folio 101.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tagihan")), lines + 8);
    // Only the copy and the reversal take a number from the counter. Components keep the bill text
    // PACK and are tied to their line through the package number.
    EXPECT_EQ(bl(), before + 2);

    const auto copy = platform::queryRows(
        db(), QStringLiteral("SELECT nobill, keterangan, TOTAL, saldo, notamu, cetak, kasir, paket, eod, tanggaleod "
                             "FROM tagihan WHERE notagihan = ? AND nobill <> 'PACK'"),
        {folioOf("102")});
    ASSERT_EQ(copy.count(), 1);
    const QString copyBill = copy.data[0][0].toString();
    EXPECT_EQ(copy.data[0][1].toString(), QStringLiteral("TF dr : 101 No: ") + bill);
    EXPECT_EQ(Money::fromSql(copy.data[0][2]), money("250000"));
    // The receiving stay's stored 300,000 plus the moved 250,000. The reversal's balance works the
    // same way: 1,000,000 - 250,000 = 750,000.
    EXPECT_EQ(Money::fromSql(copy.data[0][3]), money("550000"));
    EXPECT_EQ(copy.data[0][4].toString(), QStringLiteral("CI-own"));
    EXPECT_EQ(copy.data[0][5].toString(), QStringLiteral("N"));
    EXPECT_EQ(copy.data[0][6].toString(), QStringLiteral("07"));
    EXPECT_EQ(copy.data[0][7].toString(), QStringLiteral("PACK"));
    EXPECT_EQ(copy.data[0][8].toString(), QStringLiteral("N")); // today's movement, though its source was audited
    EXPECT_TRUE(copy.data[0][9].isNull());

    const auto reversal = platform::queryRows(
        db(), QStringLiteral("SELECT nobill, keterangan, TOTAL, jumlah, saldo FROM tagihan WHERE notagihan = ? AND "
                             "keterangan LIKE 'TF Ke%'"),
        {folioOf("101")});
    ASSERT_EQ(reversal.count(), 1);
    const QString reversalBill = reversal.data[0][0].toString();
    EXPECT_NE(reversalBill, copyBill);
    EXPECT_EQ(reversal.data[0][1].toString(), QStringLiteral("TF Ke : 102 No: ") + bill);
    EXPECT_EQ(Money::fromSql(reversal.data[0][2]), money("-250000"));
    EXPECT_EQ(Money::fromSql(reversal.data[0][3]), money("-250000"));
    EXPECT_EQ(Money::fromSql(reversal.data[0][4]), money("750000"));
    EXPECT_EQ(total("101"), money("750000"));
    EXPECT_EQ(total("102"), money("550000"));

    // The new components point to the new bill numbers, not to the source bill, so each set
    // belongs to its own copy or reversal.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tagihan WHERE paket = ? AND notagihan = ?"),
                    {copyBill, folioOf("102")}),
              3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tagihan WHERE paket = ? AND notagihan = ? AND TOTAL < 0"),
                    {reversalBill, folioOf("101")}),
              3);
    // Counts both signs: had the unrelated component been moved too, its copy and its reversal
    // would make this three.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tagihan WHERE TOTAL = ? OR TOTAL = ?"),
                    {money("777").toSql(), money("-777").toSql()}),
              1);

    // The open Cashier list shows the moved balances.
    const QStringList listed = testsupport::column(cashierList->FlexGrid, cashierList->FlexGrid->columnOf("nokamar"));
    ASSERT_TRUE(listed.contains(QStringLiteral("102")));
    EXPECT_EQ(cashierList->FlexGrid->text(int(listed.indexOf(QStringLiteral("102"))), QStringLiteral("totaltagihan")),
              QStringLiteral("550,000.00"));

    // Both sides refilled, totals the sums of the shown lines.
    EXPECT_EQ(w->FlexGrid2->rowCount(), 1);
    // After a transfer the box shows the sum of the grid's lines, 250,000, although the stored
    // total is 550,000. On the other side, 250,000 + 12,345,678.90 - 250,000 leaves 12,345,678.90.
    EXPECT_EQ(w->Text8->text(), QStringLiteral("250,000.00"));
    EXPECT_EQ(w->FlexGrid1->rowCount(), 3);
    EXPECT_EQ(w->Text7->text(), QStringLiteral("12,345,678.90"));

    // A large amount moves exactly.
    messages.answerYes();
    testsupport::doubleClickRow(w->FlexGrid1, 1);
    // 550,000 + 12,345,678.90 here, and 750,000 - 12,345,678.90 for the giving side, whose total
    // may go below zero.
    EXPECT_EQ(total("102"), money("12895678.90"));
    EXPECT_EQ(total("101"), money("-11595678.90"));
}

// The transfer works from the folios it read, whatever the boxes and the
// grid show by then: the lines name the real rooms, and the totals are the
// stored lines added up.
TEST_F(BillTransferTest, TheTransferTakesItsFoliosRoomsAndSumsFromTheRecordsNotTheBoxes)
{
    foliotest::addLine(db(), folioOf("101"), QStringLiteral("BL0324070001"), "250000");
    // An amount below one cent: it displays as 0.00 but is held as 49 raw units, so a transfer
    // that read the displayed text would move nothing.
    foliotest::addLine(db(), folioOf("101"), QStringLiteral("BL0324070002"), "0.0049");
    split *w = openSplit();
    pickSide(w, 1, "101");
    pickSide(w, 2, "102");
    // Folio 205 is a real one, so a transfer that used this box would write lines there; the last
    // check of the test looks for them. The "-" set below is what an unpicked side shows, and it
    // must not stop the transfer either.
    w->Text1->setText(folioOf("205"));
    w->Text2->setText(QStringLiteral("999"));
    w->Text5->setText(QStringLiteral("888"));
    w->Text4->setText(QStringLiteral("-"));
    w->FlexGrid1->setText(0, cashier::BillLineCol::total, QStringLiteral("9,999,999.00"));
    w->FlexGrid1->setText(1, cashier::BillLineCol::nobill, QStringLiteral("BL-stale"));

    messages.answerYes();
    testsupport::doubleClickRow(w->FlexGrid1, 1);
    ASSERT_EQ(messages.last().text, QStringLiteral(" Transaksi Sudah di pindah ..."));
    EXPECT_TRUE(messages.texts().contains(QStringLiteral("Anda yakin ingin memindah 'BL0324070002'Rp. '0.00' ? ")));
    const auto moved = platform::queryRows(
        db(), QStringLiteral("SELECT notagihan, keterangan, TOTAL FROM tagihan WHERE keterangan LIKE 'TF%' ORDER BY id"));
    ASSERT_EQ(moved.count(), 2);
    QStringList rows;
    for (const auto &row : moved.data)
        rows << row.at(0).toString() + QLatin1Char('|') + row.at(1).toString() + QLatin1Char('|')
                    + QString::number(Money::fromSql(row.at(2)).raw());
    // Sorting makes the comparison independent of whether the copy or the reversal was inserted
    // first.
    rows.sort();
    EXPECT_EQ(rows, (QStringList{folioOf("101") + QStringLiteral("|TF Ke : 102 No: BL0324070002|-49"),
                                 folioOf("102") + QStringLiteral("|TF dr : 101 No: BL0324070002|49")}));
    EXPECT_EQ(w->Text1->text(), folioOf("101"));
    EXPECT_EQ(w->Text2->text(), QStringLiteral("101"));
    EXPECT_EQ(w->Text5->text(), QStringLiteral("102"));
    // 250,000 + 0.0049 - 0.0049 on the first side; 0.0049 on the second.
    EXPECT_EQ(w->Text7->text(), QStringLiteral("250,000.00"));
    // Folio 102 has a stored total above 300,000 but a single line of 0.0049, so 0.00 shows that
    // the box adds up lines.
    EXPECT_EQ(w->Text8->text(), QStringLiteral("0.00"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM tagihan WHERE notagihan = ?"), {folioOf("205")}), 0);
}

TEST_F(BillTransferTest, GuardsRightsAndFailuresWriteNothing)
{
    foliotest::addLine(db(), folioOf("101"), QStringLiteral("BL0324070001"), "250000");
    split *w = openSplit();
    pickSide(w, 1, "101");
    // One snapshot serves all the refused attempts below, because none of them may change
    // anything.
    const QString before = state();

    // No receiving side yet.
    testsupport::doubleClickRow(w->FlexGrid1, 0);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" Silahkan pilih daftar tagihan terlebih dahulu ... ")});
    pickSide(w, 2, "102");
    // A giving side without lines has nothing to move: its field reads "-".
    ASSERT_EQ(w->Text10->text(), QStringLiteral("-"));

    // Without the right.
    QString flag(core::LoginState::RightCount, QLatin1Char('1'));
    // Rights are numbered from one, so right 25 sits at index 24. It is the one the transfer asks
    // for.
    flag[25 - 1] = QLatin1Char('0');
    core::LoginState::instance().setFlag(flag);
    messages.clear();
    // A Yes is queued so that a declined question cannot be what stops the transfer.
    messages.answerYes();
    testsupport::doubleClickRow(w->FlexGrid1, 0);
    EXPECT_EQ(messages.last().text, QStringLiteral(" Keterbatasan Hak Akses, tidak bisa dilanjutkan ... "));
    core::LoginState::instance().setFlag(QString(core::LoginState::RightCount, QLatin1Char('1')));

    // A failure at the reversal: everything rolls back.
    platform::execSql(db(), QStringLiteral("CREATE TEMP TRIGGER no_reversal BEFORE INSERT ON tagihan "
                                           "WHEN NEW.keterangan LIKE 'TF Ke%' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // The trigger's ABORT undoes only the refused insert itself. Whatever the transfer wrote
    // before it has to be taken back by the transfer's own transaction, which the final comparison
    // checks.
    messages.clear();
    messages.answerYes();
    testsupport::doubleClickRow(w->FlexGrid1, 0);
    EXPECT_EQ(messages.last().text, Failed);
    EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
    EXPECT_EQ(state(), before);
}

} // namespace
