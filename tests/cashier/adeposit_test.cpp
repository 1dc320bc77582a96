// The advance-deposit list and the application of a deposit to a guest
// folio or to the dummy folio, driven through the windows.
#include "cashier/adeposit.h"

#include "cashier/depositapply.h"
#include "cashier/isideposito.h"
#include "cashier/registration.h"
#include "cashier/tagihan.h"
#include "cashier/tagihannonstay.h"
#include "core/loginstate.h"
#include "handoffs/adeposit.h"
#include "handoffs/tagihan.h"
#include "platform/database.h"
#include "platform/endprogram.h"
#include "platform/grid.h"
#include "platform/queries.h"
#include "platform/windowregistry.h"
#include "records/deposits.h"
#include "records/foliodb.h"
#include "support/fixture.h"
#include "support/gridcells.h"
#include "support/login.h"
#include "support/rows.h"
#include "support/windows.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using cashier::aDeposit;
using cashier::tagihan;
using cashier::tagihannonstay;
using foliotest::money;
using platform::windows;
namespace Col = cashier::DepositCol;

namespace {

// The ids are fixed so that expected texts can be built from them. The message constants keep
// their leading and trailing spaces because they are compared exactly with what the windows show.
const QString Folio = QStringLiteral("TG0324070001");
const QString Stay = QStringLiteral("CI0324070001");
const QString Rsv = QStringLiteral("RV0324070007");
const QString Failed = QStringLiteral("Proses Apply tidak berhasil!");
const QString Success = QStringLiteral(" Apply Advance Deposit Sukses ... ");
const QString Reserved = QStringLiteral(" Deposit ini terhubung dengan reservasi aktif, silahkan pilih yang lain...");
const QString NoRight = QStringLiteral(" Keterbatasan Hak Akses, tidak bisa dilanjutkan ... ");

// Each test starts with the cashier windows registered and with known number counters for user 07.
// Tests add deposits, open the list alone or from a folio, click its buttons, and then check both
// the database and the windows.
class DepositList : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        cashier::registerCashierWindows(windows());
        // The insert makes sure the user has a counter row and the update sets its values. The
        // tests rely on them: the next guest bill is 42 and the next non-stay bill 6.
        platform::execSql(db(), QStringLiteral("INSERT OR IGNORE INTO hitung (user_id) VALUES ('07')"));
        platform::execSql(db(), QStringLiteral("UPDATE hitung SET bl = 41, ns = 5 WHERE user_id = '07'"));
    }

    // A fresh database and windows for the next case of a table.
    void restart()
    {
        // The order matters: the old case is torn down first, messages it may have left are
        // discarded, and only then is the new database set up. Window pointers from before the
        // restart must not be used afterwards.
        TearDown();
        messages.clear();
        SetUp();
    }

    // Stores one unapplied deposit and returns its number, such as AV0324070001 for the first.
    // Without `rsv` it belongs to no reservation and may therefore be applied. The name is
    // repeated in the note so that a test can tell which deposit the detail boxes show.
    QString deposit(const char *amount, const QString &rsv = records::NoReservation, const char *name = "Sari")
    {
        records::Deposit d;
        d.tanggal = QDate(2024, 3, 15);
        d.nomor = QStringLiteral("AV032407%1").arg(++m_deposits, 4, 10, QLatin1Char('0'));
        d.nama = QString::fromLatin1(name);
        d.alamat = QStringLiteral("Jl. Melati");
        d.kodetrav = QStringLiteral("TRV1");
        d.ci = QDate(2024, 3, 20);
        d.co = QDate(2024, 3, 22);
        d.catatan = QStringLiteral("note ") + QString::fromLatin1(name);
        d.dp = money(amount);
        d.noreservasi = rsv;
        records::addDeposit(db(), d);
        return d.nomor;
    }
    // Reads a single value straight from the database, so that checks do not depend on what a
    // window displays.
    QVariant scalar(const QString &sql, std::initializer_list<QVariant> values = {}) const
    {
        return platform::scalarSql(db(), sql, values);
    }
    // "Y" once the deposit has been used on a folio, "N" while it is still available.
    QString applied(const QString &nomor) const
    {
        return scalar(QStringLiteral("SELECT Applied FROM deposito WHERE nomor = ?"), {nomor}).toString();
    }
    // Takes the newest entry by `urut` and joins module, submodule and text with slashes, so that
    // one comparison covers all three.
    QString lastLog() const
    {
        return scalar(QStringLiteral("SELECT modul || '/' || submodul || '/' || keterangan FROM LogActivity_temp "
                                     "ORDER BY urut DESC"))
            .toString();
    }
    // Logs user 07 in again with every right except those named. Rights are numbered from 1 but
    // the flag string from 0, so denying 29 clears flag[28]. Windows opened earlier stay open,
    // which lets a test withdraw a right between opening and clicking.
    static void withRights(const std::initializer_list<int> &denied)
    {
        QString flag(core::LoginState::RightCount, QLatin1Char('1'));
        for (int right : denied)
            flag[right - 1] = QLatin1Char('0');
        testsupport::logIn(QStringLiteral("Tester"), QStringLiteral("07"), flag);
    }

    // The Guest Folio of a stay owing `balance`, and the list it opens.
    aDeposit *openFromGuestFolio(const char *balance)
    {
        // The stay has to exist before the folio window is shown for it. The list is then opened
        // through the folio's own button, so it receives the same handoff as in real use. The
        // result can be null if no list opened.
        foliotest::addStay(db(), Stay, Folio, records::InHouse, balance);
        windows().show(tagihan::Name, handoffs::guestFolio(Folio));
        guest = testsupport::find<tagihan>();
        guest->Command6->click();
        return testsupport::find<aDeposit>();
    }

    // The dummy folio with one charge line, and the list it opens.
    aDeposit *openFromDummyFolio(const char *charge)
    {
        // Without this posting code addCharge would find no MISC entry in Combo1; findText would
        // return -1 and no code would be selected.
        testsupport::insertPostingCode(db(), {.kode = "MISC", .keterangan = "Misc", .jenis = "+", .perkiraan = "-",
                                              .deskripsi = "-", .tax = "N", .service = "N", .aktif = "Y", .kas = "N",
                                              .include = "N", .piutang = "N", .pos = "N", .lock = "N",
                                              .pendapatan = "N", .paket = "S", .Type = "-", .travel = "PBLS",
                                              .nilai = 0, .ntax = 0, .nservice = 0, .urut = "-"});
        dummy = testsupport::open<tagihannonstay>();
        // The charge gives the dummy folio a balance before the list is opened from it.
        addCharge(charge);
        dummy->Command6->click();
        return testsupport::find<aDeposit>();
    }
    // Enters a charge the way a cashier does. Return in the amount box has to come before the
    // click, because the test expects Command1 to be enabled by then. A failed ASSERT leaves only
    // this helper, and the calling test goes on.
    void addCharge(const char *amount)
    {
        dummy->Combo1->setCurrentIndex(dummy->Combo1->findText(QStringLiteral("MISC")));
        dummy->Text4->setText(QString::fromLatin1(amount));
        QTest::keyClick(dummy->Text4, Qt::Key_Return);
        ASSERT_TRUE(dummy->Command1->isEnabled());
        dummy->Command1->click();
    }

    // The folio windows that opened the list, null until the matching openFrom call. After
    // restart() they are stale until that call is made again.
    tagihan *guest = nullptr;
    tagihannonstay *dummy = nullptr;

