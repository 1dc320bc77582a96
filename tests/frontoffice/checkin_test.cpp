// Check-in of a reservation from the entry window and from the Booking List:
// the refusals, the postings in one transaction and the window's follow-up.
#include "frontoffice/checkin.h"

#include "bookings.h"
#include "cashier/depositapply.h"
#include "cashier/isideposito.h"
#include "cashier/tagihan.h"
#include "cashier/tagihanrutin.h"
#include "core/docnumbers.h"
#include "core/loginstate.h"
#include "frontoffice/daftarreservasi.h"
#include "frontoffice/isireservasi.h"
#include "frontoffice/registration.h"
#include "handoffs/dldlock.h"
#include "handoffs/dleguard.h"
#include "handoffs/dlguardy8.h"
#include "handoffs/dlonindo.h"
#include "keycardstandin.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/grid.h"
#include "platform/queries.h"
#include "platform/windowregistry.h"
#include "handoffs/isireservasi.h"
#include "handoffs/pilihkamar.h"
#include "platform/dates.h"
#include "records/dailycharges.h"
#include "records/deposits.h"
#include "support/examplerooms.h"
#include "support/gridcells.h"
#include "support/rows.h"
#include "support/workstation.h"
#include "support/windows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <memory>
#include <utility>

using bookings::booking;
using frontoffice::daftarReservasi;
using frontoffice::isireservasi;
using platform::windows;

namespace {

// Prepares reservation RV1 in room 101 with known counters, so that a test can press a check-in
// button or call the check-in directly and compare the stored stay, bill, room and deposit rows
// with exact texts. Message boxes are answered from a queue that the test fills before the click,
// and state() tells whether a refused check-in left things as they were.
class CheckInTest : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        frontoffice::registerFrontOfficeWindows(windows());
        // A row of '1' characters, one for each right, grants them all; the refusal test swaps in
        // zeros.
        core::LoginState::instance().setFlag(QString(core::LoginState::RightCount, QLatin1Char('1')));
        core::CreateUserCounters(db(), QStringLiteral("07"));
        // With the counters at 41 the next numbers end in 0042, after the user number 07:
        // CI0324070042 for the stay, TG0324070042 for its account and BL0324070042 for a bill.
        exec(QStringLiteral("UPDATE hitung SET ci = 41, tg = 41, bl = 41 WHERE user_id = '07'"));
        rooms::addExampleRooms(db());
        // The posting code's totals start at zero, so what they hold after a check-in is the
        // deposit posted by it.
        exec(QStringLiteral("UPDATE pos SET today = 0, mtd = 0, ytd = 0 WHERE kode = 'ADPS'"));
        records::Reservation r = booking("RV1", "Budi", 15);
        r.nokamar = QStringLiteral("101");
        r.nokey = QStringLiteral("K101");
        // Filled so the first test can show that this field isn't carried over: the stay created
        // from RV1 has NULL in kerja.
        r.kerja = QStringLiteral("Guru");
        records::addReservation(db(), r);
        // The room is blocked for the reservation, as the Booking List leaves it.
        exec(QStringLiteral("UPDATE kamar SET block = 'RV1' WHERE nomor = '101'"));
    }
    void TearDown() override
    {
        // LoginState is one object shared by the tests in the process, so rights and settings
        // changed here would otherwise reach the next test.
        core::LoginState::instance().setFlag(QString());
        core::LoginState::instance().setKeyCardsInUse(false);
        core::LoginState::instance().setRefuseDirtyRoomsAtCheckIn(false);
        HotelTest::TearDown();
    }
    void exec(const QString &sql, std::initializer_list<QVariant> values = {})
    {
        platform::execSql(db(), sql, values);
    }
    QString scalar(const QString &sql)
    {
        const platform::Rows rows = platform::queryRows(db(), sql);
        return rows.isEmpty() ? QString() : rows.value(0, 0).toString();
    }
    void addDaily(const char *bill, qint64 raw, const char *paket)
    {
        // A line of a reservation carries the reservation number as both guest and account number.
        // The check-in replaces the two with the new stay's numbers and sets the status to CI,
        // which is how tests tell moved lines from waiting ones.
        records::DailyCharge l;
        l.notagihan = l.notamu = QStringLiteral("RV1");
        l.NoBill = QString::fromLatin1(bill);
        l.dept = QStringLiteral("RM");
        l.jumlah = l.TOTAL = platform::Money::fromRaw(raw);
        l.Status = records::DailyReserved;
        l.paket = QString::fromLatin1(paket);
        l.KodePak = records::NoPackageCode;
        records::addDailyCharge(db(), l);
    }
    void addDeposit(const char *nomor, qint64 raw, const char *applied = "N")
    {
        exec(QStringLiteral("INSERT INTO deposito (nomor, dp, noreservasi, Applied) VALUES (?, ?, 'RV1', ?)"),
             {QString::fromLatin1(nomor), raw, QString::fromLatin1(applied)});
    }
    QString counters() { return scalar(QStringLiteral("SELECT ci || '/' || tg || '/' || bl FROM hitung")); }
    // Everything a refused check-in must leave as it was.
    QString state()
    {
        // Packs the counts of stays and bills, the room's status, RV1's flag, the number of charge
        // lines moved to a stay and the three counters into one text. Taken before and after a
        // refused check-in, the two must be equal.
        return scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM tamu) || '/' || (SELECT COUNT(*) FROM tagihan) "
                                     "|| '/' || (SELECT Status FROM kamar WHERE nomor = '101') || '/' || "
                                     "(SELECT Status_CI FROM reservasi WHERE norsv = 'RV1') || '/' || "
                                     "(SELECT COUNT(*) FROM tagihanharian WHERE status = 'CI') || '/' || "
                                     "(SELECT ci || tg || bl FROM hitung)"));
    }
    isireservasi *editWindow() { return isireservasi::openForEdit(QStringLiteral("RV1"), false); }
};

constexpr qint64 Rp = 10000; // raw units of one rupiah

