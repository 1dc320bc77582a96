// Two desks as two processes on one hotel file: every write onto a folio or
// onto daily charges reads, inside its own transaction, the stay or the
// reservation it writes for. A folio checked out on another desk takes no
// charge, payment, bill line moved onto or off it, nor deposit; the lines of
// a reservation checked in or cancelled on another desk take no change; a
// package applied for another quantity on another desk is neither deleted
// nor applied again unseen.
#include "cashier/adeposit.h"
#include "cashier/checkout.h"
#include "cashier/dailyrates.h"
#include "cashier/listpaket.h"
#include "cashier/listtagihan.h"
#include "cashier/packagelines.h"
#include "cashier/registration.h"
#include "cashier/split.h"
#include "cashier/tagihan.h"
#include "cashier/tagihanrutin.h"
#include "core/loginstate.h"
#include "frontoffice/bookings.h"
#include "frontoffice/checkin.h"
#include "handoffs/tagihan.h"
#include "handoffs/tagihanrutin.h"
#include "platform/database.h"
#include "platform/grid.h"
#include "platform/queries.h"
#include "platform/stalerow.h"
#include "platform/windowregistry.h"
#include "records/dailycharges.h"
#include "records/deposits.h"
#include "records/foliodb.h"
#include "records/reservations.h"
#include "support/fixture.h"
#include "support/gridcells.h"
#include "support/otherdesk.h"
#include "support/rows.h"
#include "support/snapshot.h"
#include "support/windows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <ostream>
#include <tuple>

using foliotest::money;
using platform::Money;
using platform::windows;
using testsupport::deskExpects;

