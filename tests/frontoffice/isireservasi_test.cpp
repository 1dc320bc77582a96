// The reservation entry window: its load, rules and pickers, and the Booking
// List's Add and Edit that open it.
#include "frontoffice/isireservasi.h"

#include "bookings.h"
#include "core/connection.h"
#include "core/docnumbers.h"
#include "core/loginstate.h"
#include "frontoffice/daftarreservasi.h"
#include "frontoffice/pilihkamar.h"
#include "frontoffice/registration.h"
#include "handoffs/daftarsegmen.h"
#include "handoffs/daftartravel.h"
#include "handoffs/isireservasi.h"
#include "handoffs/memberlist.h"
#include "handoffs/windows.h"
#include "handoffs/pilihkamar.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/grid.h"
#include "platform/listwindow.h"
#include "platform/queries.h"
#include "platform/windowregistry.h"
#include "records/dailycharges.h"
#include "setup/daftarsegmen.h"
#include "setup/daftartravel.h"
#include "setup/memberlist.h"
#include "setup/nationality.h"
#include "support/login.h"
#include "support/rows.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using bookings::booking;
using frontoffice::daftarReservasi;
using frontoffice::isireservasi;
using platform::windows;

namespace {

// Expected dates go through the platform's own short date format, so these tests do not fix how a
// date is written.
QString shortDate(int year, int month, int day)
{
    return platform::shortDateText(QDate(year, month, day));
}

// The tests drive the window through its own widgets, then read back the boxes, the collected
// messages and, where something is stored, the database. Messages pile up until a test clears
// them, so comparing the full list with one text also proves that the earlier steps said nothing.
class ReservationEntryTest : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first and the front office windows are registered after it. Tests
        // open and look up windows by name, so both must be done before a test body starts.
        HotelTest::SetUp();
        frontoffice::registerFrontOfficeWindows(windows());
    }
    void exec(const QString &sql, std::initializer_list<QVariant> values = {})
    {
        platform::execSql(db(), sql, values);
    }
    QString scalar(const QString &sql)
    {
        // Takes the first column of the first row. A query without rows and a stored null both
        // come back as an empty string, so a test cannot tell the two apart here.
        const platform::Rows rows = platform::queryRows(db(), sql);
        return rows.isEmpty() ? QString() : rows.value(0, 0).toString();
    }
    isireservasi *window() { return windows().find<isireservasi>(isireservasi::Name); }
    isireservasi *openNew() { return isireservasi::openForNew(); }
    // Adds one daily charge in the reserved state, with the reservation number in both number
    // fields. bill and paket are what the edit test varies to show which charges count towards the
    // window's total.
    void addDaily(const char *norsv, qint64 total, const char *bill, const char *paket)
    {
        records::DailyCharge l;
        l.notagihan = QString::fromLatin1(norsv);
        l.notamu = l.notagihan;
        l.NoBill = QString::fromLatin1(bill);
        l.dept = QStringLiteral("RM");
        // Both amounts get the same whole sum, so the tests do not show which of the two the
        // window adds up.
        l.jumlah = l.TOTAL = platform::Money::fromWhole(total);
        l.Status = records::DailyReserved;
        l.paket = QString::fromLatin1(paket);
        l.KodePak = records::NoPackageCode;
        records::addDailyCharge(db(), l);
    }
    // Keeps the combo's own order, so a comparison checks the order of the entries as well as
    // their names.
    static QStringList items(const QComboBox *combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
};

