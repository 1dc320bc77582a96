// The check-out transaction, without the window.
#include "cashier/checkout.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/queries.h"
#include "records/foliodb.h"
#include "support/examplerooms.h"
#include "support/fixture.h"
#include "support/rows.h"

using cashier::CheckOutOutcome;
using foliotest::addLine;
using foliotest::addStay;

namespace {

// The stay and its folio carry different numbers: daily charges and folio lines hang on the folio
// number, while the tamu row is reached by the stay number. Mixing them up makes an UPDATE here
// match no row, silently.
const QString Folio = QStringLiteral("TG0324070001");
const QString Stay = QStringLiteral("CI0324070001");

// Fixture with the example rooms and room 101 set to OC. Tests add their own stay, call the
// check-out, then compare state(), which flattens the written tables into one string, so the same
// comparison shows what changed or that nothing did.
class CheckOutLogic : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        rooms::addExampleRooms(db());
        platform::execSql(db(), QStringLiteral("UPDATE kamar SET Status = 'OC' WHERE nomor = '101'"));
    }
    void addDaily(const QString &nobill, const QString &paket)
    {
        testsupport::insertDailyCharge(db(), {.notagihan = Folio, .NoBill = nobill, .notamu = Stay, .dept = "RSTD",
                                              .TOTAL = 0, .Status = "CI", .paket = paket});
    }
    // A stay in room 101 with a package daily line and its component, a
    // single daily line and two folio lines.
    void addFolio(const char *balance = "0", QDate departure = QDate(2024, 3, 15))
    {
        addStay(db(), Stay, Folio, records::InHouse, balance);
        setDeparture(departure);
        addDaily(QStringLiteral("BF"), QStringLiteral("S"));
        addDaily(QStringLiteral("PKG"), QStringLiteral("P"));
        addDaily(QStringLiteral("PACK"), QStringLiteral("PACK"));
        // The lines cancel out (100 - 100 = 0), in step with the default balance. A test passing
        // another balance changes the stay's column alone, not these lines.
        addLine(db(), Folio, QStringLiteral("BL1"), "100");
        addLine(db(), Folio, QStringLiteral("BL2"), "-100");
    }
    void setDeparture(QDate date)
    {
        platform::execSql(db(), QStringLiteral("UPDATE tamu SET Tanggal_CO = ? WHERE notamu = ?"),
                          {platform::sqlDate(date), Stay});
    }
    cashier::CheckOut request() const
    {
        // Folio and room are padded on purpose: the tests expect their rows to be found all the
        // same. The first date, 14 March, is what ends up in Tanggal_CO; the last, 15 March, is
        // the day a booked departure is compared with to tell an early one.
        return {Folio + QStringLiteral("  "), QStringLiteral(" 101 "), QDate(2024, 3, 14), QTime(0, 1),
                QStringLiteral("Nice stay"), QDate(2024, 3, 15)};
    }
    QString text(const QString &sql) const { return platform::scalarSql(db(), sql).toString(); }
    // Everything the check-out may write, in one text.
    QString state() const
    {
        // Joining a NULL with || makes the whole text NULL, hence IFNULL around the nullable
        // columns. Tanggal_CO has no such guard, so a departure must be set before this is
        // compared. group_concat skips NULLs, so a line without a co value is turned into '-' to
        // stay countable.
        return text(QStringLiteral("SELECT status || '|' || IFNULL(waktuCO, '') || '|' || Tanggal_CO || '|' || "
                                   "IFNULL(feedback, '') FROM tamu")) +
               QStringLiteral(" ") + text(QStringLiteral("SELECT Status FROM kamar WHERE nomor = '101'")) +
               QStringLiteral(" ") + text(QStringLiteral("SELECT group_concat(Status) FROM tagihanharian")) +
               QStringLiteral(" ") + text(QStringLiteral("SELECT group_concat(IFNULL(co, '-')) FROM tagihan")) +
               QStringLiteral(" ") + text(QStringLiteral("SELECT COUNT(*) FROM LogActivity_temp"));
    }
};

TEST_F(CheckOutLogic, ClosesTheStayItsRoomDailyChargesAndFolioLines)
{
    addFolio();
    EXPECT_EQ(cashier::bookedDeparture(db(), Folio + QStringLiteral(" ")), QDate(2024, 3, 15));

    EXPECT_EQ(cashier::checkOutGuest(db(), actor(), request()), CheckOutOutcome::Done);

    // The departure date is the window's (loaded the day before), the time the clock's.
    EXPECT_EQ(state(), QStringLiteral("CO|00:01:00|2024-03-14|Nice stay VD CO,CO,CO Y,Y 0"));
    // Another occupied room keeps its status, so the room update is bound to the room number.
    EXPECT_EQ(text(QStringLiteral("SELECT Status FROM kamar WHERE nomor = '110'")), QStringLiteral("OC"));
}