namespace {

// The three success messages are compared whole, leading and trailing blanks included, so a change
// to a window's text has to be repeated here.
const QString Saved = QStringLiteral("Data Sudah disimpan");
const QString Moved = QStringLiteral(" Transaksi Sudah di pindah ...");
const QString DepositApplied = QStringLiteral(" Apply Advance Deposit Sukses ... ");

// Every table a refused write could have touched.
const QStringList Written = {QStringLiteral("tagihan"),  QStringLiteral("tamu"),         QStringLiteral("deposito"),
                             QStringLiteral("pos"),      QStringLiteral("hitung"),       QStringLiteral("kamar"),
                             QStringLiteral("reservasi"), QStringLiteral("tagihanharian"),
                             QStringLiteral("LogActivity_temp")};

// Builds the folio number from the room: "101" gives TG0324070101. stayOf does the same for the
// stay, so a room number is enough to find both, and the two rooms can't collide.
QString folioOf(const char *room)
{
    return QStringLiteral("TG0324070") + QString::fromLatin1(room);
}
QString stayOf(const char *room)
{
    return QStringLiteral("CI0324070") + QString::fromLatin1(room);
}

// The other desk checks the stay of the room out, and finds `expected`.
bool checkOutElsewhere(const QString &file, const core::Actor &who, const char *room,
                       cashier::CheckOutOutcome expected)
{
    // The folio, room and day must match a stay that SetUp stored. The expected outcome is a
    // parameter because the same check-out has to succeed in one order and be refused in the
    // other.
    cashier::CheckOut c;
    c.folio = folioOf(room);
    c.room = QString::fromLatin1(room);
    c.date = QDate(2024, 3, 15);
    c.time = QTime(11, 0);
    c.today = QDate(2024, 3, 15);
    // The other desk is given the file's name and works on the connection handed to it, not on
    // ours. The lambda holds copies of what it needs, so it does not reach back into this
    // function's variables.
    return testsupport::onOtherDesk(file, [who, c, expected](const QSqlDatabase &desk) {
        deskExpects(cashier::checkOutGuest(desk, who, c) == expected, "check-out");
    });
}

// The ways a folio's balance can be changed from a window here. A new one needs a branch in
// prepare, a look at answerQuestions and a row in RaceCases.
enum class Write { Charge, Payment, TransferOnto, TransferOff, DepositApply };

// One kind of write, with the stay it collides with. checkedOut names the stay whose folio the
// write changes, and balance is what that stay must hold once the write has landed.
struct RaceCase {
    const char *name;
    Write write;
    const char *checkedOut; // the room whose stay the other desk checks out
    QString saved;          // what our desk is told when its write lands
    const char *balance;    // that stay's balance once our write landed
};

// GoogleTest finds this overload through the argument's type and prints the name in its messages;
// without it a parameter would appear as raw bytes.
void PrintTo(const RaceCase &c, std::ostream *os)
{
    *os << c.name;
}

// Every balance starts from 0. A charge of 50000 gives 50000, and a payment or an applied deposit
// of 50000 gives -50000. The transfers both move the 100000 line from 101 to 102, which leaves
// 100000 on 102 and -100000 on 101; the two cases differ in which of the stays is checked out.
const RaceCase RaceCases[] = {
    {"Charge", Write::Charge, "101", Saved, "50000"},
    {"Payment", Write::Payment, "101", Saved, "-50000"},
    {"BillLineOntoTheFolio", Write::TransferOnto, "102", Moved, "100000"},
    {"BillLineOffTheFolio", Write::TransferOff, "101", Moved, "-100000"},
    {"DepositApply", Write::DepositApply, "101", DepositApplied, "-50000"},
};

// Rooms 101 and 102 in house, both folios settled: 101 holds a charge of
// 100,000 and its payment, 102 nothing. A walk-in deposit of 50,000 waits.
class FolioWriteRace : public testsupport::HotelTest,
                       public ::testing::WithParamInterface<std::tuple<RaceCase, bool>> {
protected:
    // Builds two stays that could be checked out at once. Their zero balance matters: a check-out
    // is refused for any other, and then the order in which the other desk goes first could not be
    // tested.
    void SetUp() override
    {
        HotelTest::SetUp();
        // The windows are opened by name in prepare, so they have to be registered before that.
        cashier::registerCashierWindows(windows());
        // Gives the login a '1' for every right, so that a refusal can't come from a missing
        // permission.
        core::LoginState::instance().setFlag(QString(core::LoginState::RightCount, QLatin1Char('1')));
        for (const char *room : {"101", "102"}) {
            testsupport::insertRoom(db(), {.nomor = QString::fromLatin1(room), .tipe = "STD", .Status = "OC"});
            records::Stay s;
            s.nokamar = QString::fromLatin1(room);
            s.notamu = stayOf(room);
            s.nama = QStringLiteral("Guest ") + QString::fromLatin1(room);
            s.tanggal_CI = QDate(2024, 3, 14);
            s.Tanggal_CO = QDate(2024, 3, 15);
            s.notagihan = folioOf(room);
            // Must agree with the lines added below: 100000 - 100000 = 0 on folio 101, and no
            // lines on 102.
            s.totaltagihan = Money();
            records::addStay(db(), s);
        }
        addCode("RSTD", "+", "N");
        addCode("CSH", "-", "Y");
        foliotest::addLine(db(), folioOf("101"), QStringLiteral("BL0324070001"), "100000", QString(), "100000");
        foliotest::addLine(db(), folioOf("101"), QStringLiteral("BL0324070002"), "-100000", QString(), "0",
                           QStringLiteral("CSH"));
        records::Deposit d;
        d.tanggal = QDate(2024, 3, 15);
        d.nomor = QStringLiteral("AV0324070001");
        d.nama = QStringLiteral("Walk in");
        d.dp = money("50000");
        // Marks the deposit as belonging to no reservation, so it is not tied to a booking when it
        // is applied to folio 101.
        d.noreservasi = records::NoReservation;
        records::addDeposit(db(), d);
    }

    // Adds a code of which just the sign and the cash flag matter here: RSTD is a charge, CSH a
    // payment with kas "Y".
    void addCode(const char *kode, const char *jenis, const char *kas)
    {
        testsupport::PostingCode row = testsupport::postingCode(kode);
        row.jenis = QString::fromLatin1(jenis);
        row.kas = QString::fromLatin1(kas);
        testsupport::insertPostingCode(db(), row);
    }

    // Opens the window of the write on what it shows now and readies the
    // write; returns the click that saves it.
    std::function<void()> prepare(Write write)
    {
        // A branch goes as far as it can without saving and hands back the last click. The test
        // can then let the other desk act between what the window has read and what it writes.
        switch (write) {
        case Write::Charge:
        case Write::Payment: {
            windows().show(cashier::tagihan::Name, handoffs::guestFolio(folioOf("101")));
            auto *w = testsupport::find<cashier::tagihan>();
            const bool charge = write == Write::Charge;
            if (charge)
                w->Command13->click(); // Other Charge: every code
            // EXPECT is used because the ASSERT macros return without a value and so can't stand
            // in a function that returns a click. Afterwards the code goes on even when the entry
            // is not found.
            const int i = w->Combo1->findText(charge ? QStringLiteral("RSTD") : QStringLiteral("CSH"));
            EXPECT_GE(i, 0);
            w->Combo1->setCurrentIndex(i);
            // Qt emits activated when a user picks an entry, not on setCurrentIndex, so the signal
            // is sent by hand to make the window take over the code.
            emit w->Combo1->activated(i);
            w->Text4->setText(QStringLiteral("50000"));
            // Return on the amount is what readies the posting; the next check makes sure the save
            // button has become usable.
            QTest::keyClick(w->Text4, Qt::Key_Return);
            EXPECT_TRUE(w->Command1->isEnabled());
            // Keeps a plain pointer to the window, so the window must still exist when the click
            // is made.
            return [w] { w->Command1->click(); };
        }
        case Write::TransferOnto:
        case Write::TransferOff: {
            // Both transfers take the same steps, with 101 on the first side and 102 on the
            // second, and the double click moves the first line across. Which stay is gone by then
            // is decided by the case and not here.
            auto *w = testsupport::open<cashier::split>();
            pickSide(w->Command1, "101");
            pickSide(w->Command2, "102");
            return [w] { testsupport::doubleClickRow(w->FlexGrid1, 0); };
        }
        case Write::DepositApply: {
            windows().show(cashier::tagihan::Name, handoffs::guestFolio(folioOf("101")));
            // The deposit window is reached through the folio window, so that it applies to folio
            // 101. The walk-in deposit from SetUp is what there is to apply.
            testsupport::find<cashier::tagihan>()->Command6->click();
            auto *w = testsupport::find<cashier::aDeposit>();
            EXPECT_NE(w, nullptr);
            return [w] { w->Command7->click(); };
        }
        }
        // Reached for a value the switch does not handle. The test asserts that the function it
        // got is not empty, so a write without a branch fails there and not on an empty call.
        return {};
    }
    // Fills one side of the transfer through the list of bills, as a clerk would. Being void, it
    // may use ASSERT, but that leaves this function alone and prepare carries on.
    static void pickSide(QPushButton *select, const char *room)
    {
        select->click();
        auto *list = testsupport::find<cashier::listtagihan>();
        ASSERT_NE(list, nullptr);
        // The row is looked up by room number, so the order of the list does not matter. indexOf
        // gives -1 for a room that is not listed, which the next check catches.
        const int row = int(testsupport::column(list->FlexGrid, cashier::BillListCol::nokamar)
                                .indexOf(QString::fromLatin1(room)));
        ASSERT_GE(row, 0);
        testsupport::doubleClickRow(list->FlexGrid, row);
    }
    // The answers the write asks for when it goes ahead: the transfer and
    // the deposit confirm, the payment offers its receipt.
    void answerQuestions(Write write, bool lands)
    {
        // The confirmation comes before the write is tried, so it needs its answer in both orders.
        // The receipt is offered after a payment has been saved, so a refused payment must not
        // have an answer waiting for it.
        if (write == Write::TransferOnto || write == Write::TransferOff || write == Write::DepositApply)
            messages.answerYes();
        if (write == Write::Payment && lands)
            messages.answerNo();
    }
    // Reads the stored state by folio number, to see whether the stay is still in house or has
    // been checked out.
    QString stayState(const char *room) const
    {
        return platform::scalarSql(db(), QStringLiteral("SELECT status FROM tamu WHERE notagihan = ?"), {folioOf(room)})
            .toString();
    }
    Money balance(const char *room) const
    {
        return Money::fromSql(
            platform::scalarSql(db(), QStringLiteral("SELECT totaltagihan FROM tamu WHERE notagihan = ?"),
                                {folioOf(room)}));
    }
};

// Runs each write against a check-out in both orders. The window is always opened first, so when
// the check-out wins, the screen still shows a guest in house. The write must then notice this
// from the database; when the write wins, the check-out must notice the new balance.
TEST_P(FolioWriteRace, AWriteAfterTheCheckOutIsRefusedAndOneBeforeItKeepsTheGuestIn)
{
    const auto &[c, checkOutFirst] = GetParam();
    // Has to stay ahead of the other desk's check-out. A window opened afterwards would already
    // show the changed stay, and the race would not be tested.
    const std::function<void()> save = prepare(c.write);
    ASSERT_TRUE(save);
    const QString file = db().databaseName();

    if (checkOutFirst) {
        ASSERT_TRUE(checkOutElsewhere(file, actor(), c.checkedOut, cashier::CheckOutOutcome::Done));
        // Taken after the check-out, whose own changes are thereby part of the starting point. Any
        // later difference comes from our write.
        const QStringList before = testsupport::snapshot(db(), Written);
        messages.clear();
        answerQuestions(c.write, false);
        save();

        EXPECT_EQ(messages.last().text, platform::ChangedElsewhereText);
        EXPECT_EQ(messages.last().title, platform::ChangedElsewhereTitle);
        // A success message ahead of the refusal would mislead the clerk, so its absence is
        // checked along with the last message shown.
        EXPECT_FALSE(messages.texts().contains(c.saved));
        EXPECT_EQ(testsupport::snapshot(db(), Written), before);
        EXPECT_EQ(stayState(c.checkedOut), records::CheckedOut);
    } else {
        messages.clear();
        answerQuestions(c.write, true);
        save();
        // Stops here if the write did not land, with the messages shown as the reason; the
        // check-out below would otherwise succeed and give a confusing failure.
        ASSERT_TRUE(messages.texts().contains(c.saved)) << messages.texts().join(QLatin1Char('|')).toStdString();

        // The check-out reads the balance our write left, and refuses it.
        EXPECT_TRUE(checkOutElsewhere(file, actor(), c.checkedOut, cashier::CheckOutOutcome::BalanceNotZero));
        EXPECT_EQ(stayState(c.checkedOut), records::InHouse);
        // The refused check-out must leave the balance as our write made it.
        EXPECT_EQ(balance(c.checkedOut), money(c.balance));
    }
}

// Five writes in two orders make ten tests.
INSTANTIATE_TEST_SUITE_P(BothOrders, FolioWriteRace, ::testing::Combine(::testing::ValuesIn(RaceCases), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<FolioWriteRace::ParamType> &info) {
                             // Produces names such as Charge_CheckOutFirst. GoogleTest accepts
                             // letters, digits and underscores in them and wants them unique,
                             // which is why the cases' names are written without blanks.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_CheckOutFirst" : "_OursFirst");
                         });

// A reservation in room 101 arriving today with one daily charge and a
// package of the daily charges; the stay of room 102 in house with one
// daily charge of its own.
class DailyChargeRace : public testsupport::HotelTest {
protected:
    // Also called again by the tests in this class for each of their cases, so it must build the
    // whole situation from nothing and may not rely on rows left from an earlier run.
    void SetUp() override
    {
        HotelTest::SetUp();
        cashier::registerCashierWindows(windows());
        testsupport::insertRoomType(db(), {.kode = "DLX", .tipe = "Deluxe", .Group = "G"});
        testsupport::insertRoom(db(), {.nomor = "101", .tipe = "DLX", .Status = "VC"});
        testsupport::insertRoom(db(), {.nomor = "102", .tipe = "DLX", .Status = "OC"});
        testsupport::PostingCode room = testsupport::postingCode("RSTD");
        room.pendapatan = "Y";
        room.Type = "G";
        testsupport::insertPostingCode(db(), room);

        records::Reservation r = bookings::booking("RV0324070001", "Budi", 15);
        r.nokamar = QStringLiteral("101");
        r.idtravel = QStringLiteral("PBLS");
        records::addReservation(db(), r);
        addLine(Reservation, QStringLiteral("RT0324070001"), QString(), records::DailyReserved);
        // This and the next line form one package. The package line has its own bill number and
        // PackageMark in paket; its component has it the other way round, PackageMark as bill
        // number and the package's number in paket. Code that looks for the bill number therefore
        // finds the package line alone.
        addLine(Reservation, QStringLiteral("RT0324070002"), records::PackageMark, records::DailyReserved);
        addLine(Reservation, records::PackageMark, QStringLiteral("RT0324070002"), records::DailyReserved);

        // The stay bills to itself: tagihke, tagihkekam and tagihtamu name its own folio, room and
        // number. With a balance of 0 the other desk can check it out.
        testsupport::insertStay(db(), {.nokamar = "102", .notamu = StayNumber, .nama = "Ani",
                                       .status = records::InHouse, .notagihan = StayFolio, .totaltagihan = 0,
                                       .idtravel = "PBLS", .tagihke = StayFolio, .tagihkekam = "102",
                                       .tagihtamu = StayNumber});
        addLine(StayFolio, QStringLiteral("RT0324070003"), QString(), records::DailyInHouse);
    }
    // Lines of a reservation carry the reservation number both as folio and as guest, while those
    // of the stay carry its folio and its own number. The quantity starts at 1, so the 2 and 3
    // applied by the tests can be told from it.
    void addLine(const QString &folio, const QString &bill, const QString &paket, const QString &status)
    {
        records::DailyCharge l;
        l.notagihan = folio;
        l.NoBill = bill;
        l.notamu = folio == StayFolio ? StayNumber : folio;
        l.dept = QStringLiteral("RSTD");
        l.jumlah = l.TOTAL = money("100000");
        l.keterangan = QStringLiteral("Room");
        l.kasir = QStringLiteral("07");
        l.Status = status;
        l.paket = paket;
        l.qty = 1;
        records::addDailyCharge(db(), l);
    }