private:
    // restart() does not reset this, so deposit numbers keep rising within a test even though the
    // database is new. Tests use the returned number instead of assuming one.
    int m_deposits = 0;
};

// Covers the list on its own: which rows it shows, the total, the colours, and how the detail
// boxes follow the chosen row.
TEST_F(DepositList, ListsUnappliedDepositsWithTotalColoursAndTheFirstChosen)
{
    const QString first = deposit("1500000");
    deposit("750000", Rsv, "Budi");
    // An applied deposit must disappear from both the rows and the total, so its 99 may not show
    // up in 1,500,000 + 750,000 = 2,250,000.
    const QString done = deposit("99");
    platform::execSql(db(), QStringLiteral("UPDATE deposito SET Applied = 'Y' WHERE nomor = ?"), {done});

    aDeposit *w = testsupport::open<aDeposit>();
    platform::Grid *g = w->FlexGrid;
    ASSERT_EQ(g->rowCount(), 2);
    EXPECT_EQ(testsupport::headings(g),
              (QStringList{"", "Date", "Number", "Name", "Address", "Travel ID", "Travel Agent", "Check In",
                           "Check Out", "Booking", "Qty", "Remark", "Deposit", "Reservation Number", ""}));
    // Columns of width 0 hold data without showing it, such as the address and the travel id.
    testsupport::expectWidths(g, {0, 900, 1300, 3270, 0, 0, 1800, 900, 900, 800, 400, 0, 1500, 1400, 0});
    EXPECT_EQ(g->text(0, Col::dp), QStringLiteral("1,500,000.00"));
    EXPECT_EQ(g->text(0, Col::nomor), first);
    EXPECT_EQ(w->Text1->text(), QStringLiteral("2,250,000.00"));
    // The "NoRsv" row painted from column 1; the reservation's row not.
    EXPECT_EQ(testsupport::backColor(g, 0, 1), QColor(255, 192, 192));
    EXPECT_EQ(testsupport::backColor(g, 0, 14), QColor(255, 192, 192));
    EXPECT_NE(testsupport::backColor(g, 0, 0), QColor(255, 192, 192));
    EXPECT_NE(testsupport::backColor(g, 1, 1), QColor(255, 192, 192));
    // Row 1 chosen, highlighted and detailed.
    EXPECT_EQ(g->currentRow(), 0);
    EXPECT_EQ(w->Text2->text(), QStringLiteral("Sari"));
    EXPECT_EQ(w->Text6->text(), QStringLiteral("note Sari"));
    EXPECT_EQ(w->Text5->text(), QStringLiteral("22/03/2024"));
    // Design state: only Exit works until a caller says otherwise.
    EXPECT_FALSE(w->Command7->isEnabled());
    EXPECT_FALSE(w->Command10->isEnabled());
    EXPECT_FALSE(w->Command4->isEnabled());

    // The boxes must follow the row whether it is chosen with the mouse or with the arrow keys.
    testsupport::clickRow(g, 1);
    EXPECT_EQ(w->Text2->text(), QStringLiteral("Budi"));
    QTest::keyClick(g, Qt::Key_Up);
    EXPECT_EQ(w->Text2->text(), QStringLiteral("Sari"));

    // One deposit alone stays unpainted; none leaves the total at 0.00.
    platform::execSql(db(), QStringLiteral("DELETE FROM deposito WHERE noreservasi = ?"), {Rsv});
    // isi_data fills the list again in place, and the reload through the window registry below
    // must have the same effect.
    w->isi_data();
    ASSERT_EQ(g->rowCount(), 1);
    EXPECT_NE(testsupport::backColor(g, 0, 1), QColor(255, 192, 192));
    EXPECT_EQ(w->Text1->text(), QStringLiteral("1,500,000.00"));
    platform::execSql(db(), QStringLiteral("DELETE FROM deposito"));
    windows().reload(aDeposit::Name);
    EXPECT_EQ(g->rowCount(), 0);
    EXPECT_EQ(w->Text1->text(), QStringLiteral("0.00"));
    EXPECT_EQ(w->Text2->text(), QStringLiteral("Sari")); // the boxes keep what they held
}