TEST_F(ReservationEntryTest, TheLoadProposesNumbersAndTodaysDatesAndTheAddOpenerSetsItsDefaults)
{
    core::CreateUserCounters(db(), QStringLiteral("07"));
    // A known counter makes the proposed number predictable: the window must show the one after
    // 41.
    exec(QStringLiteral("UPDATE hitung SET RV = 41 WHERE user_id = '07'"));
    isireservasi *w = openNew();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Add Reservation"));
    // The number is built from RV, month and year as 0324, the user's 07, and the counter plus one
    // padded to four digits: 41 gives 0042.
    EXPECT_EQ(w->TxtNomor->text(), QStringLiteral("RV0324070042"));
    EXPECT_EQ(w->txtRevSblm->text(), QStringLiteral("RV0324070042"));
    // Only the prefix is checked for the other three numbers, because the test sets no counter
    // value for them.
    EXPECT_TRUE(w->txtnomorci->text().startsWith(QStringLiteral("CI032407")));
    EXPECT_TRUE(w->txtnomort->text().startsWith(QStringLiteral("TG032407")));
    EXPECT_TRUE(w->txtnobill->text().startsWith(QStringLiteral("BL032407")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT RV FROM hitung WHERE user_id = '07'")), QStringLiteral("41"))
        << "a preview takes no number";
    EXPECT_EQ(w->Text1->text(), shortDate(2024, 3, 15));
    EXPECT_EQ(w->Text2->text(), shortDate(2024, 3, 15));
    // A new stay starts as one night: in on 15 March, out on the 16th. The picker must agree with
    // the box, since both show the check-out date.
    EXPECT_EQ(w->Text3->text(), shortDate(2024, 3, 16));
    EXPECT_EQ(w->DTPicker3->date(), QDate(2024, 3, 16));
    EXPECT_EQ(items(w->Combo1), (QStringList{"Walk In", "Open", "Confirmed", "Deposit", "Cancel"}));
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("Confirmed"));
    EXPECT_EQ(w->Combo2->currentText(), QStringLiteral("KTP"));
    EXPECT_EQ(w->Combo3->currentText(), QStringLiteral("LAKI-LAKI"));
    // This box does not follow the combo's default: it reads Walk In while the combo shows
    // Confirmed. On an edit it shows the stored status.
    EXPECT_EQ(w->Text26->text(), QStringLiteral("Walk In"));
    EXPECT_TRUE(messages.texts().isEmpty());

    // Start states.
    EXPECT_TRUE(w->Command1->isEnabled());
    // Save and Update take turns: a new reservation has Command1 enabled and Command3 hidden, and
    // an edit shows Command3 and disables Command1.
    EXPECT_TRUE(w->Command3->isHidden());
    // Nothing is stored yet, so check-in and the rest of this group start disabled. The edit test
    // shows CmdCI and Frame7 enabled once a stored row is loaded.
    for (QWidget *b : std::initializer_list<QWidget *>{w->CmdCI, w->cmdPayment, w->Command8, w->cmd_onindo,
                                                        w->CmdEguard, w->DLockCmd, w->EGuardY8Cmd, w->cmdXeeder,
                                                        w->Command10, w->Frame7})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(w->ComMember->isEnabled()) << "no member list yet";
    EXPECT_EQ(w->Text8->text(), QStringLiteral("-"));
    EXPECT_EQ(w->Text11->text(), QString());
    EXPECT_EQ(w->Text23->text(), QStringLiteral("IDN"));
    EXPECT_EQ(w->Text25->text(), QStringLiteral("INDONESIA"));
    EXPECT_EQ(w->Text27->text(), QStringLiteral("-"));
    EXPECT_EQ(w->Text28->text(), QStringLiteral("0"));
    // The three boxes are joined to check them in one go: one night, one room, and 2 in Text6.
    EXPECT_EQ(w->Text4->text() + w->Text5->text() + w->Text6->text(), QStringLiteral("112"));
}

// The combo refuses both ways round: Deposit cannot be picked by hand, and a reservation already
// on Deposit cannot be moved off it. Filling the window from a stored row must not trip either
// rule.
TEST_F(ReservationEntryTest, DepositIsReachedAndLeftOnlyThroughTheDepositEntry)
{
    isireservasi *w = openNew();
    w->Combo1->setCurrentText(QStringLiteral("Deposit"));
    EXPECT_EQ(messages.texts(), QStringList{" Silahkan isi jumlah deposit di menu Advance Deposit , untuk menganti "
                                            "ke status Deposit.."});
    // The refused choice falls back to Walk In, the first entry, and not to the Confirmed that was
    // showing before.
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("Walk In"));
    messages.clear();
    w->Combo1->setCurrentText(QStringLiteral("Cancel"));
    EXPECT_TRUE(messages.texts().isEmpty());

    records::Reservation r = booking("RVD", "Dina", 20, "Deposit");
    records::addReservation(db(), r);
    // The new form is still open here, so this also covers loading a Deposit row over a combo that
    // stood on Cancel.
    w = isireservasi::openForEdit(QStringLiteral("RVD"), false);
    EXPECT_TRUE(messages.texts().isEmpty()) << "opening a Deposit row says nothing";
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("Deposit"));
    w->Combo1->setCurrentText(QStringLiteral("Confirmed"));
    EXPECT_EQ(messages.texts(), QStringList{" Silahkan hapus deposit dahulu di Menu Advance Deposit, untuk mengganti "
                                            "ke status bukan Deposit..."});
    // Leaving Deposit is undone by putting Deposit back, unlike the refusal above, which ends on
    // Walk In.
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("Deposit"));
}

