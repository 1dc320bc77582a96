// The day's room statistics written into statusbulanan.
#include "audit/roomstatistics.h"

#include "audit/auditdb.h"
#include "platform/database.h"
#include "platform/queries.h"
#include "support/fixture.h"
#include "support/rows.h"

#include <cmath>

using audittest::exec;
using audittest::scalar;

namespace {

// Fills a hotel test database with rooms, stays, reservations and earlier figures, runs
// audit::ComputeRoomStatistics over it and reads the outcome back from statusbulanan. The
// fixture's helpers write the input and compute() commits the run, so the checks look at stored
// rows. The last close and the audit date are passed in by the case, because comparing them
// decides whether month and year figures add or restart. This list also fixes the order in which
// the first case pairs codes with expected figures.
const QStringList Codes = {QStringLiteral("03"), QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("06"),
                           QStringLiteral("07"), QStringLiteral("08"), QStringLiteral("09"), QStringLiteral("11"),
                           QStringLiteral("13"), QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("17")};

// Same month and year as the last close: month and year figures add.
const QDate LastClose(2024, 3, 14);
const QDate AuditDate(2024, 3, 15);

class RoomStatisticsTest : public testsupport::HotelTest {
protected:
    // The status is a QVariant so that a case can store NULL as well as an empty string; both have
    // to count as out of order.
    void room(const QString &nomor, const QVariant &status)
    {
        testsupport::insertRoom(db(), {.nomor = nomor, .Status = status});
    }
    void rooms(int from, int n, const char *status)
    {
        // Numbers run on from the first one: rooms(100, 15, "OC") makes 100 to 114. Calls within
        // one case therefore need ranges that do not overlap.
        for (int i = 0; i < n; ++i)
            room(QString::number(from + i), QString::fromLatin1(status));
    }
    void stay(const QString &notamu, const QString &room, int pax, const char *status = "CI",
              const char *segmen = "S", qint64 harian = 0)
    {
        testsupport::insertStay(db(), {.nokamar = room, .notamu = notamu, .status = QString::fromLatin1(status),
                                       .harian = platform::Money::fromWhole(harian).toSql(), .pax = pax,
                                       .segmen = QString::fromLatin1(segmen)});
    }
    // Status_CI is a QVariant so that a reservation can carry no check-in mark at all.
    void reservation(const QString &norsv, const QVariant &statusCi, const char *status)
    {
        testsupport::insertReservation(db(), {.norsv = norsv, .tanggal_CI = QStringLiteral("2024-04-01"),
                                              .Status = QString::fromLatin1(status), .Status_CI = statusCi});
    }
    // Plays the figures left by earlier nights. It is an UPDATE, so the row of the code must
    // already exist; otherwise nothing is stored.
    void stored(const QString &kode, double td, double mtd, double ytd)
    {
        exec(db(), QStringLiteral("UPDATE statusbulanan SET tdact = ?, mtdact = ?, ytdact = ? WHERE kode = ?"),
             {td, mtd, ytd, kode});
    }

    void compute(const QDate &lastClose = LastClose, const QDate &auditDate = AuditDate)
    {
        // The caller owns the transaction. Without the commit the figures would be rolled back
        // when tx goes out of scope, which the database error case below relies on.
        platform::Transaction tx(db());
        audit::ComputeRoomStatistics(db(), lastClose, auditDate);
        tx.commit();
    }