// Right 29 alone decides here whether deposits can be added or edited. All the setups in the table
// leave that unchanged and affect only whether the submit button is hidden.
TEST_F(DepositList, AddAndEditFollowTheRightToEnterDeposits)
{
    const QString nomor = deposit("1500000");
    struct Case {
        bool k29;
        handoffs::aDepositSetup setup;
    } cases[] = {{true, {true, false, false}}, {true, {false, true, true}}, {false, {true, false, false}},
                 {false, {false, false, true}}};
    for (const Case &c : cases) {
        if (c.k29)
            withRights({});
        else
            withRights({29});
        // The login comes before the window is shown, so that the buttons are set up under the
        // rights of this case.
        windows().show(aDeposit::Name, c.setup);
        aDeposit *w = testsupport::find<aDeposit>();
        EXPECT_EQ(w->Command1->isEnabled(), c.k29);
        EXPECT_EQ(w->Command4->isEnabled(), c.k29);
        EXPECT_EQ(w->Command10->isHidden(), c.setup.hideSubmit);
        // Closing the window makes the next case open a new one instead of reusing the buttons of
        // this one.
        windows().close(aDeposit::Name);
    }

    withRights({});
    windows().show(aDeposit::Name, handoffs::aDepositSetup{true, false, false});
    aDeposit *w = testsupport::find<aDeposit>();
    w->Command4->click();
    auto *entry = testsupport::find<cashier::isiDeposito>();
    ASSERT_NE(entry, nullptr);
    // Editing must carry over the chosen deposit, which its number and amount show.
    EXPECT_EQ(entry->txtNomor->text(), nomor);
    EXPECT_EQ(entry->Text5->text(), QStringLiteral("1,500,000.00"));
    windows().close(cashier::isiDeposito::Name);

    w->Command1->click();
    entry = testsupport::find<cashier::isiDeposito>();
    ASSERT_NE(entry, nullptr);
    // A deposit added from here starts without a reservation, the kind that can later be applied
    // to a folio.
    EXPECT_EQ(entry->Text12->text(), records::NoReservation);
    EXPECT_EQ(entry->Label1->text(), QStringLiteral(" Advance Deposit Non Guest "));
    windows().close(cashier::isiDeposito::Name);

    // Deleted at another workstation while the list shows it: said, and the
    // list is read again instead of an empty entry window.
    platform::execSql(db(), QStringLiteral("DELETE FROM deposito"));
    // Cleared so that the count of one below covers this click alone.
    messages.clear();
    w->Command4->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral(" Deposit ") + nomor + QStringLiteral(" sudah tidak ada, data tidak disimpan ... "));
    EXPECT_FALSE(windows().isOpen(cashier::isiDeposito::Name));
    EXPECT_EQ(w->FlexGrid->rowCount(), 0);
    EXPECT_TRUE(testsupport::find<aDeposit>()->isVisible());

    // With the list now empty there is no row to edit, so the answer is a different message from
    // the one for a row that has gone stale.
    w->Command4->click();
    EXPECT_EQ(messages.last().text, QStringLiteral(" Tidak ada data ... "));
    EXPECT_FALSE(windows().isOpen(cashier::isiDeposito::Name));
}