    bool onOtherDesk(const std::function<void(const QSqlDatabase &)> &work)
    {
        return testsupport::onOtherDesk(db().databaseName(), work);
    }

    // Set when the fixture object is created, not in SetUp, so they keep their values while a test
    // tears the data down and builds it again.
    const QString Reservation = QStringLiteral("RV0324070001");
    const QString StayNumber = QStringLiteral("CI0324070102");
    const QString StayFolio = QStringLiteral("TG0324070102");
};

// What another desk does to the lines' owner while the Daily Rate window is
// open on them.
enum class Elsewhere { CheckIn, Cancel, CheckOut };
// The change our desk makes. PackageQuantity is tried both by calling applyPackageQuantity
// directly and through the package window.
enum class DailyWrite { Add, Delete, PackageQuantity };

// The window is opened on a reservation or stay that still takes daily charges; the other desk
// then ends that, and our change must be refused. The package quantity is tried without a window,
// where the refusal arrives as an exception instead of a message.
TEST_F(DailyChargeRace, AChangeAfterAnotherDeskCheckedInCancelledOrCheckedOutIsRefused)
{
    struct Case {
        const char *what;
        Elsewhere elsewhere;
        DailyWrite write;
    };
    const Case cases[] = {
        {"add after the check-in", Elsewhere::CheckIn, DailyWrite::Add},
        {"add after the cancel", Elsewhere::Cancel, DailyWrite::Add},
        {"delete after the cancel", Elsewhere::Cancel, DailyWrite::Delete},
        {"package quantity after the check-in", Elsewhere::CheckIn, DailyWrite::PackageQuantity},
        {"package quantity after the cancel", Elsewhere::Cancel, DailyWrite::PackageQuantity},
        {"add to a stay after its check-out", Elsewhere::CheckOut, DailyWrite::Add},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // GoogleTest has already run SetUp once, so a case begins by taking that state down. The
        // other desk's changes are made on its own connection, and a transaction on ours could not
        // roll them back, hence the full rebuild.
        TearDown();
        messages.clear();
        SetUp();
        const bool ofStay = c.elsewhere == Elsewhere::CheckOut;
        windows().show(cashier::TagihanRutin::Name, ofStay ? handoffs::dailyRateOfStay(StayNumber)
                                                           : handoffs::dailyRateOfReservation(Reservation));
        auto *w = testsupport::find<cashier::TagihanRutin>();
        ASSERT_NE(w, nullptr);
        if (c.write == DailyWrite::Add) {
            const int i = w->Combo1->findText(QStringLiteral("RSTD"));
            ASSERT_GE(i, 0);
            w->Combo1->setCurrentIndex(i);
            emit w->Combo1->activated(i);
            w->Text4->setText(QStringLiteral("250000"));
            QTest::keyClick(w->Text4, Qt::Key_Return);
            ASSERT_TRUE(w->Command1->isEnabled());
        } else if (c.write == DailyWrite::Delete) {
            // Selects the first line, which in this window is the package RT0324070002, for the
            // delete button to act on.
            testsupport::clickRow(w->FlexGrid, 0);
        }
        // Read before the other desk acts, as is the package below. applyPackageQuantity is thus
        // given what a clerk would have had on the screen, while the reservation has since
        // changed.
        const cashier::PackageLineAmounts reference =
            cashier::packageReference(db(), QStringLiteral("RT0324070002"));
        const std::optional<cashier::PackageLine> package = cashier::readPackageLine(
            db(), cashier::PackageLineTable::DailyCharges, QStringLiteral("RT0324070002"));
        ASSERT_TRUE(package);

        const core::Actor who = actor();
        const QString norsv = Reservation;
        ASSERT_TRUE(onOtherDesk([&c, who, norsv](const QSqlDatabase &desk) {
            switch (c.elsewhere) {
            case Elsewhere::CheckIn: {
                // The plan is made and committed on the other desk's connection with the same
                // rules, so it is a complete check-in and not a mere change of status.
                const frontoffice::CheckInRules rules{true, false};
                const frontoffice::CheckInPlan plan = frontoffice::planCheckIn(desk, norsv, rules);
                deskExpects(frontoffice::commitCheckIn(desk, who, plan, rules).refusal ==
                                frontoffice::CheckInRefusal::None,
                            "check-in");
                break;
            }
            // Writes the status of the reservation and leaves its daily lines untouched. The
            // refusal has to come from reading the reservation, because the lines themselves give
            // no hint of the cancellation.
            case Elsewhere::Cancel:
                platform::execSql(desk, QStringLiteral("UPDATE reservasi SET Status = ? WHERE norsv = ?"),
                                  {records::ReservationStatus::Cancel, norsv});
                break;
            case Elsewhere::CheckOut: {
                cashier::CheckOut out;
                // Spelled out because the lambda does not capture the fixture; the values must
                // match StayFolio and room 102 from SetUp.
                out.folio = QStringLiteral("TG0324070102");
                out.room = QStringLiteral("102");
                out.date = out.today = QDate(2024, 3, 15);
                out.time = QTime(11, 0);
                deskExpects(cashier::checkOutGuest(desk, who, out) == cashier::CheckOutOutcome::Done, "check-out");
                break;
            }
            }
        }));
        // Taken after the other desk is done, so the comparison at the end sees our change alone.
        const QStringList before = testsupport::snapshot(db(), Written);
        messages.clear();

        switch (c.write) {
        case DailyWrite::Add:
            w->Command1->click();
            break;
        case DailyWrite::Delete:
            // Deleting asks for confirmation first. The clerk agrees, and the change is refused
            // all the same.
            messages.answerYes();
            w->Command5->click();
            break;
        case DailyWrite::PackageQuantity:
            EXPECT_THROW(cashier::applyPackageQuantity(db(), *package, reference, 3,
                                                       Reservation, true),
                         platform::ChangedElsewhere);
            break;
        }
        // The direct call shows no window message, so there is none to check; EXPECT_THROW has
        // covered that case.
        if (c.write != DailyWrite::PackageQuantity) {
            ASSERT_FALSE(messages.shown.empty());
            EXPECT_EQ(messages.last().text, platform::ChangedElsewhereText);
            EXPECT_EQ(messages.last().title, platform::ChangedElsewhereTitle);
        }
        EXPECT_EQ(testsupport::snapshot(db(), Written), before);
    }
}

// The copy to a group writes only to the group's reservations that still
// take daily charges, and counts only those.
TEST_F(DailyChargeRace, TheCopyToAGroupPassesOverReservationsCheckedInOrCancelled)
{
    // Runs before the other reservations are added, so it puts the one from SetUp into the group;
    // the others get their group as they are built.
    platform::execSql(db(), QStringLiteral("UPDATE reservasi SET Grup = 'TOUR'"));
    struct Other {
        const char *norsv, *status, *statusCi;
    };
    // One reservation is already checked in, one cancelled and one deleted. RV0324070005,
    // confirmed and not yet checked in, is left as the sole receiver.
    for (const Other o : {Other{"RV0324070002", "Confirmed", "Y"}, Other{"RV0324070003", "Cancel", "N"},
                          Other{"RV0324070004", "Deleted", "N"}, Other{"RV0324070005", "Confirmed", "N"}}) {
        records::Reservation r = bookings::booking(o.norsv, "Group", 16, o.status, 1, o.statusCi);
        r.Grup = QStringLiteral("TOUR");
        records::addReservation(db(), r);
    }
    // The reservation copied from is not counted, although it is in the group as well.
    EXPECT_EQ(cashier::otherGroupReservations(db(), QStringLiteral("TOUR"), Reservation), 1);
    // The result counts lines: one receiving reservation times the three lines of the source,
    // namely the single charge, the package and its component.
    EXPECT_EQ(cashier::CopyDailyChargesToGroup(db(), Reservation, Reservation, QStringLiteral("TOUR"),
                                               QStringLiteral("07")),
              3);
    // Leaves out the source and the stay of room 102. Had any other reservation received a line,
    // its number would be in the joined text too.
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT group_concat(DISTINCT notagihan) FROM tagihanharian "
                                                       "WHERE notagihan NOT IN (?, ?)"),
                                  {Reservation, StayFolio})
                  .toString(),
              QStringLiteral("RV0324070005"));
}