// The check-in picker, the check-out picker and the nights box all change the same stay. After
// each change the three must agree, with check-out at least one day after check-in.
TEST_F(ReservationEntryTest, TheDatesKeepCheckOutAfterCheckInAndCountTheNights)
{
    isireservasi *w = openNew();
    // Check-out stood at 16 March, still later than the 10th, yet it moves to the 11th: a new
    // check-in date resets the stay to one night.
    w->DTPicker2->setDate(QDate(2024, 3, 10));
    EXPECT_EQ(w->Text2->text(), shortDate(2024, 3, 10));
    EXPECT_EQ(w->Text3->text(), shortDate(2024, 3, 11));

    // Check-out on the check-in day would be a stay of no nights. It is refused with a message,
    // and both box and picker go back to the 11th.
    w->DTPicker3->setDate(QDate(2024, 3, 10));
    EXPECT_EQ(messages.texts(), QStringList{" Tanggal yang di pilih salah"});
    EXPECT_EQ(w->Text3->text(), shortDate(2024, 3, 11));
    EXPECT_EQ(w->DTPicker3->date(), QDate(2024, 3, 11));
    EXPECT_EQ(w->Text4->text(), QStringLiteral("1"));

    w->DTPicker3->setDate(QDate(2024, 3, 14));
    EXPECT_EQ(w->Text3->text(), shortDate(2024, 3, 14));
    // Nights are the difference between the dates: the 14th less the 10th is 4.
    EXPECT_EQ(w->Text4->text(), QStringLiteral("4"));

    // The four nights are not carried along: check-out becomes the 21st, not the 24th.
    w->DTPicker2->setDate(QDate(2024, 3, 20));
    EXPECT_EQ(w->Text3->text(), shortDate(2024, 3, 21));
    EXPECT_EQ(w->Text4->text(), QStringLiteral("1"));

    w->DTPicker2->setDate(QDate(2024, 3, 10));
    w->Text4->setText(QStringLiteral("3"));
    // Return in the nights box works the other way round and moves check-out: the 10th plus 3
    // nights is the 13th.
    QTest::keyClick(w->Text4, Qt::Key_Return);
    EXPECT_EQ(w->Text3->text(), shortDate(2024, 3, 13));
    EXPECT_EQ(w->DTPicker3->date(), QDate(2024, 3, 13));
    EXPECT_EQ(w->Text4->text(), QStringLiteral("3"));

    // No stay of a night: the dates stand.
    messages.clear();
    // Zero, the dash that the key filter lets through, and an empty box are the inputs that give
    // no night to count.
    for (const char *nights : {"0", "-", ""}) {
        w->Text4->setText(QString::fromLatin1(nights));
        w->nightsEntered();
        EXPECT_EQ(w->Text3->text(), shortDate(2024, 3, 13)) << nights;
    }
    // One message for each of the three inputs, which is why the list was cleared before the loop.
    EXPECT_EQ(messages.texts().size(), 3);

    // The reservation date and the birth date only copy into their boxes. They are set last, after
    // the checks on the stay.
    w->DTPicker1->setDate(QDate(2024, 3, 2));
    EXPECT_EQ(w->Text1->text(), shortDate(2024, 3, 2));
    w->DTPicker4->setDate(QDate(1990, 7, 1));
    EXPECT_EQ(w->Text18->text(), shortDate(1990, 7, 1));
}

// The filters work on key presses, so the test types into the boxes. Other tests use setText,
// which sends no key events.
TEST_F(ReservationEntryTest, TheKeyFiltersDropWhatTheirBoxesDoNotTake)
{
    isireservasi *w = openNew();
    const struct {
        QLineEdit *box;
        // typed is sent key by key and kept is what must remain. The letter is dropped by all
        // three boxes, while the dash stays in Text4 and Text6 but not in Text5: "3a-" leaves "3".
        const char *typed, *kept;
    } cases[] = {{w->Text4, "2a-", "2-"}, {w->Text5, "3a-", "3"}, {w->Text6, "4a-", "4-"}};
    for (const auto &c : cases) {
        c.box->clear();
        QTest::keyClicks(c.box, QString::fromLatin1(c.typed));
        EXPECT_EQ(c.box->text(), QString::fromLatin1(c.kept)) << c.box->objectName().toStdString();
    }
}