// Another desk moved the guest to 103 after the list opened from the folio
// of room 101: the credit line names the room the stay is in.
TEST_F(DepositList, ADepositAppliedAfterAnotherDesksRoomTransferNamesTheRoomTheStayIsIn)
{
    deposit("500000");
    aDeposit *w = openFromGuestFolio("1000000");
    ASSERT_NE(w, nullptr);
    // The move is written directly to the database, so neither open window learns of it. The 103
    // in the credit line can only come from reading the stay again when the deposit is applied.
    platform::execSql(db(), QStringLiteral("UPDATE tamu SET nokamar = '103' WHERE notamu = ?"), {Stay});
    messages.answerYes();
    w->Command7->click();
    EXPECT_EQ(messages.last().text, Success);
    EXPECT_EQ(scalar(QStringLiteral("SELECT keterangan FROM tagihan WHERE notagihan = ?"), {Folio}).toString(),
              QStringLiteral("103 ADVANCE DEPOSIT"));
}

// Applying a deposit has to change several places together: a credit line on the folio, the stay's
// total, the ADPS account, the deposit's mark, the activity log and the bill counter. The open
// folio window must then show the result.
TEST_F(DepositList, PilihCreditsTheGuestFolioInOneStep)
{
    struct Case {
        // 2,000,000 - 1,500,000 leaves 500,000, and 30,000,000 - 25,000,001 leaves 4,999,999. The
        // odd amount is above 2^24, so single-precision arithmetic along the way could not give
        // the exact result.
        const char *deposit, *balance, *after;
    } cases[] = {{"1500000", "2000000", "500,000.00"}, {"25000001", "30000000", "4,999,999.00"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.deposit);
        restart();
        const QString nomor = deposit(c.deposit);
        aDeposit *w = openFromGuestFolio(c.balance);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->Command7->isEnabled());
        // Opened from a guest folio, the list offers only the button for guest folios; the one for
        // the dummy folio is hidden, and editing is disabled.
        EXPECT_TRUE(w->Command10->isHidden());
        EXPECT_FALSE(w->Command4->isEnabled());
        messages.answerYes();
        w->Command7->click();

        // The first message is the question, which names the folio, and the last is the success
        // notice, so the order is checked as well.
        EXPECT_EQ(messages.shown.front().text,
                  QStringLiteral(" Apakah Anda Yakin ingin memasukkan Deposit ini ke tagihan ini '") + Folio +
                      QStringLiteral("'? "));
        EXPECT_EQ(messages.shown.front().title, QStringLiteral("Konfirmasi"));
        EXPECT_EQ(messages.last().text, Success);
        const auto line = platform::queryRows(
            db(), QStringLiteral("SELECT nobill, notamu, dept, keterangan, jumlah, tax, service, TOTAL, saldo, kas, "
                                 "kasir FROM tagihan WHERE notagihan = ?"),
            {Folio});
        ASSERT_EQ(line.count(), 1);
        // The bill number ends in the user id 07 and the counter in four digits: the counter stood
        // at 41, so this line gets 0042.
        EXPECT_EQ(line.value(0, 0).toString(), QStringLiteral("BL0324070042"));
        EXPECT_EQ(line.value(0, 1).toString(), Stay);
        EXPECT_EQ(line.value(0, 2).toString(), QStringLiteral("ADPS"));
        EXPECT_EQ(line.value(0, 3).toString(), QStringLiteral("101 ADVANCE DEPOSIT"));
        // A deposit is a credit, so amount and total are the negative of what was paid, with no
        // tax or service on it.
        EXPECT_EQ(platform::Money::fromSql(line.value(0, 4)), -money(c.deposit));
        EXPECT_TRUE(platform::Money::fromSql(line.value(0, 5)).isZero());
        EXPECT_TRUE(platform::Money::fromSql(line.value(0, 6)).isZero());
        EXPECT_EQ(platform::Money::fromSql(line.value(0, 7)), -money(c.deposit));
        EXPECT_EQ(platform::Money::fromSql(line.value(0, 8)).standard(), QString::fromLatin1(c.after));
        EXPECT_EQ(line.value(0, 9).toString(), QStringLiteral("Y"));
        EXPECT_EQ(line.value(0, 10).toString(), QStringLiteral("07"));
        // The stay's total must equal the balance stored on the new line; the two would drift
        // apart if only one were written.
        EXPECT_EQ(platform::Money::fromSql(scalar(QStringLiteral("SELECT totaltagihan FROM tamu WHERE notagihan = ?"),
                                                  {Folio}))
                      .standard(),
                  QString::fromLatin1(c.after));
        // The credit goes into the day, month and year totals of the account alike.
        for (const char *total : {"today", "mtd", "ytd"})
            EXPECT_EQ(platform::Money::fromSql(
                          scalar(QStringLiteral("SELECT %1 FROM pos WHERE kode = 'ADPS'").arg(QLatin1String(total)))),
                      -money(c.deposit))
                << total;
        EXPECT_EQ(applied(nomor), QStringLiteral("Y"));
        EXPECT_EQ(lastLog(), QStringLiteral("Kasir/Advance Deposit/Apply Deposit No: ") + nomor +
                                 QStringLiteral(" Ke : ") + Folio);
        EXPECT_EQ(scalar(QStringLiteral("SELECT bl FROM hitung WHERE user_id = '07'")).toInt(), 42);
        // The folio window refreshes itself: new balance, one line, and the next free bill number,
        // 43. The number 42 is already used up in the database.
        EXPECT_EQ(guest->Text5->text(), QString::fromLatin1(c.after));
        EXPECT_FALSE(guest->Command1->isEnabled());
        EXPECT_TRUE(guest->Label16->isHidden());
        EXPECT_EQ(guest->FlexGrid->rowCount(), 1);
        EXPECT_EQ(guest->txtnomor->text(), QStringLiteral("BL0324070043"));
        // A successful apply closes the list, unlike a refusal, a "no" or a failure.
        EXPECT_FALSE(windows().isOpen(aDeposit::Name));
    }
}