TEST_F(CheckInTest, TheWindowsCheckInPostsTheStayChargesDepositAndRoomInOneGo)
{
    // The daily rate of the stay comes to 500,000 + 300,000 = 800,000, stored as 8000000000 raw.
    // The two PACK lines belong to RT2 and are left out of that sum, yet they move to the stay
    // with the others, hence four lines below.
    addDaily("RT1", 500000 * Rp, "");
    addDaily("RT2", 300000 * Rp, "PACK");
    addDaily("PACK", 200000 * Rp, "RT2");
    addDaily("PACK", 90000 * Rp, "RT2");
    // Two deposits are open for RV1, but one check-in credits one of them: AV2, the later entry.
    // The stay's total is therefore -1,500,000 and AV1 stays unapplied.
    addDeposit("AV1", 1000000 * Rp);
    addDeposit("AV2", 1500000 * Rp);
    isireservasi *w = editWindow();
    messages.answerYes();
    w->CmdCI->click();
    // One answer is enough, as the room is clean and charges exist; the other three texts are
    // notices. The deposit's notices come after the question because they are shown once the
    // posting is stored.
    EXPECT_EQ(messages.texts(),
              (QStringList{"Check in kamar101?",
                           " Reservasi ini terdapat ADVANCE DEPOSIT yang langsung akan dimasukkan sebagai pengurang "
                           "tagihan tamu...",
                           " Apply Advance Deposit Sukses ... ", "Check In Berhasil"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT notamu || '/' || notagihan || '/' || status || '/' || harian || '/' || "
                                    "totaltagihan || '/' || tagihke || '/' || tagihkekam || '/' || tagihtamu || '/' "
                                    "|| IFNULL(kerja, 'none') FROM tamu")),
              QStringLiteral("CI0324070042/TG0324070042/CI/8000000000/-15000000000/TG0324070042/101/CI0324070042/"
                             "none"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tagihanharian WHERE status = 'CI' AND "
                                    "notamu = 'CI0324070042' AND notagihan = 'TG0324070042'")),
              QStringLiteral("4"));
    // The credit is posted as a negative bill line without tax or service, in the name of the
    // logged-in user 07, and the same amount goes into the posting code's day, month and year
    // totals.
    EXPECT_EQ(scalar(QStringLiteral("SELECT nobill || '/' || dept || '/' || keterangan || '/' || jumlah || '/' || "
                                    "TOTAL || '/' || saldo || '/' || tax || '/' || service || '/' || cetak || Import "
                                    "|| eod || co || '/' || kasir FROM tagihan")),
              QStringLiteral("BL0324070042/ADPS/101 ADVANCE DEPOSIT/-15000000000/-15000000000/-15000000000/0/0/NNNN/07"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT today || '/' || mtd || '/' || ytd FROM pos WHERE kode = 'ADPS'")),
              QStringLiteral("-15000000000/-15000000000/-15000000000"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(nomor || Applied, ',') FROM deposito")),
              QStringLiteral("AV1N,AV2Y"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT keterangan FROM LogActivity_temp WHERE submodul = 'Advance Deposit'")),
              QStringLiteral("Apply Deposit No: AV2 Ke : TG0324070042"));
    // The room turns occupied and loses its block in the same step; a block left behind would
    // still tie the room to RV1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status || '/' || block FROM kamar WHERE nomor = '101'")),
              QStringLiteral("OC/"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Status_CI FROM reservasi")), QStringLiteral("Y"));
    EXPECT_EQ(counters(), QStringLiteral("42/42/42"));
    // The first two boxes keep the numbers of the stay just made, while the bill box already
    // proposes the next one, 43, since the deposit used up 42.
    EXPECT_EQ(w->txtNoCISBblmnya->text(), QStringLiteral("CI0324070042"));
    EXPECT_EQ(w->txtNotagSBblmnya->text(), QStringLiteral("TG0324070042"));
    EXPECT_EQ(w->txtnobill->text(), QStringLiteral("BL0324070043"));
    EXPECT_FALSE(w->CmdCI->isEnabled());
    // Checked in, the reservation is no longer edited here.
    EXPECT_FALSE(w->Command3->isEnabled());
    EXPECT_FALSE(w->Command9->isEnabled());
    messages.clear();
    // Answers the window as if a room picker had still been open during the check-in. The disabled
    // buttons don't cover that path, so the window has to refuse the answer itself and leave room
    // 101 stored.
    windows().deliver(isireservasi::Name,
                      handoffs::pilihkamarChosen{QStringLiteral("205"), QStringLiteral("K205"), QStringLiteral("RV1")});
    EXPECT_EQ(messages.texts(), QStringList{" Maaf, Tidak bisa di edit "});
    EXPECT_EQ(scalar(QStringLiteral("SELECT nokamar FROM reservasi")), QStringLiteral("101"));

    // The list's check-in of the same reservation is refused.
    auto *list = testsupport::open<daftarReservasi>();
    ASSERT_EQ(list->FlexGrid1->rowCount(), 1);
    list->FlexGrid1->setCurrentCell(0, 1);
    messages.clear();
    // The list goes by the reservation's stored flag, so a check-in done in the other window is
    // noticed and no second stay is written.
    list->Command3->click();
    EXPECT_EQ(messages.texts(), QStringList{"Tamu sudah Check In "});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tamu")), QStringLiteral("1"));
}

// The deposit is told of only once credited: a check-in refused at its save
// (another desk took the room while the clerk was asked) says nothing of it.
TEST_F(CheckInTest, ACheckInRefusedAtItsSaveSaysNothingOfTheDeposit)
{
    addDaily("RT1", 500000 * Rp, "");
    addDeposit("AV1", 1000000 * Rp);
    isireservasi *w = editWindow();
    const QString before = state();
    const QString status = scalar(QStringLiteral("SELECT Status FROM kamar WHERE nomor = '101'"));
    bool taken = false;
    messages.whileShown = [&](const platform::MessageRequest &) {
        // The box handler runs for every box shown, so exchange lets the room be taken at the
        // first one, the question, and not again at the refusal.
        if (!std::exchange(taken, true))
            exec(QStringLiteral("UPDATE kamar SET Status = 'OC' WHERE nomor = '101'"));
    };
    messages.answerYes();
    w->CmdCI->click();
    // Two boxes: the question and the refusal. A deposit notice would have been a third.
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_EQ(messages.texts().first(), QStringLiteral("Check in kamar101?"));
    for (const QString &text : messages.texts())
        EXPECT_FALSE(text.contains(QStringLiteral("DEPOSIT"), Qt::CaseInsensitive)) << text.toStdString();
    // The handler refers to local variables of this test, so it must be gone before they are. The
    // room's status is then put back, because the other desk's change would otherwise make state()
    // differ.
    messages.whileShown = nullptr;
    exec(QStringLiteral("UPDATE kamar SET Status = ? WHERE nomor = '101'"), {status});
    EXPECT_EQ(state(), before);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Applied FROM deposito")), QStringLiteral("N"));
}

TEST_F(CheckInTest, TheListChecksInItsCurrentRowAndProposesTheNextNumbers)
{
    addDaily("RT1", 500000 * Rp, "");
    auto *list = testsupport::open<daftarReservasi>();
    list->FlexGrid1->setCurrentCell(0, 1);
    messages.answerYes();
    list->Command3->click();
    EXPECT_EQ(messages.texts(), (QStringList{"Check in kamar101?", " Check In Berhasil "}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT notamu FROM tamu")), QStringLiteral("CI0324070042"));
    // Stay and account numbers move on to 43, but the bill number stays at 42: without a deposit
    // no bill was posted, so the bill counter still stands at 41.
    EXPECT_EQ(list->txtnomor->text(), QStringLiteral("CI0324070043"));
    EXPECT_EQ(list->txtnomort->text(), QStringLiteral("TG0324070043"));
    EXPECT_EQ(list->txtnobill->text(), QStringLiteral("BL0324070042"));
    EXPECT_EQ(list->FlexGrid1->text(0, records::ReservationCol::Status_CI), QStringLiteral("Y"));
}

// What the Booking List shows: every cell with its ground, the totals and
// the current row.
QStringList shown(const daftarReservasi *list)
{
    // Writes each cell as text and colour, such as "Y@#rrggbb", after the two totals and the
    // current row. Comparing two such lists checks content, painting and selection together.
    QStringList out{list->Text1->text(), list->Text2->text(), QString::number(list->FlexGrid1->currentRow())};
    for (int r = 0; r < list->FlexGrid1->rowCount(); ++r)
        for (int c = 0; c < list->FlexGrid1->columnCount(); ++c)
            out << list->FlexGrid1->text(r, c) + QLatin1Char('@') + testsupport::backColor(list->FlexGrid1, r, c).name();
    return out;
}

TEST_F(CheckInTest, AfterACheckInTheListShowsWhatAReloadWouldShow)
{
    records::Reservation second = booking("RV2", "Siti", 15, "Confirmed", 3);
    second.nokamar = QStringLiteral("205"); // vacant dirty: a question more, answered Yes
    records::addReservation(db(), second);
    records::addReservation(db(), booking("RV3", "Ani", 20, "Open", 2));
    records::addReservation(db(), booking("RV4", "Eko", 15, "Cancel"));
    addDaily("RT1", 500000 * Rp, "");
    auto *list = testsupport::open<daftarReservasi>();
    for (int r = 0; r < list->FlexGrid1->rowCount(); ++r)
        if (list->FlexGrid1->text(r, records::ReservationCol::norsv) == QLatin1String("RV1"))
            list->FlexGrid1->setCurrentCell(r, 1);
    messages.answerYes();
    list->Command3->click();
    ASSERT_EQ(scalar(QStringLiteral("SELECT Status_CI FROM reservasi WHERE norsv = 'RV1'")), QStringLiteral("Y"));
    // Recorded before isi_data runs, as the reload would hide a row the check-in had forgotten to
    // refresh.
    const QStringList painted = shown(list);
    list->isi_data();
    EXPECT_EQ(painted, shown(list));

    // The reservation window's check-in leaves the open list unpainted.
    isireservasi *w = isireservasi::openForEdit(QStringLiteral("RV2"), false);
    for (int question = 0; question < 3; ++question) // check in, the dirty room, no daily charges
        messages.answerYes();
    w->CmdCI->click();
    ASSERT_EQ(scalar(QStringLiteral("SELECT Status_CI FROM reservasi WHERE norsv = 'RV2'")), QStringLiteral("Y"));
    // After a check-in from the reservation window the open list is compared with
    // isi_dataTanpaWarna, the reload without colours, and no longer with isi_data.
    const QStringList unpainted = shown(list);
    list->isi_dataTanpaWarna();
    EXPECT_EQ(unpainted, shown(list));
    EXPECT_NE(painted, unpainted);
}

// Another desk adds a booking and cancels one while the list is open; a
// check-in from the whole list and from a filtered one then leaves the list
// as a reload leaves it, with the other desk's changes.
TEST_F(CheckInTest, AfterACheckInFromAnyViewTheListShowsWhatAReloadShows)
{
    records::Reservation second = booking("RV2", "Siti", 15, "Confirmed", 3);
    second.nokamar = QStringLiteral("205"); // vacant dirty: a question more
    records::addReservation(db(), second);
    records::addReservation(db(), booking("RV3", "Ani", 20, "Open", 2));
    records::addReservation(db(), booking("RV4", "Eko", 15, "Confirmed", 4));
    records::addReservation(db(), booking("RV5", "Dodi", 16, "Confirmed", 1));
    addDaily("RT1", 500000 * Rp, "");
    // A second connection to the same file makes its changes behind the open list, which keeps the
    // rows it loaded until something makes it read again.
    testsupport::OtherWorkstation desk(db().databaseName());
    ASSERT_TRUE(desk.isOpen());
    auto *list = testsupport::open<daftarReservasi>();
    // Gives -1 for a reservation that isn't listed, which the test uses both to prove that a
    // filter is in force and to find rows afterwards.
    const auto rowOf = [&](const QString &number) {
        for (int r = 0; r < list->FlexGrid1->rowCount(); ++r)
            if (list->FlexGrid1->text(r, records::ReservationCol::norsv) == number)
                return r;
        return -1;
    };

    struct Case {
        const char *view; // a status filter, or none for every reservation
        const char *checkIn, *added, *cancelled;
        int questions; // answered Yes
    };
    // RV1 has a clean room and a charge line, so it needs one Yes. RV2 needs three: the check-in
    // itself, its dirty room 205 and its missing daily charges. The second round runs on top of
    // the first one's changes.
    for (const Case &c : {Case{nullptr, "RV1", "RV6", "RV4", 1}, Case{"Confirmed", "RV2", "RV7", "RV5", 3}}) {
        SCOPED_TRACE(c.checkIn);
        if (c.view) {
            list->Option3->click();
            const int entry = list->Combo3->findText(QString::fromLatin1(c.view));
            ASSERT_GE(entry, 0);
            list->Combo3->setCurrentIndex(entry);
            // Setting the index from code doesn't make a QComboBox emit activated, which Qt sends
            // for a user's choice, so the test emits it to start the filter.
            emit list->Combo3->activated(entry);
            // RV3 is the one with status Open, so a list filtered on Confirmed can't contain it.
            ASSERT_EQ(rowOf(QStringLiteral("RV3")), -1) << "the filter is in force";
        }
        // Both changes come after the list was loaded or filtered, so they can appear only if the
        // check-in reads the rows again.
        records::addReservation(desk.db(), booking(c.added, "Walk", 18, "Confirmed", 2));
        platform::execSql(desk.db(), QStringLiteral("UPDATE reservasi SET Status = 'Cancel' WHERE norsv = ?"),
                          {QString::fromLatin1(c.cancelled)});

        const int row = rowOf(QString::fromLatin1(c.checkIn));
        ASSERT_GE(row, 0);
        list->FlexGrid1->setCurrentCell(row, 1);
        messages.clear();
        for (int q = 0; q < c.questions; ++q)
            messages.answerYes();
        list->Command3->click();
        ASSERT_EQ(messages.texts().last(), QStringLiteral(" Check In Berhasil "));

        const QStringList after = shown(list);
        // The totals cover the whole table even when the check-in started from a filter. After the
        // first round that is 6 reservations with 1 + 3 + 2 + 4 + 1 + 2 = 13 pax, after the second
        // 7 with 15.
        EXPECT_EQ(list->Text1->text(), scalar(QStringLiteral("SELECT COUNT(*) FROM reservasi")));
        EXPECT_EQ(list->Text2->text(), scalar(QStringLiteral("SELECT SUM(pax) FROM reservasi")));
        ASSERT_GE(rowOf(QString::fromLatin1(c.added)), 0);
        // A row just cancelled would be missing from a list still filtered on Confirmed. Finding
        // it shows that the check-in returns to the full list, which the comparison with isi_data
        // then checks cell by cell.
        EXPECT_EQ(list->FlexGrid1->text(rowOf(QString::fromLatin1(c.cancelled)), records::ReservationCol::Status),
                  QStringLiteral("Cancel"));
        EXPECT_EQ(list->FlexGrid1->text(rowOf(QString::fromLatin1(c.checkIn)), records::ReservationCol::Status_CI),
                  QStringLiteral("Y"));
        list->isi_data();
        EXPECT_EQ(after, shown(list));
    }
}

TEST_F(CheckInTest, AmountsAreExact)
{
    // 16777217 is 2^24 + 1, the first whole number a 32-bit float can't hold; it would come back
    // as 16777216. The exact 167772170000 shows that no such step lies in the way.
    addDaily("RT1", 16777217 * Rp, "");
    // 7500004567 raw is 750,000.4567. The credit is rounded to two decimals, 750,000.46, which
    // gives -7500004600 on the stay.
    addDeposit("AV1", 7500004567);
    messages.answerYes();
    ASSERT_TRUE(frontoffice::CheckInReservation(nullptr, QStringLiteral("RV1"), frontoffice::WindowCheckIn));
    EXPECT_EQ(scalar(QStringLiteral("SELECT harian || '/' || totaltagihan FROM tamu")),
              QStringLiteral("167772170000/-7500004600"));
}

TEST_F(CheckInTest, RefusalsWriteNothing)
{
    addDaily("RT1", 500000 * Rp, "");
    using A = platform::MsgAnswer;
    // Each case makes one change that blocks the check-in, then lists the answers given and the
    // boxes expected in order. An empty answer list means the refusal comes before the first
    // question. In the forbidden dirty room the user is still asked about the dirt and is refused
    // after saying Yes.
    const struct {
        const char *name, *sql;
        std::vector<A> answers;
        QStringList texts;
        bool check4 = false;
    } cases[] = {
        {"no room", "UPDATE reservasi SET nokamar = '-'", {}, {" Data Kamar Belum Diisi"}},
        {"room occupied dirty", "UPDATE kamar SET Status = 'OD' WHERE nomor = '101'", {A::Yes},
         {"Check in kamar101?", " Kamar tidak bisa di pilih, silahkan pilih kamar yang lain..."}},
        {"dirty answered No", "UPDATE kamar SET Status = 'VD' WHERE nomor = '101'", {A::Yes, A::No},
         {"Check in kamar101?", "Status kamar : 101 KOTOR , apakah proses Check In masih ingin dilanjutan?"}},
        {"dirty forbidden", "UPDATE kamar SET Status = 'VD' WHERE nomor = '101'", {A::Yes, A::Yes},
         {"Check in kamar101?", "Status kamar : 101 KOTOR , apakah proses Check In masih ingin dilanjutan?",
          " Tidak boleh men Check In kan tamu di kamar yang kotor, silahkan dibersihkan dahulu..."},
         true},
        {"arrival tomorrow", "UPDATE reservasi SET tanggal_CI = '2024-03-16'", {A::Yes},
         {"Check in kamar101?", " Tanggal Check In tidak sesuai,silahkan Unblock kamar lalu sesuaikan tanggal "
                                "Check In dan Check Outnya terlebih dahulu ... "}},
        {"no daily lines", "DELETE FROM tagihanharian", {A::Yes, A::No},
         {"Check in kamar101?",
          "Tamu ini belum ada data TAGIHAN RUTIN HARIAN nya, apakah Anda ingin tetap men Check In kan '?",
          " Silahkan lengkapi TAGIHAN RUTIN HARIAN nya terlebih dahulu..."}},
        {"cancelled", "UPDATE reservasi SET Status = 'Cancel'", {}, {" Data sudah di hapus atau di canceled"}},
        {"deleted", "UPDATE reservasi SET Status = 'Deleted'", {}, {" Data sudah di hapus atau di canceled"}},
        {"confirmation No", "SELECT 1", {A::No}, {"Check in kamar101?"}},
        {"blocked for another reservation", "UPDATE kamar SET block = 'RV9' WHERE nomor = '101'", {A::Yes},
         {"Check in kamar101?", " Kamar tidak bisa di pilih, silahkan pilih kamar yang lain..."}},
        {"a guest in house in the room",
         "INSERT INTO tamu (notamu, notagihan, nokamar, status) VALUES ('CI9', 'TG9', '101', 'CI')", {A::Yes},
         {"Check in kamar101?", " Kamar tidak bisa di pilih, silahkan pilih kamar yang lain..."}},
        {"room no longer on file", "DELETE FROM kamar WHERE nomor = '101'", {A::Yes},
         {"Check in kamar101?", " Kamar reservasi ini sudah tidak ada di data kamar, Check In tidak berhasil ... "}},
    };
    for (const auto &c : cases) {
        // Each case works inside its own savepoint, so a deleted room or an extra guest doesn't
        // reach the next case. ROLLBACK TO undoes the changes but keeps the savepoint open, which
        // is why RELEASE has to follow.
        exec(QStringLiteral("SAVEPOINT c"));
        exec(QString::fromLatin1(c.sql));
        // Taken after the case's own SQL, so a difference later on can come only from the
        // check-in.
        const QString before = state();
        core::LoginState::instance().setRefuseDirtyRoomsAtCheckIn(c.check4);
        messages.clear();
        for (A a : c.answers)
            messages.answer(a);
        EXPECT_FALSE(frontoffice::CheckInReservation(nullptr, QStringLiteral("RV1"), frontoffice::WindowCheckIn))
            << c.name;
        EXPECT_EQ(messages.texts(), c.texts) << c.name;
        EXPECT_EQ(state(), before) << c.name;
        exec(QStringLiteral("ROLLBACK TO c"));
        exec(QStringLiteral("RELEASE c"));
    }
    // The list's own text for no room, and the right.
    exec(QStringLiteral("UPDATE reservasi SET nokamar = 'Block Kamar'"));
    messages.clear();
    // 'Block Kamar' counts as no room just like '-', but the list words the refusal differently
    // from the window.
    EXPECT_FALSE(frontoffice::CheckInReservation(nullptr, QStringLiteral("RV1"), frontoffice::ListCheckIn));
    EXPECT_EQ(messages.texts(), QStringList{" Data Belum di Block "});
    // The reservation still has no room here, yet the text is the one about rights: the right is
    // checked before the reservation's data.
    core::LoginState::instance().setFlag(QString(core::LoginState::RightCount, QLatin1Char('0')));
    messages.clear();
    EXPECT_FALSE(frontoffice::CheckInReservation(nullptr, QStringLiteral("RV1"), frontoffice::ListCheckIn));
    EXPECT_EQ(messages.texts(), QStringList{" Keterbatasan Hak Akses, tidak bisa dilanjutkan ... "});
}

TEST_F(CheckInTest, ADepositWithoutItsPostingCodeRollsEverythingBack)
{
    addDaily("RT1", 500000 * Rp, "");
    addDeposit("AV1", 1000000 * Rp);
    // The deposit can't be posted without its code, and that shows up only while the check-in is
    // being written. Charge lines, counters and room must then return to their earlier values, not
    // just the deposit.
    exec(QStringLiteral("DELETE FROM pos WHERE kode = 'ADPS'"));
    const QString before = state();
    messages.answerYes();
    EXPECT_FALSE(frontoffice::CheckInReservation(nullptr, QStringLiteral("RV1"), frontoffice::WindowCheckIn));
    EXPECT_EQ(messages.texts().last(), QStringLiteral(" Kode ADPS sudah tidak ada, Check In tidak berhasil ... "));
    EXPECT_EQ(state(), before);
    EXPECT_EQ(scalar(QStringLiteral("SELECT status FROM tagihanharian")), QStringLiteral("RV"));
    EXPECT_EQ(counters(), QStringLiteral("41/41/41"));
}

TEST_F(CheckInTest, AnAppliedDepositIsNotCreditedAgain)
{
    addDaily("RT1", 500000 * Rp, "");
    addDeposit("AV1", 1000000 * Rp, "Y");
    messages.answerYes();
    ASSERT_TRUE(frontoffice::CheckInReservation(nullptr, QStringLiteral("RV1"), frontoffice::WindowCheckIn));
    // With the deposit already applied there is no notice and no bill. The stay and account
    // counters move to 42 while the bill counter stays at 41.
    EXPECT_EQ(messages.texts(), QStringList{"Check in kamar101?"});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tagihan")), QStringLiteral("0"));
    EXPECT_EQ(counters(), QStringLiteral("42/42/41"));
}

TEST_F(CheckInTest, AnEmptyAppliedFlagIsUnappliedForTheCheckInAndTheDepositListAlike)
{
    addDaily("RT1", 500000 * Rp, "");
    // The two rows cover both forms of an empty flag, NULL and empty text. AV2 is entered before
    // AV1, so the list's order follows entry and not the number.
    exec(QStringLiteral("INSERT INTO deposito (nomor, dp, noreservasi, Applied) VALUES ('AV2', 1, 'RV1', NULL)"));
    addDeposit("AV1", 1000000 * Rp, "");
    const auto listed = [this] {
        QStringList numbers;
        const platform::Rows open = cashier::unappliedDepositRows(db());
        for (int r = 0; r < open.count(); ++r)
            numbers << open.value(r, cashier::DepositCol::nomor).toString();
        return numbers;
    };
    EXPECT_EQ(listed(), (QStringList{"AV2", "AV1"}));
    messages.answerYes();
    ASSERT_TRUE(frontoffice::CheckInReservation(nullptr, QStringLiteral("RV1"), frontoffice::WindowCheckIn));
    // The credit is AV1's 1,000,000, again the later entry, even though its number is the lower
    // one. AV2 with its NULL flag remains on offer for a later use.
    EXPECT_EQ(scalar(QStringLiteral("SELECT totaltagihan FROM tamu")), QStringLiteral("-10000000000"));
    EXPECT_EQ(listed(), QStringList{"AV2"});
}

// Another workstation on the same file acts while the user reads a
// question of the check-in; the check-in then finds what is stored now.
class CheckInRace : public CheckInTest {
protected:
    void SetUp() override
    {
        CheckInTest::SetUp();
        // RV1 gets a charge line up front, so the question about missing daily charges doesn't
        // come between the boxes these tests wait for.
        addDaily("RT1", 500000 * Rp, "");
        other = std::make_unique<testsupport::OtherWorkstation>(db().databaseName());
        ASSERT_TRUE(other->isOpen());
    }
    void TearDown() override
    {
        // The handler uses the other connection, so it is removed before that connection is
        // closed, and both are gone before the base class takes its part down.
        messages.whileShown = nullptr;
        other.reset();
        CheckInTest::TearDown();
    }
    // Runs `action` on the other workstation once, while the box with the
    // text is on screen.
    void whileAsked(const QString &text, std::function<void(const QSqlDatabase &)> action)
    {
        // The box text is compared in full, so the action doesn't run if the wording given here
        // differs from the one shown. Text and action are captured by value because the handler
        // outlives this call.
        messages.whileShown = [this, text, action](const platform::MessageRequest &box) {
            if (box.text == text)
                action(other->db());
        };
    }
    // Lists stay and room of the guests in house, such as "CI7@110", and gives an empty text when
    // there are none.
    QString inHouse() { return scalar(QStringLiteral("SELECT group_concat(notamu || '@' || nokamar, ',') FROM tamu "
                                                     "WHERE status = 'CI'")); }
    std::unique_ptr<testsupport::OtherWorkstation> other;
};

TEST_F(CheckInRace, AWalkInCheckedIntoTheDirtyRoomMeanwhileKeepsItAlone)
{
    // A room picked in the reservation window carries no block.
    exec(QStringLiteral("UPDATE kamar SET Status = 'VD', block = '' WHERE nomor = '101'"));
    records::Reservation walkIn = booking("RV2", "Wati", 15, "Walk In");
    walkIn.nokamar = QStringLiteral("101");
    records::addReservation(db(), walkIn);
    // The charge line made in SetUp goes to the walk-in RV2, and RV1 gets a new one below. Both
    // reservations then have charges, and neither check-in stops at the question about missing
    // ones.
    platform::execSql(db(), QStringLiteral("UPDATE tagihanharian SET notamu = 'RV2', notagihan = 'RV2'"));
    addDaily("RT1", 500000 * Rp, "");
    whileAsked(QStringLiteral("Status kamar : 101 KOTOR , apakah proses Check In masih ingin dilanjutan?"),
               [this](const QSqlDatabase &elsewhere) {
                   // The other desk plans and commits a complete check-in while this one waits at
                   // the dirty-room question. By the time the answer is Yes, room 101 has a guest.
                   const frontoffice::CheckInRules rules{true, false};
                   const auto plan = frontoffice::planCheckIn(elsewhere, QStringLiteral("RV2"), rules);
                   ASSERT_EQ(plan.refusal, frontoffice::CheckInRefusal::None);
                   ASSERT_EQ(frontoffice::commitCheckIn(elsewhere, actor(), plan, rules).refusal,
                             frontoffice::CheckInRefusal::None);
               });
    isireservasi *w = editWindow();
    messages.answerYes();
    messages.answerYes();
    w->CmdCI->click();
    // The Yes to the dirty room isn't enough: the room is looked at again when the check-in is
    // stored, and the occupied room is refused as if it had been so from the start.
    EXPECT_EQ(messages.texts(),
              (QStringList{"Check in kamar101?",
                           "Status kamar : 101 KOTOR , apakah proses Check In masih ingin dilanjutan?",
                           " Kamar tidak bisa di pilih, silahkan pilih kamar yang lain..."}));
    EXPECT_EQ(inHouse(), QStringLiteral("CI0324070042@101"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(norsv || Status_CI, ',') FROM reservasi")),
              QStringLiteral("RV1N,RV2Y"));
    // RV1 keeps its own charge line and the check-in button stays enabled, so the clerk can pick
    // another room and try again.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM tagihanharian WHERE notamu = 'RV1'")), QStringLiteral("1"));
    EXPECT_TRUE(w->CmdCI->isEnabled());
}

TEST_F(CheckInRace, ABookingMovedToAnOccupiedRoomMeanwhileIsNotCheckedInThere)
{
    testsupport::insertStay(db(), {.nokamar = "110", .notamu = "CI7", .status = "CI", .notagihan = "TG7"});
    // The other workstation's reservation save gives the booking room 110.
    whileAsked(QStringLiteral("Check in kamar101?"), [](const QSqlDatabase &elsewhere) {
        platform::execSql(elsewhere, QStringLiteral("UPDATE reservasi SET nokamar = '110', nokey = 'K110' "
                                                    "WHERE norsv = 'RV1'"));
    });
    auto *list = testsupport::open<daftarReservasi>();
    list->FlexGrid1->setCurrentCell(0, 1);
    messages.answerYes();
    list->Command3->click();
    EXPECT_EQ(messages.texts(),
              (QStringList{"Check in kamar101?",
                           " Data reservasi sudah diubah dari komputer lain, silakan buka kembali ... "}));
    EXPECT_EQ(inHouse(), QStringLiteral("CI7@110"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT nokamar || Status_CI FROM reservasi")), QStringLiteral("110N"));
    // Neither room may change: 101 stays vacant and blocked for RV1 although the reservation has
    // left it, and 110 stays occupied by its guest.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(nomor || ':' || Status || ':' || block, ' ') FROM kamar "
                                    "WHERE nomor IN ('101', '110')")),
              QStringLiteral("101:VC:RV1 110:OC:"));
    EXPECT_EQ(counters(), QStringLiteral("41/41/41"));
}

TEST_F(CheckInRace, ARoomTurnedDirtyAfterThePlanIsAskedAgain)
{
    const frontoffice::CheckInRules rules{true, false};
    const auto plan = frontoffice::planCheckIn(db(), QStringLiteral("RV1"), rules);
    // The room was clean when planned, so the plan holds just the confirmation and nobody has been
    // asked about a dirty room. That is why the commit may not go on once the room has turned
    // dirty.
    ASSERT_EQ(plan.questions, std::vector<frontoffice::CheckInQuestion>{frontoffice::CheckInQuestion::Confirm});
    platform::execSql(other->db(), QStringLiteral("UPDATE kamar SET Status = 'VD' WHERE nomor = '101'"));
    // The same outdated plan gives two answers. Where dirty rooms are accepted after a question,
    // the caller is told that the room changed and can ask; where they are forbidden, the refusal
    // is final.
    EXPECT_EQ(frontoffice::commitCheckIn(db(), actor(), plan, rules).refusal, frontoffice::CheckInRefusal::RoomChanged);
    EXPECT_EQ(frontoffice::commitCheckIn(db(), actor(), plan, frontoffice::CheckInRules{true, true}).refusal,
              frontoffice::CheckInRefusal::DirtyForbidden);
    EXPECT_EQ(inHouse(), QString());
}

// The deposit's log row is written on the connection of the workstation
// that checks in, in the actor's name it hands over, and fails with the
// check-in when a later write of it fails.
TEST_F(CheckInRace, TheLogRowOfACheckInSitsInItsTransaction)
{
    addDeposit("AV1", 1000000 * Rp);
    // This clerk differs from the logged-in user 07, so the name in the log and the 31 on the bill
    // can come only from the actor passed to the commit.
    const core::Actor clerk{QStringLiteral("31"), QStringLiteral("Front Desk"), QString()};
    const frontoffice::CheckInRules rules{true, false};
    const QSqlDatabase elsewhere = other->db();
    // The plan is made on the same connection that commits it, and the ASSERT on its deposit makes
    // sure there will be a log row to look for.
    const auto plan = frontoffice::planCheckIn(elsewhere, QStringLiteral("RV1"), rules);
    ASSERT_EQ(plan.refusal, frontoffice::CheckInRefusal::None);
    ASSERT_TRUE(plan.deposit);
    // The check-in's last write, after the log row, fails on that workstation.
    platform::execSql(elsewhere, QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE OF Status_CI ON reservasi "
                                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // A temporary trigger exists for the connection that created it and no other, so state() can
    // be read here undisturbed while the other desk's update of Status_CI fails.
    const QString before = state();
    EXPECT_THROW(frontoffice::commitCheckIn(elsewhere, clerk, plan, rules), platform::DbError);
    EXPECT_EQ(state(), before);
    // The log row was written before the failing update, so finding none proves it was rolled back
    // with the rest and not stored by itself.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LogActivity_temp")), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Applied FROM deposito")), QStringLiteral("N"));

    platform::execSql(elsewhere, QStringLiteral("DROP TRIGGER refuse"));
    // The plan made before the failure still fits, as nothing it was based on has changed. The
    // first account number for user 31 is TG0324310001, so the failed attempt used up no number.
    ASSERT_EQ(frontoffice::commitCheckIn(elsewhere, clerk, plan, rules).refusal, frontoffice::CheckInRefusal::None);
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(\"user\" || '|' || keterangan, ',') FROM LogActivity_temp")),
              QStringLiteral("Front Desk|Apply Deposit No: AV1 Ke : TG0324310001"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT kasir FROM tagihan")), QStringLiteral("31"));
}

TEST_F(CheckInTest, KeyCardsOfferOnlyTheConfiguredFamily)
{
    addDaily("RT1", 500000 * Rp, "");
    core::LoginState::instance().setKeyCardsInUse(true);
    for (const char *family : {"Dlock", "Xeeder"}) {
        // The configured family is the text in nilai2 of the 'key' row. The statements after it
        // undo the previous round's check-in: stay, flag, room status and the charge lines'
        // numbers.
        exec(QStringLiteral("DELETE FROM tambahan2 WHERE kode = 'key'"));
        exec(QStringLiteral("INSERT INTO tambahan2 (kode, nilai, nilai2) VALUES ('key', 1, ?)"),
             {QString::fromLatin1(family)});
        exec(QStringLiteral("UPDATE reservasi SET Status_CI = 'N'"));
        exec(QStringLiteral("DELETE FROM tamu"));
        exec(QStringLiteral("UPDATE kamar SET Status = 'VC'"));
        exec(QStringLiteral("UPDATE tagihanharian SET notamu = 'RV1', notagihan = 'RV1', status = 'RV'"));
        isireservasi *w = editWindow();
        messages.answerYes();
        w->CmdCI->click();
        const bool dlock = QLatin1String(family) == QLatin1String("Dlock");
        // DLockCmd is shown in both rounds. The other four buttons are hidden when the
        // configuration names the first family and shown when it names the second.
        EXPECT_EQ(w->DLockCmd->isHidden(), false) << family;
        for (QPushButton *b : {w->cmd_onindo, w->CmdEguard, w->EGuardY8Cmd, w->cmdXeeder})
            EXPECT_EQ(b->isHidden(), dlock) << family << b->objectName().toStdString();
    }
}

TEST_F(CheckInTest, TheFamilysKeyCardButtonHandsTheCheckedInStay)
{
    addDaily("RT1", 500000 * Rp, "");
    core::LoginState::instance().setKeyCardsInUse(true);
    exec(QStringLiteral("DELETE FROM tambahan2 WHERE kode IN ('key', 'cit', 'cot', 'eguardy8', 'eguardbloc')"));
    exec(QStringLiteral("INSERT INTO tambahan2 (kode, nilai, nilai2) VALUES ('key', 1, 'Dlock'), "
                        "('cit', 0, '1300'), ('cot', 0, '0930'), ('eguardbloc', 0, 'bloc.mdb')"));
    // Returns the data to the state before a check-in and closes the window, so that the next one
    // is built with the registrations and settings of that moment. The returned pointer replaces
    // the earlier one, whose window is gone.
    const auto checkIn = [&] {
        exec(QStringLiteral("DELETE FROM tamu"));
        exec(QStringLiteral("UPDATE reservasi SET Status_CI = 'N'"));
        exec(QStringLiteral("UPDATE kamar SET Status = 'VC'"));
        exec(QStringLiteral("UPDATE tagihanharian SET notamu = 'RV1', notagihan = 'RV1', status = 'RV'"));
        windows().close(isireservasi::Name);
        isireservasi *w = editWindow();
        messages.answerYes();
        w->CmdCI->click();
        messages.clear();
        return w;
    };

    // The family's window is not part of the program: the button stays off.
    isireservasi *w = checkIn();
    // The configuration alone makes the button visible; it becomes usable only when a window under
    // the family's name is registered, as happens next.
    EXPECT_FALSE(w->DLockCmd->isHidden());
    EXPECT_FALSE(w->DLockCmd->isEnabled());

    const auto dlock = keycardtest::registerStandIn<handoffs::DLDLockSetup>(QStringLiteral("DLDLock"));
    w = checkIn();
    ASSERT_TRUE(w->DLockCmd->isEnabled());
    const QString stay = w->txtNoCISBblmnya->text();
    // The expected dates are read from the stored stay, which the hand-off has to describe, and
    // not from the reservation.
    const platform::Rows row = platform::queryRows(
        db(), QStringLiteral("SELECT tanggal_CI, Tanggal_CO FROM tamu WHERE notamu = ?"), {stay});
    ASSERT_EQ(row.count(), 1);
    const QDate in = platform::dateFromSql(row.value(0, 0));
    const QDate out = platform::dateFromSql(row.value(0, 1));
    // A second card for the same stay is allowed: the button stays enabled and every click hands
    // over one more set of values.
    for (int click = 1; click <= 2; ++click) {
        w->DLockCmd->click();
        EXPECT_TRUE(messages.shown.empty());
        ASSERT_EQ(dlock->size(), std::size_t(click));
        EXPECT_TRUE(w->DLockCmd->isEnabled());
    }
    const handoffs::DLDLockSetup &v = dlock->back();
    // The room field receives the key number K101. Arrival is passed as a date alone, while
    // departure gets the configured time added, "0930" becoming " 09:30:00".
    EXPECT_EQ(*v.txtroom, QStringLiteral("K101"));
    EXPECT_EQ(*v.citim, in.toString(QStringLiteral("yyyy/MM/dd")));
    EXPECT_EQ(*v.cotim, out.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" 09:30:00"));
    EXPECT_EQ(*v.txtOutTime, *v.cotim);

    // Checked out from the cashier list, or archived: no card.
    for (const char *gone : {"UPDATE tamu SET status = 'CO', waktuCO = '11:00:00'", "DELETE FROM tamu"}) {
        // The window still shows the stay as checked in, so the click has to read the stored row
        // again. A guest marked as checked out and a row no longer there get the same text.
        exec(QString::fromLatin1(gone));
        messages.clear();
        w->DLockCmd->click();
        ASSERT_EQ(messages.shown.size(), 1u) << gone;
        EXPECT_EQ(messages.last().text, QStringLiteral(" Maaf Tamu sudah Check Out ... ")) << gone;
    }

    // A window that holds no room (opened before the room was given
    // elsewhere): D-Lock refuses before anything else.
    exec(QStringLiteral("DELETE FROM tamu"));
    exec(QStringLiteral("UPDATE reservasi SET Status_CI = 'N', nokamar = '-'"));
    exec(QStringLiteral("UPDATE kamar SET Status = 'VC'"));
    exec(QStringLiteral("UPDATE tagihanharian SET notamu = 'RV1', notagihan = 'RV1', status = 'RV'"));
    windows().close(isireservasi::Name);
    // The window is opened while the reservation has no room, and the room is stored afterwards.
    // The check-in works from the stored 101 and succeeds, but the window itself still holds no
    // room to write on a card.
    w = editWindow();
    exec(QStringLiteral("UPDATE reservasi SET nokamar = '101'"));
    messages.answerYes();
    w->CmdCI->click();
    messages.clear();
    ASSERT_TRUE(w->DLockCmd->isEnabled());
    w->DLockCmd->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral(" Pilih No Kamar terlebih dahulu"));
    // Still the two hand-offs from the earlier clicks: neither the refusals after check-out nor
    // this one passed anything on.
    EXPECT_EQ(dlock->size(), 2u);
}

TEST_F(CheckInTest, EachFamilyHandsItsValueAndY8WaitsForTheHotelCode)
{
    addDaily("RT1", 500000 * Rp, "");
    core::LoginState::instance().setKeyCardsInUse(true);
    const auto onity = keycardtest::registerStandIn<handoffs::DlOnindoSetup>(QStringLiteral("DlOnindo"));
    const auto eguard = keycardtest::registerStandIn<handoffs::DlEguardSetup>(QStringLiteral("DlEguard"));
    const auto y8 = keycardtest::registerStandIn<handoffs::DlGuardY8Setup>(QStringLiteral("DlGuardY8"));
    // The last three cases differ in the hotel code alone: missing and four characters leave the
    // button off, five characters turn it on. The other families don't depend on the code.
    struct Case {
        const char *family;
        const char *code;
        bool enabled;
    } cases[] = {{"Onindo", "", true},       {"EGuard", "", true},       {"EGuard-Y8", "", false},
                 {"EGuard-Y8", "1234", false}, {"EGuard-Y8", "12345", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.family) + " " + c.code);
        exec(QStringLiteral("DELETE FROM tambahan2 WHERE kode IN ('key', 'cit', 'cot', 'eguardy8')"));
        // The check-in time is stored with a trailing blank on purpose, to see whether it is
        // passed on as it stands.
        exec(QStringLiteral("INSERT INTO tambahan2 (kode, nilai, nilai2) VALUES ('key', 1, ?), ('cit', 0, '1300 '), "
                            "('cot', 0, '1200'), ('eguardy8', 0, ?)"),
             {QString::fromLatin1(c.family), QString::fromLatin1(c.code)});
        exec(QStringLiteral("DELETE FROM tamu"));
        exec(QStringLiteral("UPDATE reservasi SET Status_CI = 'N'"));
        exec(QStringLiteral("UPDATE kamar SET Status = 'VC'"));
        exec(QStringLiteral("UPDATE tagihanharian SET notamu = 'RV1', notagihan = 'RV1', status = 'RV'"));
        windows().close(isireservasi::Name);
        isireservasi *w = editWindow();
        messages.answerYes();
        w->CmdCI->click();
        messages.clear();
        // Picks the button that belongs to the family of this round. cmdXeeder serves as the
        // counter-check and has to stay disabled in each case.
        QPushButton *b = QLatin1String(c.family) == QLatin1String("Onindo") ? w->cmd_onindo
                         : QLatin1String(c.family) == QLatin1String("EGuard") ? w->CmdEguard
                                                                               : w->EGuardY8Cmd;
        EXPECT_FALSE(b->isHidden());
        EXPECT_EQ(b->isEnabled(), c.enabled);
        EXPECT_FALSE(w->cmdXeeder->isEnabled());
        if (c.enabled)
            b->click();
        EXPECT_TRUE(messages.shown.empty());
    }
    ASSERT_EQ(onity->size(), 1u);
    EXPECT_EQ(onity->back().Text6->size(), 13) << "the check-in time as stored, its blank too";
    EXPECT_EQ(*onity->back().Text3, QStringLiteral("K101"));
    EXPECT_EQ(*onity->back().Text8, QStringLiteral("Budi"));
    ASSERT_EQ(eguard->size(), 1u);
    EXPECT_EQ(*eguard->back().txtLockNo, QStringLiteral("K101")) << "the key number, not the room";
    EXPECT_TRUE(eguard->back().txtETime->endsWith(QStringLiteral(" 12:00")));
    // Three rounds used this family, but a single hand-off arrived, from the round with the
    // five-character code.
    ASSERT_EQ(y8->size(), 1u);
    EXPECT_EQ(*y8->back().txtCoID, QStringLiteral("12345"));
    EXPECT_EQ(*y8->back().txtNama, QStringLiteral("Budi"));
}

} // namespace

namespace {

// Adds the cashier's windows to the check-in set-up, so that the buttons leading to the folio, the
// daily rates and the deposit open real windows, and a test can compare what they show with the
// reservation they came from.
class ReservationHandOffTest : public CheckInTest {
protected:
    void SetUp() override
    {
        CheckInTest::SetUp();
        windows().add<cashier::tagihan>(platform::Placement::OnTop);
        windows().add<cashier::TagihanRutin>(platform::Placement::OnTop);
        windows().add<cashier::isiDeposito>(platform::Placement::OnTop);
        // The room type gets a name with an apostrophe, doubled here as SQL requires, so the tests
        // can see that it reaches the other windows whole, along with a group the daily rates use.
        exec(QStringLiteral("DELETE FROM tipekamar WHERE kode = 'DLX'"));
        exec(QStringLiteral("INSERT INTO tipekamar (kode, tipe, \"Group\") VALUES ('DLX', 'Deluxe O''Neil', 'GRP1')"));
    }
    void TearDown() override
    {
        // The name of the last guest-room box lives in the shared LoginState, so it is set back to
        // the same text for the next test.
        core::LoginState::instance().setLastGuestRoom(QStringLiteral("Text3"));
        CheckInTest::TearDown();
    }
    cashier::tagihan *folio() { return testsupport::find<cashier::tagihan>(cashier::tagihan::Name); }
    cashier::TagihanRutin *daily() { return testsupport::find<cashier::TagihanRutin>(cashier::TagihanRutin::Name); }
};

TEST_F(ReservationHandOffTest, PaymentOpensTheFolioOfTheStayJustCheckedIn)
{
    addDaily("RT1", 500000 * Rp, "");
    addDeposit("AV1", 1500000 * Rp);
    isireservasi *w = editWindow();
    // Before the check-in there is no stay to pay for, so the button is off; the check-in turns it
    // on without reopening the window.
    EXPECT_FALSE(w->cmdPayment->isEnabled());
    // The hidden boxes only show the window's state: another reservation's
    // number there, or none, changes nothing.
    w->txtRevSblm->setText(QStringLiteral("RV-OTHER"));
    messages.answerYes();
    w->CmdCI->click();
    ASSERT_TRUE(w->cmdPayment->isEnabled());
    // The account box is emptied before Payment is pressed. The folio must still open for
    // TG0324070042, which shows that the number doesn't come from this box.
    w->txtNotagSBblmnya->clear();
    // A daily total of zero leaves the folio's daily field empty, whereas the next test's 250,000
    // is shown as "250,000".
    windows().deliver(isireservasi::Name, handoffs::isireservasiDailyTotal{w->reservationNumber(), platform::Money()});
    w->cmdPayment->click();
    cashier::tagihan *f = folio();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Text1->text(), QStringLiteral("101"));
    EXPECT_EQ(f->Text2->text(), QStringLiteral("Budi"));
    EXPECT_EQ(f->Text3->text(), QStringLiteral("CI0324070042"));
    EXPECT_EQ(f->Text6->text(), QStringLiteral("TG0324070042"));
    EXPECT_EQ(f->Text5->text(), QStringLiteral("-1,500,000.00"));
    EXPECT_EQ(f->Text7->text(), QStringLiteral("CI"));
    EXPECT_EQ(f->Text8->text(), QString());
    EXPECT_EQ(f->Text9->text(), platform::shortDateText(w->DTPicker2->date()));
    EXPECT_EQ(f->txtCo->text(), platform::shortDateText(w->DTPicker3->date()));
    EXPECT_EQ(f->txtDaily->text(), QString());
    // The length of stay is counted from the window's two dates, here from the 15th to the 17th,
    // two nights.
    EXPECT_EQ(f->txtLos->text(), QString::number(w->DTPicker2->date().daysTo(w->DTPicker3->date())));
    EXPECT_EQ(f->Label26->text(), QStringLiteral("Deluxe O'Neil"));
}

TEST_F(ReservationHandOffTest, PaymentWithoutADepositGivesABalanceOfZero)
{
    addDaily("RT1", 500000 * Rp, "");
    // Arrival and departure on one day give a length of stay of 0, which must appear as "0" and
    // not as an empty field or one night.
    exec(QStringLiteral("UPDATE reservasi SET Tanggal_CO = tanggal_CI")); // a day use
    isireservasi *w = editWindow();
    messages.answerYes();
    w->CmdCI->click();
    windows().deliver(isireservasi::Name,
                      handoffs::isireservasiDailyTotal{w->reservationNumber(), platform::Money::fromWhole(250000)});
    w->cmdPayment->click();
    ASSERT_NE(folio(), nullptr);
    // Without a credit the balance reads "0", while an amount is written with two decimals, as in
    // "-1,500,000.00".
    EXPECT_EQ(folio()->Text5->text(), QStringLiteral("0"));
    EXPECT_EQ(folio()->txtDaily->text(), QStringLiteral("250,000"));
    EXPECT_EQ(folio()->txtLos->text(), QStringLiteral("0"));
}

TEST_F(ReservationHandOffTest, TheDailyRateOpensInReservationModeAndSendsItsTotalBack)
{
    addDaily("RT1", 500000 * Rp, "");
    isireservasi *w = editWindow();
    ASSERT_TRUE(w->Command10->isEnabled());
    // The visible type box is overwritten first. The daily rates still show the type of room 101,
    // so it is looked up and not copied from the box.
    w->Text15->setText(QStringLiteral("-"));
    w->Command10->click();
    cashier::TagihanRutin *d = daily();
    ASSERT_NE(d, nullptr);
    // This mark puts the window into reservation mode, in which two of its buttons are out of
    // reach and both numbers are the reservation's own.
    EXPECT_EQ(d->lblRes->text(), QStringLiteral("Y"));
    EXPECT_TRUE(d->Check1->isChecked());
    EXPECT_FALSE(d->Command3->isEnabled());
    EXPECT_FALSE(d->Command6->isVisible());
    EXPECT_EQ(d->Text3->text(), QStringLiteral("RV1"));
    EXPECT_EQ(d->Text6->text(), QStringLiteral("RV1"));
    EXPECT_EQ(d->Text15->text(), QStringLiteral("Deluxe O'Neil"));
    EXPECT_EQ(d->txtGroupType->text(), QStringLiteral("GRP1"));
    EXPECT_EQ(d->Text5->text(), QStringLiteral("500,000.00"));

    // Plays the part of the daily-rate window sending its total back. The amount is again one that
    // a 32-bit float would change by one.
    windows().deliver(isireservasi::Name, handoffs::isireservasiDailyTotal{QStringLiteral("RV1"), platform::Money::fromWhole(16777217)});
    EXPECT_EQ(w->Text28->text(), QStringLiteral("16,777,217.00"));

    // Without a room (the picker refused for more than one room): no type
    // and no group to offer rates by.
    w->Text5->setText(QStringLiteral("2"));
    w->Command9->click();
    messages.clear();
    w->Command10->click();
    EXPECT_EQ(d->Text15->text(), QStringLiteral("-"));
    EXPECT_EQ(d->txtGroupType->text(), QString());

    // After the check-in the reservation has no lines left.
    windows().close(isireservasi::Name);
    w = editWindow();
    messages.answerYes();
    w->CmdCI->click();
    // The check-in has given the charge lines the stay's numbers, so a search under RV1 finds no
    // rows and the total is 0.00.
    w->Command10->click();
    EXPECT_EQ(d->Text5->text(), QStringLiteral("0.00"));
    EXPECT_EQ(d->FlexGrid->rowCount(), 0);
}

TEST_F(ReservationHandOffTest, TheBookingListsDailyRateChecksTheRowAndWritesNothingBack)
{
    addDaily("RT1", 500000 * Rp, "");
    core::LoginState::instance().setLastGuestRoom(QStringLiteral("Text3"));
    auto *list = testsupport::open<daftarReservasi>();
    ASSERT_TRUE(list->Command12->isEnabled());
    // Moving the current cell from code isn't the same as clicking a row. The button asks for a
    // clicked row and refuses, although a row is current.
    list->FlexGrid1->setCurrentCell(0, 1);
    list->Command12->click();
    EXPECT_EQ(messages.texts(), QStringList{"Silahkan pilih data reservasi dahulu..."});
    EXPECT_FALSE(windows().isOpen(cashier::TagihanRutin::Name));

    messages.clear();
    testsupport::clickRow(list->FlexGrid1, 0);
    list->Command12->click();
    EXPECT_TRUE(messages.texts().isEmpty());
    cashier::TagihanRutin *d = daily();
    ASSERT_NE(d, nullptr);
    // Opened from the list, the window is not in reservation mode, so there is no reservation
    // window waiting for its total.
    EXPECT_NE(d->lblRes->text(), QStringLiteral("Y"));
    EXPECT_TRUE(d->Check1->isChecked());
    EXPECT_EQ(d->Text6->text(), QStringLiteral("RV1"));
    EXPECT_EQ(d->Text15->text(), QStringLiteral("Deluxe O'Neil"));
    EXPECT_EQ(d->Text5->text(), QStringLiteral("500,000.00"));

    // The status changes in the table while the list still shows the old row. The refusal shows
    // that the button reads the reservation again before it opens anything.
    exec(QStringLiteral("UPDATE reservasi SET Status = 'Deleted'"));
    messages.clear();
    list->Command12->click();
    EXPECT_EQ(messages.texts(), QStringList{" Maaf, Tamu Sudah Check In atau data sudah dihapus..."});
}

TEST_F(ReservationHandOffTest, ADailyRateWindowLeftOpenForOneReservationNeverWritesAnothersTotal)
{
    addDaily("RT1", 500000 * Rp, "");
    records::addReservation(db(), booking("RV2", "Sari", 15));
    isireservasi *w = editWindow();
    // The daily-rate window is now tied to RV1 and remains the same window object when the
    // reservation window moves on to RV2, which the comparison with d confirms.
    w->Command10->click();
    cashier::TagihanRutin *d = daily();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Text6->text(), QStringLiteral("RV1"));
    // The clerk opens RV2 from the Booking List; RV1's daily rates stay open.
    w = isireservasi::openForEdit(QStringLiteral("RV2"), false);
    ASSERT_EQ(daily(), d);
    // The total of 500,000 is sent out with the number RV1. The reservation window compares that
    // number with its own RV2 and keeps its 0.00.
    d->RecalculateDailyRate();
    EXPECT_EQ(d->Text5->text(), QStringLiteral("500,000.00"));
    EXPECT_EQ(w->Text28->text(), QStringLiteral("0.00"));

    // Its own daily rates reach it.
    w->Command10->click();
    // Command10 has tied the daily rates to RV2, so once the line belongs to RV2 the same
    // recalculation does reach the reservation window.
    exec(QStringLiteral("UPDATE tagihanharian SET notamu = 'RV2', notagihan = 'RV2'"));
    daily()->RecalculateDailyRate();
    EXPECT_EQ(w->Text28->text(), QStringLiteral("500,000.00"));
}

TEST_F(ReservationHandOffTest, TheBookingListsAdvDepositRefusesBeforeTouchingTheDepositWindow)
{
    auto *list = testsupport::open<daftarReservasi>();
    ASSERT_TRUE(list->Command13->isEnabled());
    list->FlexGrid1->setCurrentCell(0, 1);

    // The button tests the stored reservation in order: a room first, then the check-in flag. Each
    // refusal must come before the deposit window is created, which is why it is looked up and
    // expected to be missing.
    exec(QStringLiteral("UPDATE reservasi SET nokamar = '-'"));
    list->Command13->click();
    EXPECT_EQ(messages.texts(), QStringList{" Maaf Kamar belum di block"});
    EXPECT_EQ(windows().find<cashier::isiDeposito>(cashier::isiDeposito::Name), nullptr);

    exec(QStringLiteral("UPDATE reservasi SET nokamar = '101', Status_CI = 'Y'"));
    messages.clear();
    list->Command13->click();
    EXPECT_EQ(messages.texts(), QStringList{" Maaf, Kamar sudah Check Out "});
    EXPECT_EQ(windows().find<cashier::isiDeposito>(cashier::isiDeposito::Name), nullptr);

    exec(QStringLiteral("UPDATE reservasi SET Status_CI = 'N'"));
    // RV1 has an open deposit now, so the window opens on that deposit's amount in three forms:
    // with decimals, without them, and in words.
    addDeposit("AV1", 1500000 * Rp);
    messages.clear();
    list->Command13->click();
    EXPECT_TRUE(messages.texts().isEmpty());
    auto *dep = testsupport::find<cashier::isiDeposito>(cashier::isiDeposito::Name);
    ASSERT_NE(dep, nullptr);
    EXPECT_EQ(dep->Text5->text(), QStringLiteral("1,500,000.00"));
    EXPECT_EQ(dep->lblangka->text(), QStringLiteral("1,500,000"));
    EXPECT_EQ(dep->Label11->text(), QStringLiteral("SATU JUTA LIMA RATUS RIBU RUPIAH"));
    // For a deposit that already exists Command1 is hidden and Command6 and Command7 take its
    // place.
    EXPECT_FALSE(dep->Command1->isVisible());
    EXPECT_TRUE(dep->Command6->isVisible());
    EXPECT_TRUE(dep->Command7->isVisible());
}

} // namespace