// Each picker is opened from its button, shows its choose button because it was opened that way,
// and hands its answer back to the reservation window. The single message checked near the end
// also shows that the first three pickers said nothing.
TEST_F(ReservationEntryTest, ThePartnerSegmentAndRoomPickersFillTheirBoxes)
{
    useSampleHotel();
    // The three setup windows are not part of the front office registration, so the test adds them
    // itself before the reservation window opens.
    windows().add<setup::daftartravel>(platform::Placement::OnTop);
    windows().add<setup::daftarsegmen>(platform::Placement::OnTop);
    windows().add<setup::nationality>(platform::Placement::OnTop);
    isireservasi *w = openNew();

    w->Command4->click();
    auto *partners = windows().find<setup::daftartravel>(setup::daftartravel::Name);
    ASSERT_NE(partners, nullptr);
    EXPECT_TRUE(partners->Command5->isVisible());
    // The search for "tour" brings the partner TRV01 to the selection, and Command5 then hands it
    // over.
    partners->Text1->setText(QStringLiteral("tour"));
    partners->Command6->click();
    partners->Command5->click();
    EXPECT_EQ(w->Text7->text(), QStringLiteral("TRV01"));
    EXPECT_EQ(w->Text11->text(), QStringLiteral("PT NUSANTARA TOUR & TRAVEL"));
    // After the choice the cursor moves on to the guest name, so entry can continue. The segment
    // picker moves it to Text13 in the same way.
    EXPECT_EQ(w->focusWidget(), w->Text8);

    w->Command5->click();
    auto *segments = windows().find<setup::daftarsegmen>(setup::daftarsegmen::Name);
    ASSERT_NE(segments, nullptr);
    ASSERT_TRUE(segments->Command7->isVisible());
    // The code is read from the list before choosing, so the check does not depend on which
    // segment the sample data lists first.
    const QString first = segments->selected("kode").toString();
    segments->Command7->click();
    EXPECT_EQ(w->Text24->text(), first);
    EXPECT_EQ(w->focusWidget(), w->Text13);

    ASSERT_TRUE(w->Command7->isEnabled());
    w->Command7->click();
    auto *countries = windows().find<setup::nationality>(setup::nationality::Name);
    ASSERT_NE(countries, nullptr);
    ASSERT_TRUE(countries->Command6->isVisible());
    countries->FlexGrid->goToRow(1);
    // The row is made current and the click signal is sent by hand, in place of a mouse click on
    // the grid.
    emit countries->FlexGrid->rowClicked(1);
    const QString code = countries->selected("KODE3").toString();
    const QString name = countries->selected("nama").toString();
    ASSERT_FALSE(code.isEmpty());
    countries->Command6->click();
    EXPECT_EQ(w->Text23->text(), code);
    EXPECT_EQ(w->Text25->text(), name);

    // More than one room: no picker.
    w->Text5->setText(QStringLiteral("2"));
    // A room is chosen before the button is pressed, so the dash expected below shows that the
    // refusal leaves no room in the box when two rooms are booked.
    bookings::chooseRoom(w, QStringLiteral("101"));
    w->Command9->click();
    EXPECT_EQ(messages.texts(),
              QStringList{" Kamar yang dipesan lebih dari 1 kamar, silahkan lewati proses ini.  "});
    EXPECT_EQ(w->Text27->text(), QStringLiteral("-"));
    EXPECT_FALSE(windows().isOpen(frontoffice::pilihkamar::Name));

    // Back at one room, the same button opens the picker.
    w->Text5->setText(QStringLiteral("1"));
    w->Command9->click();
    auto *rooms = windows().find<frontoffice::pilihkamar>(frontoffice::pilihkamar::Name);
    ASSERT_NE(rooms, nullptr);
    EXPECT_TRUE(rooms->CmdPlhResv->isVisible());
    // A new reservation only takes the room into its box.
    windows().deliver(isireservasi::Name,
                      handoffs::pilihkamarChosen{QStringLiteral("102"), QStringLiteral("K102"), w->txtRevSblm->text()});
    EXPECT_EQ(w->Text27->text(), QStringLiteral("102"));
}