// The list credits the folio it was opened from, not the one the folio window shows at the moment
// of the click. The database must change for the first folio while the window goes on showing the
// second.
TEST_F(DepositList, AGuestFolioShowingAnotherFolioKeepsItsView)
{
    const QString nomor = deposit("1500000");
    aDeposit *w = openFromGuestFolio("2000000");
    foliotest::addStay(db(), QStringLiteral("CI9"), QStringLiteral("TG9"), records::InHouse, "70000");
    // This puts the second folio into the window that `guest` already points to, while the list
    // stays open for the first.
    windows().show(tagihan::Name, handoffs::guestFolio(QStringLiteral("TG9")));
    messages.answerYes();
    w->Command7->click();
    EXPECT_EQ(messages.last().text, Success);
    EXPECT_EQ(applied(nomor), QStringLiteral("Y"));
    EXPECT_EQ(platform::Money::fromSql(scalar(QStringLiteral("SELECT totaltagihan FROM tamu WHERE notagihan = ?"),
                                              {Folio}))
                  .standard(),
              QStringLiteral("500,000.00"));
    // Refreshing the view with the credited folio's figures would replace TG9 and its 70,000,
    // which are still on the screen.
    EXPECT_EQ(guest->Text6->text(), QStringLiteral("TG9"));
    EXPECT_EQ(guest->Text5->text(), QStringLiteral("70,000.00"));
    EXPECT_EQ(guest->FlexGrid->rowCount(), 0);
}