TEST_F(CheckOutLogic, AnEarlyDepartureIsLogged)
{
    addFolio("0", QDate(2024, 3, 16));

    EXPECT_EQ(cashier::checkOutGuest(db(), actor(), request()), CheckOutOutcome::Done);

    const platform::Rows log = platform::queryRows(
        db(), QStringLiteral("SELECT modul, submodul, keterangan, user FROM LogActivity_temp"));
    ASSERT_EQ(log.count(), 1);
    EXPECT_EQ(log.value(0, 0).toString(), QStringLiteral("Reception"));
    EXPECT_EQ(log.value(0, 1).toString(), QStringLiteral("Early Check Out"));
    EXPECT_EQ(log.value(0, 2).toString(), QStringLiteral("Kamar : 101 Dari : 16/03/2024 Ke : 15/03/2024"));
    EXPECT_EQ(log.value(0, 3).toString(), QStringLiteral("Tester"));
}

// With no rows group_concat gives NULL, read as an empty text, which leaves three blanks between
// VD and the log count. The booked 10 March lies before 15 March, so nothing is logged as early.
TEST_F(CheckOutLogic, AFolioWithoutDailyChargesOrLinesStillClosesStayAndRoom)
{
    addStay(db(), Stay, Folio);
    setDeparture(QDate(2024, 3, 10));

    EXPECT_EQ(cashier::checkOutGuest(db(), actor(), request()), CheckOutOutcome::Done);
    EXPECT_EQ(state(), QStringLiteral("CO|00:01:00|2024-03-14|Nice stay VD   0"));
}

TEST_F(CheckOutLogic, RefusesWithoutWritingAnything)
{
    struct Case {
        const char *name;
        const char *balance;
        const char *status;
        CheckOutOutcome outcome;
    };
    const Case cases[] = {
        {"balance raised by another station", "5", "CI", CheckOutOutcome::BalanceNotZero},
        {"balance exactly 2", "2", "CI", CheckOutOutcome::BalanceNotZero},
        {"balance exactly -2", "-2", "CI", CheckOutOutcome::BalanceNotZero},
        {"already checked out", "0", "CO", CheckOutOutcome::NotInHouse},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The rounds reuse the same stay and folio numbers, so the previous round's rows go first.
        platform::execSql(db(), QStringLiteral("DELETE FROM tamu"));
        platform::execSql(db(), QStringLiteral("DELETE FROM tagihanharian"));
        platform::execSql(db(), QStringLiteral("DELETE FROM tagihan"));
        addFolio(c.balance);
        platform::execSql(db(), QStringLiteral("UPDATE tamu SET status = ?"), {QString::fromLatin1(c.status)});
        const QString before = state();
        EXPECT_EQ(cashier::checkOutGuest(db(), actor(), request()), c.outcome);
        EXPECT_EQ(state(), before);
    }
}

TEST_F(CheckOutLogic, BalancesJustInsideTheLimitsAreSettled)
{
    // Room 101 is not set back between rounds: the second check-out meets a room that is already
    // VD and still succeeds.
    for (const char *balance : {"1.99", "-1.99"}) {
        SCOPED_TRACE(balance);
        platform::execSql(db(), QStringLiteral("DELETE FROM tamu"));
        addStay(db(), Stay, Folio, records::InHouse, balance);
        EXPECT_EQ(cashier::checkOutGuest(db(), actor(), request()), CheckOutOutcome::Done);
    }
}

TEST_F(CheckOutLogic, AFolioWithoutAStayChangesNoRoom)
{
    addDaily(QStringLiteral("BF"), QStringLiteral("S"));
    addLine(db(), Folio, QStringLiteral("BL1"), "100");

    EXPECT_EQ(cashier::checkOutGuest(db(), actor(), request()), CheckOutOutcome::StayNotFound);
    EXPECT_EQ(text(QStringLiteral("SELECT Status FROM kamar WHERE nomor = '101'")), QStringLiteral("OC"));
    EXPECT_EQ(text(QStringLiteral("SELECT Status FROM tagihanharian")), QStringLiteral("CI"));
}

// RAISE(ABORT) undoes just the failing statement in SQLite and leaves the transaction open, so the
// check-out itself has to roll back its other writes. Departure on the 16th adds the
// early-departure log row to what must vanish.
TEST_F(CheckOutLogic, AFailedFolioLineUpdateLeavesEverythingAsItWas)
{
    addFolio("0", QDate(2024, 3, 16));
    platform::execSql(db(), QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tagihan BEGIN "
                                           "SELECT RAISE(ABORT, 'refused'); END"));
    const QString before = state();

    EXPECT_THROW(cashier::checkOutGuest(db(), actor(), request()), platform::DbError);
    EXPECT_EQ(state(), before);
}

} // namespace