// Covers three stages on one window: filling it from a stored row, storing a room picked during
// the edit, and loading a second row over the first.
TEST_F(ReservationEntryTest, EditFillsTheStoredRowAndItsDailyTotal)
{
    records::Reservation r = booking("RVA", "Ani", 10, "Confirmed", 3);
    r.Tanggal_CO = QDate(2024, 3, 14);
    // lama agrees with the dates, the 10th to the 14th, so the nights box reads 4 whether it is
    // filled from the row or counted.
    r.lama = 4;
    r.alamat = QStringLiteral("Jl. Mawar 1");
    r.identitas = QStringLiteral("PASSPORT");
    r.kelamin = QStringLiteral("PEREMPUAN");
    r.idtravel = QStringLiteral("TRV01");
    r.namatravel = QStringLiteral("PT NUSANTARA TOUR & TRAVEL");
    r.nokamar = QStringLiteral("101");
    r.Grup = QStringLiteral("G1");
    r.segmen = QStringLiteral("FIT");
    r.warga = QStringLiteral("SGP");
    r.nationality = QStringLiteral("SINGAPORE");
    r.tgllahir = QDate(1990, 7, 1);
    records::addReservation(db(), r);
    // Of these four charges the first two count: 500,000 plus 300,000 is the 800,000.00 expected
    // below. The two with bill PACK and paket RT2 are left out, otherwise the total would read
    // 1,090,000.00.
    addDaily("RVA", 500000, "RT1", "-");
    addDaily("RVA", 300000, "RT2", "PACK");
    addDaily("RVA", 200000, "PACK", "RT2");
    addDaily("RVA", 90000, "PACK", "RT2");
    records::addReservation(db(), booking("RVB", "Budi", 12));
    // Gives the row an old key number, so the later check for K102 proves that the key changed
    // together with the room.
    exec(QStringLiteral("UPDATE reservasi SET nokey = 'K101' WHERE norsv = 'RVA'"));

    isireservasi *w = isireservasi::openForEdit(QStringLiteral("RVA"), false);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(w->Text28->text(), QStringLiteral("800,000.00"));
    EXPECT_EQ(w->TxtNomor->text(), QStringLiteral("RVA"));
    EXPECT_EQ(w->txtRevSblm->text(), QStringLiteral("RVA"));
    EXPECT_EQ(w->Text8->text(), QStringLiteral("Ani"));
    EXPECT_EQ(w->Text9->text(), QStringLiteral("Jl. Mawar 1"));
    EXPECT_EQ(w->Combo2->currentText(), QStringLiteral("PASSPORT"));
    EXPECT_EQ(w->Combo3->currentText(), QStringLiteral("PEREMPUAN"));
    EXPECT_EQ(w->Text2->text(), shortDate(2024, 3, 10));
    EXPECT_EQ(w->Text3->text(), shortDate(2024, 3, 14));
    EXPECT_EQ(w->DTPicker3->date(), QDate(2024, 3, 14));
    EXPECT_EQ(w->Text4->text(), QStringLiteral("4"));
    EXPECT_EQ(w->Text6->text(), QStringLiteral("3"));
    EXPECT_EQ(w->Text26->text(), QStringLiteral("Confirmed"));
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("Confirmed"));
    EXPECT_EQ(w->Text7->text(), QStringLiteral("TRV01"));
    EXPECT_EQ(w->Text27->text(), QStringLiteral("101"));
    EXPECT_EQ(w->Text15->text(), QStringLiteral("G1"));
    EXPECT_EQ(w->Text18->text(), shortDate(1990, 7, 1));
    // Nationality code, segment and country name joined: SGP, FIT and SINGAPORE.
    EXPECT_EQ(w->Text23->text() + w->Text24->text() + w->Text25->text(), QStringLiteral("SGPFITSINGAPORE"));
    EXPECT_EQ(w->Text5->text(), QStringLiteral("1"));
    // The number of rooms and the reservation date are fixed once the reservation is stored.
    EXPECT_TRUE(w->Text5->isReadOnly());
    EXPECT_TRUE(w->Text1->isReadOnly());
    EXPECT_TRUE(w->CmdCI->isEnabled());
    EXPECT_TRUE(w->Command3->isVisible());
    EXPECT_TRUE(w->Command3->isEnabled());
    EXPECT_TRUE(w->Frame7->isEnabled());
    EXPECT_FALSE(w->Command1->isEnabled());

    // The room picker's answer is stored at once while Update shows, with
    // the room's key number as kamar holds it.
    testsupport::insertRoom(db(), {.nomor = "102", .tipe = "DLX", .lokasi = "L1", .Status = "VC", .nokey = "K102",
                                   .block = ""});
    // The answer carries the reservation number as its third value. Here it names the row on
    // screen, and the room goes straight to the table without a press of Update.
    windows().deliver(isireservasi::Name,
                      handoffs::pilihkamarChosen{QStringLiteral("102"), QStringLiteral("K102"), QStringLiteral("RVA")});
    EXPECT_EQ(w->Text27->text(), QStringLiteral("102"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT nokamar || '/' || nokey FROM reservasi WHERE norsv = 'RVA'")),
              QStringLiteral("102/K102"));
    // The other reservation keeps its dash, so the update is limited to the one number.
    EXPECT_EQ(scalar(QStringLiteral("SELECT nokamar FROM reservasi WHERE norsv = 'RVB'")), QStringLiteral("-"));

    // Edit of another row without closing: nothing of the first one stays.
    w = isireservasi::openForEdit(QStringLiteral("RVB"), false);
    // An edit without charges shows a formatted 0.00, while a new reservation starts with a plain
    // 0.
    EXPECT_EQ(w->Text28->text(), QStringLiteral("0.00"));
    EXPECT_EQ(w->Text8->text(), QStringLiteral("Budi"));
    EXPECT_EQ(w->Text9->text(), QStringLiteral("-"));
    EXPECT_EQ(w->Text7->text(), QStringLiteral("-"));
    EXPECT_EQ(w->Text27->text(), QStringLiteral("-"));
    // The second row has no identity kind stored, so the combo must go blank and not keep PASSPORT
    // from the first.
    EXPECT_EQ(w->Combo2->currentText(), QString());
    EXPECT_EQ(w->Text23->text(), QStringLiteral("-"));
}