// Refusals come in three kinds: a deposit tied to a reservation, a "no" to the question, and a
// missing right. None of them may write a line or use up a bill number.
TEST_F(DepositList, PilihRefusesWhatItMayNotApply)
{
    // A reservation's deposit and one whose number only looks like "NoRsv".
    deposit("500000", Rsv);
    // The check compares the stored text exactly, so a trailing space or lower case already counts
    // as a reservation.
    deposit("600000", QStringLiteral("NoRsv "));
    deposit("700000", QStringLiteral("norsv"));
    aDeposit *w = openFromGuestFolio("2000000");
    for (int row = 0; row < 3; ++row) {
        testsupport::clickRow(w->FlexGrid, row);
        messages.clear();
        w->Command7->click();
        // Exactly one message means the refusal comes before any question is asked.
        ASSERT_EQ(messages.shown.size(), 1u) << row;
        EXPECT_EQ(messages.last().text, Reserved);
    }
    // The trimmed "NoRsv " is painted as applicable all the same.
    EXPECT_EQ(testsupport::backColor(w->FlexGrid, 1, 1), QColor(255, 192, 192));

    const QString nomor = deposit("800000");
    // The new deposit was stored behind the window's back, so the list has to be filled again
    // before row 3 exists.
    w->isi_data();
    testsupport::clickRow(w->FlexGrid, 3);
    messages.answerNo();
    w->Command7->click();
    EXPECT_EQ(applied(nomor), QStringLiteral("N"));
    EXPECT_TRUE(windows().isOpen(aDeposit::Name));

    // The right is withdrawn while the list is open, so the click itself must check right 30. The
    // missing right is the only message, with no question before it.
    withRights({30});
    messages.clear();
    w->Command7->click();
    EXPECT_EQ(messages.texts(), QStringList{NoRight});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tagihan")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT bl FROM hitung WHERE user_id = '07'")).toInt(), 41);
}