// The package of the reservation's daily charges applied for another
// quantity on another desk while ours shows it: our deletion of it, or our
// own application, is refused; in the other order ours lands and the other
// desk, which read the package before it, is refused.
TEST_F(DailyChargeRace, APackageAppliedElsewhereIsNeitherDeletedNorReappliedUnseen)
{
    const QString bill = QStringLiteral("RT0324070002");
    // Finds the package line by its bill number. After a deletion there is no such row and the
    // value is null, which is how the deleted state is recognised at the end.
    const auto qty = [&] {
        return platform::scalarSql(db(), QStringLiteral("SELECT qty FROM tagihanharian WHERE NoBill = ?"), {bill});
    };
    struct Case {
        const char *what;
        DailyWrite ours; // Delete or PackageQuantity
        bool otherDeskFirst;
    };
    const Case cases[] = {
        {"delete after the other desk applied", DailyWrite::Delete, true},
        {"apply after the other desk applied", DailyWrite::PackageQuantity, true},
        {"delete, then the other desk applies", DailyWrite::Delete, false},
        {"apply, then the other desk applies", DailyWrite::PackageQuantity, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Rebuilds the data for every case, since both desks leave committed changes behind.
        TearDown();
        messages.clear();
        SetUp();
        windows().show(cashier::TagihanRutin::Name, handoffs::dailyRateOfReservation(Reservation));
        auto *daily = testsupport::find<cashier::TagihanRutin>();
        ASSERT_NE(daily, nullptr);
        // The clicks below go to row 0, so the package has to be there; otherwise a plain charge
        // would be deleted or opened.
        ASSERT_EQ(daily->FlexGrid->value(0, records::DailyCol::NoBill).toString(), bill);
        // Stays null for a deletion. The lambda ours further down uses that to choose between the
        // package window and the delete button.
        cashier::ListPaket *view = nullptr;
        if (c.ours == DailyWrite::Delete) {
            testsupport::clickRow(daily->FlexGrid, 0);
        } else {
            testsupport::doubleClickRow(daily->FlexGrid, 0);
            view = testsupport::find<cashier::ListPaket>();
            ASSERT_NE(view, nullptr);
            // Our desk asks for 3 and the other for 2, starting from 1. The stored quantity then
            // tells whose change landed.
            view->Text5->setText(QStringLiteral("3"));
        }
        // What the other desk read of the package when it opened it.
        const cashier::PackageLine read =
            *cashier::readPackageLine(db(), cashier::PackageLineTable::DailyCharges, bill);
        // Kept together with the package line read above. Both date from before either desk
        // writes, so whichever desk comes second works from outdated figures.
        const cashier::PackageLineAmounts reference = cashier::packageReference(db(), bill);
        const QString norsv = Reservation;
        // Lets the other desk apply quantity 2. The argument says whether it should be refused,
        // and the result tells whether the desk found what was expected.
        const auto applyElsewhere = [&](bool refused) {
            // Captures copies, among them norsv, which stands in for the member so that the
            // fixture itself is not needed on the other desk.
            return onOtherDesk([=](const QSqlDatabase &desk) {
                bool applied = false;
                try {
                    // Left false when ChangedElsewhere is thrown. The check below then passes if a
                    // refusal was expected and fails if it was not.
                    applied = cashier::applyPackageQuantity(desk, read, reference, 2, norsv, true).applied;
                } catch (const platform::ChangedElsewhere &) {
                }
                deskExpects(applied != refused, "the other desk's quantity");
            });
        };
        // Makes our change through the window opened earlier, with what it showed then. The
        // messages are cleared first, so that those read afterwards belong to this change.
        const auto ours = [&] {
            messages.clear();
            if (view) {
                view->Command1->click();
                return;
            }
            messages.answerYes();
            daily->Command5->click();
        };

        if (c.otherDeskFirst) {
            ASSERT_TRUE(applyElsewhere(false));
            const QStringList before = testsupport::snapshot(db(), Written);
            ours();
            // Falls back to an empty request when nothing was shown. The text checks then fail in
            // the ordinary way, where last() on an empty list would not be allowed.
            const platform::MessageRequest said = messages.shown.empty() ? platform::MessageRequest{}
                                                                           : messages.last();
            EXPECT_EQ(said.text, platform::ChangedElsewhereText);
            EXPECT_EQ(said.title, platform::ChangedElsewhereTitle);
            EXPECT_EQ(testsupport::snapshot(db(), Written), before);
            // The quantity of the other desk stands; our 3 or our deletion left no trace.
            EXPECT_EQ(qty().toInt(), 2);
        } else {
            ours();
            EXPECT_FALSE(messages.texts().contains(platform::ChangedElsewhereText));
            // The other desk still holds the package as read before our change. A deleted package
            // must be refused just like one whose quantity has moved from 1 to 3.
            ASSERT_TRUE(applyElsewhere(true));
            // The refused desk must neither bring a deleted package back nor replace our 3 with
            // its 2.
            if (c.ours == DailyWrite::Delete)
                EXPECT_TRUE(qty().isNull()) << "the package stays deleted";
            else
                EXPECT_EQ(qty().toInt(), 3);
        }
    }
}

} // namespace