// Deleted, blocked and checked-in reservations are still filled in so they can be read, but Update
// stays disabled.
TEST_F(ReservationEntryTest, ALockedRowIsRefusedButShownAndACheckedInOneOffersNoCheckIn)
{
    records::addReservation(db(), booking("DEL", "Deleted guest", 12, "Deleted"));
    records::addReservation(db(), booking("BLK", "Blocked guest", 12, "Block"));
    // The last argument marks the guest as checked in. The status is still Confirmed, so it is
    // this flag that locks the row.
    records::addReservation(db(), booking("CIN", "In house", 12, "Confirmed", 1, "Y"));
    const struct {
        const char *norsv;
        bool checkIn;
    } cases[] = {{"DEL", true}, {"BLK", true}, {"CIN", false}};
    for (const auto &c : cases) {
        messages.clear();
        isireservasi *w = isireservasi::openForEdit(QString::fromLatin1(c.norsv), false);
        EXPECT_EQ(messages.texts(), QStringList{" Maaf, Tidak bisa di edit "}) << c.norsv;
        EXPECT_EQ(w->TxtNomor->text(), QString::fromLatin1(c.norsv));
        EXPECT_NE(w->Text8->text(), QStringLiteral("-")) << "filled all the same";
        EXPECT_TRUE(w->Command3->isVisible());
        EXPECT_FALSE(w->Command3->isEnabled());
        // Only the checked-in row loses the check-in button here; the deleted and blocked ones
        // keep it enabled.
        EXPECT_EQ(w->CmdCI->isEnabled(), c.checkIn) << c.norsv;
        if (c.checkIn) {
            // Deleted and Block are not among the combo's five entries, so nothing can be selected
            // for them.
            EXPECT_EQ(w->Combo1->currentIndex(), -1) << c.norsv << ": no status to choose";
        }
    }
    // A row gone since the list showed it: nothing to update.
    messages.clear();
    // Unlike a locked row, a missing one gives no message. Update shows but stays disabled, as
    // there is no row to write to.
    isireservasi *w = isireservasi::openForEdit(QStringLiteral("GONE"), false);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_TRUE(w->Command3->isVisible());
    EXPECT_FALSE(w->Command3->isEnabled());
}