// Each case spoils the data after the list has opened, so the failure appears only while the
// deposit is being applied. Whatever step fails, no folio line may remain and the counter must
// still stand at 41.
TEST_F(DepositList, AFailedPilihWritesNothingAndKeepsTheList)
{
    struct Case {
        const char *name;
        const char *spoil;
    } cases[] = {
        {"applied meanwhile", "UPDATE deposito SET Applied = 'Y'"},
        {"no ADPS account", "DELETE FROM pos WHERE kode = 'ADPS'"},
        {"the stay gone", "DELETE FROM tamu"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        const QString nomor = deposit("1500000");
        aDeposit *w = openFromGuestFolio("2000000");
        platform::execSql(db(), QString::fromLatin1(c.spoil));
        messages.answerYes();
        w->Command7->click();
        EXPECT_EQ(messages.last().text, Failed);
        EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tagihan")).toInt(), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT bl FROM hitung WHERE user_id = '07'")).toInt(), 41);
        // The folio window must not show a credit that was never stored.
        EXPECT_EQ(guest->Text5->text(), QStringLiteral("2,000,000.00"));
        EXPECT_TRUE(windows().isOpen(aDeposit::Name));
        // Only a deposit already applied elsewhere makes the list refill, and it then vanishes
        // from the rows. In the other cases the deposit is still unused and must stay "N" so that
        // it can be tried again.
        if (QLatin1String(c.spoil).startsWith(QLatin1String("UPDATE")))
            EXPECT_EQ(w->FlexGrid->rowCount(), 0); // refilled
        else
            EXPECT_EQ(applied(nomor), QStringLiteral("N"));
    }
}