    // tdact, mtdact, ytdact of a row.
    QList<double> row(const QString &kode)
    {
        const platform::Rows r = platform::queryRows(
            db(), QStringLiteral("SELECT tdact, mtdact, ytdact FROM statusbulanan WHERE kode = ?"), {kode});
        return {r.value(0, 0).toDouble(), r.value(0, 1).toDouble(), r.value(0, 2).toDouble()};
    }
    double day(const QString &kode) { return row(kode)[0]; }
};

TEST_F(RoomStatisticsTest, CountsRoomsByStatusAndStaysByKind)
{
    rooms(100, 15, "OC");
    rooms(200, 15, "OD");
    rooms(300, 3, "VC");
    rooms(400, 3, "VD");
    rooms(500, 3, "OOO");
    rooms(600, 1, "ENR");
    stay(QStringLiteral("A"), QStringLiteral("100"), 2, "CI", "HU", 1000);
    stay(QStringLiteral("B"), QStringLiteral("101"), 1, "CI", "HU", 250);
    stay(QStringLiteral("C"), QStringLiteral("300"), 4, "CO", "HU", 800); // checked out: counted in '14' only
    reservation(QStringLiteral("R1"), QStringLiteral("N"), "Cancel");
    reservation(QStringLiteral("R2"), QStringLiteral("N"), "Deleted");
    reservation(QStringLiteral("R3"), QVariant(), "Confirmed");
    reservation(QStringLiteral("R4"), QStringLiteral("Y"), "Confirmed");

    compute();

    // In the order of Codes: 40 rooms; 3 OOO + 1 ENR = 4; 2 stays in house with segment HU; 40 - 4
    // - 2 = 34; 15 OC + 15 OD = 30; 30 - 2 = 28; 3 VC + 3 VD = 6; 30 of 40 rooms = 75 %; 3
    // reservations whose Status_CI is not 'Y', whatever their Status; 1 stay checked out; 1000 +
    // 250 = 1250 without the 800 of stay C; 2 + 1 = 3 guests.
    const QList<double> expected = {40, 4, 2, 34, 30, 28, 6, 75.0, 3, 1, 1250, 3};
    for (int i = 0; i < Codes.size(); ++i)
        EXPECT_DOUBLE_EQ(day(Codes[i]), expected[i]) << Codes[i].toStdString();
}

TEST_F(RoomStatisticsTest, OccupancyIsRoundedToTwoDecimals)
{
    room(QStringLiteral("1"), QStringLiteral("OC"));
    room(QStringLiteral("2"), QStringLiteral("VC"));
    room(QStringLiteral("3"), QStringLiteral("VD"));

    compute();

    // 1 of 3 rooms is 33.333... %, stored for the day as 33.33.
    EXPECT_DOUBLE_EQ(day(QStringLiteral("11")), 33.33);
}

TEST_F(RoomStatisticsTest, GuestsAreThePaxOfEachRoomsFirstStay)
{
    room(QStringLiteral("101"), QStringLiteral("OC"));
    room(QStringLiteral("102"), QVariant(QStringLiteral(""))); // empty status: out of order
    room(QStringLiteral("103"), QVariant());                  // no status: out of order
    stay(QStringLiteral("A"), QStringLiteral("101"), 2);
    stay(QStringLiteral("B"), QStringLiteral("101"), 5); // the room's second stay
    stay(QStringLiteral("C"), QStringLiteral("999"), 7); // a room not in kamar

    compute();

    // 2 and not 2 + 5 + 7 = 14: a second stay in the room and a stay whose room is not in kamar
    // add no guests.
    EXPECT_DOUBLE_EQ(day(QStringLiteral("17")), 2);
    EXPECT_DOUBLE_EQ(day(QStringLiteral("04")), 2);
}

TEST_F(RoomStatisticsTest, MonthAndYearFiguresRestartOrAdd)
{
    rooms(1, 4, "OC");
    // Each code starts from the same figures, so '07' and '06' stay equal after adding and the
    // year's occupancy can be told in advance.
    for (const QString &kode : Codes)
        stored(kode, 9, 100, 1000);

    compute(QDate(2024, 2, 29), QDate(2024, 3, 1)); // a new month of the same year

    // The day's 9 is replaced by 4, the month restarts at 4 and the year becomes 1000 + 4.
    EXPECT_EQ(row(QStringLiteral("03")), (QList<double>{4, 4, 1004}));
    // 4 of 4 rooms, both in the month and in the year ('07' and '06' alike).
    EXPECT_EQ(row(QStringLiteral("11")), (QList<double>{100, 100, 100}));
    EXPECT_EQ(row(QStringLiteral("13")), (QList<double>{0, 0, 1000}));

    // Both dates fall in March, so comparing month numbers alone would add to the month. The year
    // differs, and that restarts both figures.
    compute(QDate(2023, 3, 20), QDate(2024, 3, 20)); // the same month of the next year
    EXPECT_EQ(row(QStringLiteral("03")), (QList<double>{4, 4, 4}));
}

// The period's occupancy is the rooms occupied over the rooms for sale of
// the period, as the status board computes it, never a sum of percentages.
TEST_F(RoomStatisticsTest, OccupancyOfAPeriodIsRoomsOccupiedOverRoomsForSale)
{
    rooms(1, 5, "VC");
    auto night = [this](int occupied, const QDate &lastClose, const QDate &auditDate) {
        // All rooms are emptied first; otherwise a night with 2 occupied rooms after one with 3
        // would still show 3.
        exec(db(), QStringLiteral("UPDATE kamar SET Status = 'VC'"));
        exec(db(), QStringLiteral("UPDATE kamar SET Status = 'OC' WHERE CAST(nomor AS INTEGER) <= ?"), {occupied});
        compute(lastClose, auditDate);
    };
    // Month and year figures are stored unrounded, so they are rounded here before being compared
    // with two-decimal values.
    auto periods = [this] {
        const QList<double> r = row(QStringLiteral("11"));
        return QList<double>{std::round(r[1] * 100) / 100, std::round(r[2] * 100) / 100};
    };
    // A new year: 60 %, 40 % and 0 % are 5 rooms sold of 15.
    night(3, QDate(2023, 12, 31), QDate(2024, 1, 1));
    night(2, QDate(2024, 1, 1), QDate(2024, 1, 2));
    night(0, QDate(2024, 1, 2), QDate(2024, 1, 3));
    EXPECT_EQ(row(QStringLiteral("11"))[0], 0);
    EXPECT_DOUBLE_EQ(row(QStringLiteral("11"))[1], 100.0 * 5 / 15);
    EXPECT_EQ(periods(), (QList<double>{33.33, 33.33}));

    // A new month restarts the month only: 5 of 5, and 10 of 20 in the year.
    night(5, QDate(2024, 1, 3), QDate(2024, 2, 1));
    // The year has 3 + 2 + 0 + 5 = 10 occupied rooms over four nights of 5 rooms, hence 50 %.
    EXPECT_EQ(periods(), (QList<double>{100, 50}));

    // A new year restarts both.
    night(1, QDate(2024, 2, 1), QDate(2025, 1, 1));
    EXPECT_EQ(periods(), (QList<double>{20, 20}));
}

TEST_F(RoomStatisticsTest, TheDayIsRoundedAndThePeriodIsNot)
{
    rooms(1, 2, "OC");
    rooms(3, 4, "VC");
    // An earlier percentage that must not survive: the period's figure is worked out anew from
    // room counts, so 10 is neither added nor averaged in.
    stored(QStringLiteral("11"), 0, 10, 10);

    compute();

    EXPECT_DOUBLE_EQ(day(QStringLiteral("11")), 33.33);
    // The month holds the full 33.3333..., while the day above holds 33.33.
    EXPECT_DOUBLE_EQ(row(QStringLiteral("11"))[1], 100.0 * 2 / 6);
}

TEST_F(RoomStatisticsTest, NightRevenueIsExactInWholeUnits)
{
    room(QStringLiteral("1"), QStringLiteral("OC"));
    // 33554432 is 2 to the 25th; adding 1 gives a number that single precision cannot hold, so a
    // sum passing through a float would lose the second stay. Both stays share a room and both
    // rates count, unlike their guests.
    stay(QStringLiteral("A"), QStringLiteral("1"), 1, "CI", "S", 33554432);
    stay(QStringLiteral("B"), QStringLiteral("1"), 1, "CI", "S", 1);

    compute();
    EXPECT_DOUBLE_EQ(day(QStringLiteral("16")), 33554433);

    exec(db(), QStringLiteral("UPDATE tamu SET harian = harian + ? WHERE notamu = 'B'"),
         {platform::Money::fromRaw(5000).toSql()}); // 33,554,433.5: ties go to even
    // A second run for the same date replaces the day's figure instead of adding to it.
    compute();
    EXPECT_DOUBLE_EQ(day(QStringLiteral("16")), 33554434);
}

TEST_F(RoomStatisticsTest, WithoutRoomsOccupancyIsLeftAlone)
{
    stored(QStringLiteral("11"), 80, 800, 8000);

    compute();

    EXPECT_DOUBLE_EQ(day(QStringLiteral("03")), 0);
    // With no rooms there is nothing to divide by, so all three figures of '11' keep their old
    // values while '03' is still written as 0.
    EXPECT_EQ(row(QStringLiteral("11")), (QList<double>{80, 800, 8000}));
}

TEST_F(RoomStatisticsTest, AMissingCodeIsSkipped)
{
    rooms(1, 2, "OC");
    exec(db(), QStringLiteral("DELETE FROM statusbulanan WHERE kode = '07'"));
    // '10' is not among the computed codes, so its row has to come through the run unchanged.
    const QList<double> separator = row(QStringLiteral("10"));

    compute();

    EXPECT_DOUBLE_EQ(day(QStringLiteral("03")), 2);
    // '08' is still right with the '07' row gone, so it cannot depend on reading that row back.
    EXPECT_DOUBLE_EQ(day(QStringLiteral("08")), 2);
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM statusbulanan WHERE kode = '07'")).toInt(), 0);
    EXPECT_EQ(row(QStringLiteral("10")), separator);
}

TEST_F(RoomStatisticsTest, ADatabaseErrorFailsTheStepAndTheRollbackKeepsTheRows)
{
    rooms(1, 2, "OC");
    const QStringList before = audittest::snapshot(db(), {QStringLiteral("statusbulanan")});
    // Makes the write to '16' fail inside the database, so the step breaks off with an error in
    // the middle of its work.
    exec(db(), QStringLiteral("CREATE TRIGGER refuse_revenue BEFORE UPDATE ON statusbulanan WHEN OLD.kode = '16' "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    {
        // The inner block ends tx without a commit. That rollback, and not ComputeRoomStatistics
        // itself, is what undoes any rows written before the failure.
        platform::Transaction tx(db());
        EXPECT_THROW(audit::ComputeRoomStatistics(db(), LastClose, AuditDate), platform::DbError);
    }
    EXPECT_EQ(audittest::snapshot(db(), {QStringLiteral("statusbulanan")}), before);
}

} // namespace