// Other windows open an edit by showing this one with a hand-off that holds only the number. The
// result must match openForEdit, for a locked row and for an ordinary one.
TEST_F(ReservationEntryTest, TheEditHandOffOpensTheReservationAsTheBookingListsEditDoes)
{
    records::addReservation(db(), booking("DEL", "Deleted guest", 12, "Deleted"));
    records::addReservation(db(), booking("RVA", "Ani", 14));
    // As the density chart opens it: closed first, then handed the number.
    windows().close(handoffs::windows::isireservasi);
    windows().show(handoffs::windows::isireservasi, handoffs::isireservasiEdit{QStringLiteral("DEL")});
    auto *w = windows().find<isireservasi>(isireservasi::Name);
    ASSERT_TRUE(w);
    EXPECT_EQ(messages.texts(), QStringList{" Maaf, Tidak bisa di edit "});
    EXPECT_EQ(w->Text8->text(), QStringLiteral("Deleted guest"));
    EXPECT_TRUE(w->Command3->isVisible());
    EXPECT_FALSE(w->Command3->isEnabled());

    messages.clear();
    windows().close(handoffs::windows::isireservasi);
    windows().show(handoffs::windows::isireservasi, handoffs::isireservasiEdit{QStringLiteral("RVA")});
    // The window was closed and shown again, so it is looked up anew instead of using the earlier
    // pointer.
    w = windows().find<isireservasi>(isireservasi::Name);
    ASSERT_TRUE(w);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(w->txtRevSblm->text(), QStringLiteral("RVA"));
    EXPECT_EQ(w->Text8->text(), QStringLiteral("Ani"));
    EXPECT_TRUE(w->Command3->isEnabled());
    EXPECT_FALSE(w->Command1->isEnabled());
    EXPECT_TRUE(w->Text5->isReadOnly());
}

// Runs the list twice: first with the rights the test starts with, then as a clerk without the
// rights to add and edit.
TEST_F(ReservationEntryTest, TheBookingListOpensItWithinTheUsersRights)
{
    records::addReservation(db(), booking("RVA", "Ani", 14));
    records::addReservation(db(), booking("RVB", "Budi", 16));
    windows().show(daftarReservasi::Name);
    auto *list = windows().find<daftarReservasi>(daftarReservasi::Name);
    ASSERT_NE(list, nullptr);

    // The list shows Ani, arriving on the 14th, before Budi on the 16th, so row 0 is RVA and row 1
    // is RVB.
    list->FlexGrid1->goToRow(0);
    emit list->FlexGrid1->rowDoubleClicked(0);
    isireservasi *w = window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Text8->text(), QStringLiteral("Ani"));
    EXPECT_TRUE(w->Command3->isEnabled());

    // Add is pressed while the edit window is still open. The guest name must return to the dash
    // and Update must hide, so nothing of Ani's row is saved as a new reservation.
    list->command1->click();
    w = window();
    EXPECT_TRUE(w->Command3->isHidden());
    EXPECT_EQ(w->Text8->text(), QStringLiteral("-"));
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral("Confirmed"));
    windows().close(isireservasi::Name);
    windows().close(daftarReservasi::Name);

    // Without the edit right: read only, no message; without the add right: refused.
    QString flag(core::LoginState::RightCount, QLatin1Char('1'));
    // Rights are numbered from 1 and the string from 0, so rights 9 and 8 sit at positions 8 and
    // 7. All the others stay granted.
    flag[9 - 1] = QLatin1Char('0');
    flag[8 - 1] = QLatin1Char('0');
    testsupport::logIn(QStringLiteral("Clerk"), QStringLiteral("07"), flag);
    // The list was closed before the new login, so it opens again under the clerk's rights.
    windows().show(daftarReservasi::Name);
    list = windows().find<daftarReservasi>(daftarReservasi::Name);
    list->FlexGrid1->goToRow(1);
    emit list->FlexGrid1->rowDoubleClicked(1);
    w = window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(w->Text8->text(), QStringLiteral("Budi"));
    EXPECT_TRUE(w->Command3->isVisible());
    // The same disabled Update as for a locked row, but without its message.
    EXPECT_FALSE(w->Command3->isEnabled());
    // Closed first, so that the last check proves the refused Add opened nothing.
    windows().close(isireservasi::Name);

    list->addReservation();
    EXPECT_EQ(messages.texts(), QStringList{" Keterbatasan Hak Akses, tidak bisa dilanjutkan ... "});
    EXPECT_FALSE(windows().isOpen(isireservasi::Name));
}

} // namespace