// The new balance is worked out from the folio as it stands at the click. 750,000 - 1,000,000
// gives -250,000, and a further charge of 100,000 made after the list opened gives -150,000, so a
// balance remembered from the opening would fail the second case.
TEST_F(DepositList, SubmitCreditsTheDummyFolioAtItsBalanceOfTheClick)
{
    struct Case {
        const char *later; // a charge added after the list opened
        const char *after;
    } cases[] = {{nullptr, "-250,000.00"}, {"100000", "-150,000.00"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.after);
        restart();
        const QString nomor = deposit("1000000");
        aDeposit *w = openFromDummyFolio("750000");
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->Command10->isEnabled());
        EXPECT_FALSE(w->Command10->isHidden());
        EXPECT_FALSE(w->Command4->isEnabled());
        if (c.later)
            addCharge(c.later);
        // The charges may have used numbers of the same counter, one more in the second case, so
        // it is set back to 5 and both cases expect the credit line to be number 6.
        platform::execSql(db(), QStringLiteral("UPDATE hitung SET ns = 5 WHERE user_id = '07'"));
        // Remembered for comparison below: unlike a guest folio, a dummy folio leaves the ADPS
        // account unchanged when the deposit is applied, and its line is marked "N" for posting.
        const QString pos = scalar(QStringLiteral("SELECT today FROM pos WHERE kode = 'ADPS'")).toString();
        messages.clear();
        messages.answerYes();
        w->Command10->click();

        EXPECT_EQ(messages.last().text, Success);
        const auto line = platform::queryRows(
            db(), QStringLiteral("SELECT nobill, notagihan, notamu, keterangan, jumlah, saldo, posting FROM tagihanns "
                                 "WHERE dept = 'ADPS'"));
        ASSERT_EQ(line.count(), 1);
        EXPECT_EQ(line.value(0, 0).toString(), QStringLiteral("NS0324070006"));
        EXPECT_EQ(line.value(0, 1).toString(), dummy->Text1->text());
        EXPECT_EQ(line.value(0, 2).toString(), QStringLiteral("PTNS"));
        EXPECT_EQ(line.value(0, 3).toString(), QStringLiteral("PTNS ADVANCE DEPOSIT"));
        EXPECT_EQ(platform::Money::fromSql(line.value(0, 4)), -money("1000000"));
        EXPECT_EQ(platform::Money::fromSql(line.value(0, 5)).standard(), QString::fromLatin1(c.after));
        EXPECT_EQ(line.value(0, 6).toString(), QStringLiteral("N"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT today FROM pos WHERE kode = 'ADPS'")).toString(), pos);
        EXPECT_EQ(applied(nomor), QStringLiteral("Y"));
        EXPECT_EQ(lastLog(), QStringLiteral("Kasir/Advance Deposit/Apply Deposit No: ") + nomor +
                                 QStringLiteral(" Tamu Non Stay "));
        // The window takes over the new balance, the number of the deposit and the next bill
        // number, 7.
        EXPECT_EQ(dummy->Text5->text(), QString::fromLatin1(c.after));
        EXPECT_EQ(dummy->Text6->text(), QString::fromLatin1(c.after));
        EXPECT_EQ(dummy->Text11->text(), nomor);
        EXPECT_FALSE(dummy->Command1->isEnabled());
        EXPECT_TRUE(dummy->Command5->isEnabled());
        EXPECT_EQ(dummy->txtnomor->text(), QStringLiteral("NS0324070007"));
        EXPECT_FALSE(windows().isOpen(aDeposit::Name));
    }
}

// The list belongs to the dummy folio it was opened from. Once another folio is in work,
// submitting must fail instead of crediting the wrong one.
TEST_F(DepositList, SubmitIsRefusedForAnotherFolio)
{
    deposit("1000000");
    aDeposit *w = openFromDummyFolio("750000");
    // The folio in work changes meanwhile: it is parked, and a new one begins.
    dummy->Command8->click();
    dummy->Command9->click();
    // Makes sure the folio in work really has changed; otherwise the refusal below would prove
    // nothing.
    ASSERT_NE(dummy->Text1->text(), QStringLiteral("TN0324070001"));
    messages.clear();
    messages.answerYes();
    w->Command10->click();
    EXPECT_EQ(messages.last().text, Failed);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tagihanns WHERE dept = 'ADPS'")).toInt(), 0);
    // The dash shows that the window has not taken a deposit, and the list stays open as after any
    // other failure.
    EXPECT_EQ(dummy->Text11->text(), QStringLiteral("-"));
    EXPECT_TRUE(windows().isOpen(aDeposit::Name));
}

// A dummy folio holds at most one deposit, and closing its window releases that deposit for use
// elsewhere. The same must happen when the whole program ends, so both ways out are run.
TEST_F(DepositList, TheDummyFolioTakesOneDepositAndGivesItBackWhenClosed)
{
    for (bool programEnds : {false, true}) {
        SCOPED_TRACE(programEnds ? "program ends" : "window closed");
        restart();
        const QString nomor = deposit("1000000");
        aDeposit *w = openFromDummyFolio("750000");
        messages.answerYes();
        w->Command10->click();
        ASSERT_EQ(applied(nomor), QStringLiteral("Y"));
        // Text11 only shows the deposit taken: cleared, or showing none,
        // the window still knows which deposit to refuse a second of and
        // to give back.
        dummy->Text11->setText(programEnds ? QString() : QStringLiteral("-"));

        messages.clear();
        // The second request is refused at the folio's button, before a list opens.
        dummy->Command6->click();
        EXPECT_EQ(messages.texts(),
                  QStringList{QStringLiteral(
                      " Sudah pernah Applied Advance deposit, silahkan close dahulu atau pending... ")});
        EXPECT_FALSE(windows().isOpen(aDeposit::Name));

        messages.clear();
        if (programEnds)
            EXPECT_THROW(platform::endProgram(0), platform::ProgramEnded);
        else
            windows().close(tagihannonstay::Name);
        // The deposit is available again, the log records the undo, and the cashier is told once.
        EXPECT_EQ(applied(nomor), QStringLiteral("N"));
        EXPECT_EQ(lastLog(), QStringLiteral("Kasir/Advance Deposit/Undo Apply Deposit No: ") + nomor +
                                 QStringLiteral(" Tamu Non Stay "));
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(" Undo Aplly Advance Deposit ... ")});
    }
}

} // namespace