// Covers when the member button is usable, how a chosen member fills the guest boxes, and what
// happens when the member has no birth date or identity kind.
TEST_F(ReservationEntryTest, TheMemberListFillsTheGuestBoxesAndJoinsOnlyWhenRegistered)
{
    useSampleHotel();
    isireservasi *w = openNew();
    EXPECT_FALSE(w->ComMember->isEnabled());
    // The button is set when the window loads, so the window is closed and opened again after the
    // member list is registered.
    windows().close(isireservasi::Name);
    windows().add<setup::MemberList>(platform::Placement::OnTop);
    w = openNew();
    ASSERT_TRUE(w->ComMember->isEnabled());
    w->ComMember->click();
    EXPECT_TRUE(windows().isOpen(setup::MemberList::Name));

    // A purpose typed earlier must be replaced: the member's data brings none, and the box ends on
    // "Bisnis / Wisata".
    w->Text22->setText(QStringLiteral("Meeting"));
    handoffs::MemberListChosen m;
    m.nomor = QStringLiteral("M-07");
    m.nama = QStringLiteral("Dewi O'Hara");
    m.alamat = QStringLiteral("Jl. Merdeka 5");
    m.kota = QStringLiteral("Bandung");
    // Identity and sex arrive as positions in the combos, not as text: 2 selects PASSPORT and 1
    // selects PEREMPUAN.
    m.identitas = 2;
    m.noid = QStringLiteral("A1234567");
    m.telp = QStringLiteral("0812");
    m.email = QStringLiteral("dewi@example.com");
    m.tmplahir = QStringLiteral("Bogor");
    // The birth date arrives as short date text. It goes into the box, and the date picker has to
    // read it back to 15 March 1980.
    m.tgllahir = shortDate(1980, 3, 15);
    m.kelamin = 1;
    m.agama = QStringLiteral("Islam");
    m.kerja = QStringLiteral("Dosen");
    m.warga = QStringLiteral("IDN");
    m.segmen = QStringLiteral("FIT");
    m.nationality = QStringLiteral("INDONESIA");
    windows().deliver(isireservasi::Name, m);

    // Pairs each box with its expected text, so a failure names the box that was filled wrongly.
    const std::pair<QLineEdit *, const char *> boxes[] = {
        {w->Text12, "M-07"},          {w->Text8, "Dewi O'Hara"},        {w->Text9, "Jl. Merdeka 5"},
        {w->Text10, "Bandung"},       {w->Text14, "A1234567"},          {w->Text13, "0812"},
        {w->Text17, "dewi@example.com"}, {w->Text19, "Bogor"},          {w->Text20, "Islam"},
        {w->Text21, "Dosen"},         {w->Text23, "IDN"},               {w->Text24, "FIT"},
        {w->Text25, "INDONESIA"},     {w->Text22, "Bisnis / Wisata"},
    };
    for (const auto &[box, text] : boxes)
        EXPECT_EQ(box->text(), QString::fromUtf8(text)) << box->objectName().toStdString();
    EXPECT_EQ(w->Text18->text(), shortDate(1980, 3, 15));
    EXPECT_EQ(w->DTPicker4->date(), QDate(1980, 3, 15));
    EXPECT_EQ(w->Combo2->currentText(), QStringLiteral("PASSPORT"));
    EXPECT_EQ(w->Combo3->currentText(), QStringLiteral("PEREMPUAN"));

    // No birth date and no identity kind: the boxes say so, the picker keeps its date.
    m.tgllahir = QStringLiteral("-");
    // -1 stands for no identity kind and clears the combo, which had PASSPORT from the first
    // delivery.
    m.identitas = -1;
    windows().deliver(isireservasi::Name, m);
    EXPECT_EQ(w->Text18->text(), QStringLiteral("-"));
    // A dash is not a date the picker could show, so it keeps 1980 from the first delivery while
    // the box reads a dash.
    EXPECT_EQ(w->DTPicker4->date(), QDate(1980, 3, 15));
    EXPECT_EQ(w->Combo2->currentIndex(), -1);
}
