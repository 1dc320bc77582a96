// The week room map built from rooms, stays and reservations: the passes'
// nights, the codes of shared cells, the revenue and the work table.
#include "statistics/forecast.h"
#include "statistics/weekmap.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/queries.h"
#include "support/fixture.h"
#include "support/rows.h"

#include <QStringList>

using platform::Money;
using statistics::ForecastWeek;
using statistics::RoomMap;

namespace {

// Week of Saturday 16 March 2024: day k is 15 + k March.
const QDate Start(2024, 3, 16);
// Days outside 1 to 7 are valid arguments and fall outside the week: day(0) is 15 March, the eve
// of the start, and day(8) is 23 March, the first day after it.
QDate day(int k)
{
    return Start.addDays(k - 1);
}

// Each test starts with rooms 101 to 104, adds its own stays, reservations and charge lines
// through the helpers, then builds the map and compares one room's row at a time.
class WeekMapTest : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        // Whatever rooms the base set-up leaves are cleared, since the expected row lists and
        // progress counts hold only with exactly these four.
        exec("DELETE FROM kamar");
        for (const char *nomor : {"101", "102", "103", "104"})
            room(nomor, "VC");
    }

    void exec(const QString &sql, std::initializer_list<QVariant> values = {})
    {
        platform::execSql(db(), sql, values);
    }
    void exec(const char *sql, std::initializer_list<QVariant> values = {})
    {
        exec(QString::fromLatin1(sql), values);
    }
    void room(const QString &nomor, const QString &status, const QString &tipe = QStringLiteral("STD"))
    {
        testsupport::insertRoom(db(), {.nomor = nomor, .tipe = tipe, .Status = status});
    }
    // The number of nights is passed apart from the two dates, so a case can make them disagree.
    // Unless told otherwise a reservation is confirmed, not checked in and flagged "Q"; the test
    // on the placed flags counts that "Q" again after a build.
    void reservation(const QString &norsv, const QString &room, const QDate &ci, const QDate &co, int lama,
                     const QString &status = QStringLiteral("Confirmed"), const QString &statusCi = QStringLiteral("N"))
    {
        testsupport::insertReservation(db(), {.norsv = norsv, .tanggal_CI = platform::sqlDate(ci),
                                              .Tanggal_CO = platform::sqlDate(co), .nokamar = room, .Status = status,
                                              .lama = lama, .Status_CI = statusCi, .peta = "Q"});
    }
    // As with reservations, the nights are stored as given and not worked out from the dates, and
    // the flag starts as "Q".
    void stay(const QString &notamu, const QString &room, const QString &status, const QDate &ci, const QDate &co,
              int lama)
    {
        testsupport::insertStay(db(), {.nokamar = room, .notamu = notamu, .status = status,
                                       .tanggal_CI = platform::sqlDate(ci), .Tanggal_CO = platform::sqlDate(co),
                                       .lama = lama, .peta = "Q"});
    }
    // The amount is in whole currency units. Leaving out paket stores a typed null string, while a
    // QString passed in, even a null one, is a valid variant and is handed on as it is.
    void line(const QString &notamu, const QString &dept, qint64 whole, const QVariant &paket = QVariant())
    {
        testsupport::insertDailyCharge(db(), {.notamu = notamu, .dept = dept, .jumlah = Money::fromWhole(whole).toSql(),
                                              .paket = paket.isValid() ? paket : QVariant(QMetaType(QMetaType::QString))});
    }

    // Reads the tables afresh at each call and saves nothing, so a test that changes its records
    // has to build again to see the effect.
    RoomMap build() { return statistics::buildRoomMap(db(), ForecastWeek{Start}); }

    // The seven day cells of a room's row; a null cell reads "(null)".
    static QStringList cells(RoomMap &map, const QString &nomor)
    {
        // The room must have a row in the map, because the result of row() is dereferenced at
        // once.
        QStringList out;
        for (const auto &cell : map.row(nomor)->h)
            out << (cell ? *cell : QStringLiteral("(null)"));
        return out;
    }
    // Gives whole units, dropping any fraction, and -1 for a null cell. That keeps a night with
    // zero revenue (0) apart from a night nobody wrote (-1).
    static QList<qint64> revenue(RoomMap &map, const QString &nomor)
    {
        QList<qint64> out;
        for (const auto &cell : map.row(nomor)->r)
            out << (cell ? cell->raw() / Money::Scale : -1);
        return out;
    }
};

// Has to stay the same text that cells() puts out for a null cell.
const QString N = QStringLiteral("(null)");

TEST_F(WeekMapTest, RowsFollowTheRoomsThenRevenueAndExtraBedAndOutOfOrderRoomsTakeEveryDay)
{
    exec("UPDATE kamar SET Status = 'OOO' WHERE nomor = '103'");
    // Inserted last but expected first, which shows that the rows go by room number and not by
    // order of insertion.
    room(QStringLiteral("099"), QStringLiteral("VD"), QStringLiteral("DLX"));
    QList<std::pair<int, int>> progress;
    statistics::saveRoomMap(
        db(), statistics::buildRoomMap(db(), ForecastWeek{Start}, [&](int done, int total) { progress.append({done, total}); }));
    const platform::Rows rows = statistics::roomMapRows(db());
    QStringList order;
    for (int i = 0; i < rows.count(); ++i)
        order << rows.value(i, "nomor").toString() + QLatin1Char('/') + rows.value(i, "tipe").toString();
    EXPECT_EQ(order, QStringList({"099/DLX", "101/STD", "102/STD", "103/STD", "104/STD", "REV/Revenue",
                                  "XBD/Extra Bed"}));
    // Rows count from 0 in the order checked above: 3 is room 103, 1 is the free room 101 and 5 is
    // the revenue row. The out-of-order mark fills the h columns only; the r columns stay null.
    for (int k = 1; k <= 7; ++k) {
        EXPECT_EQ(rows.value(3, QStringLiteral("h%1").arg(k)).toString(), "OOO");
        EXPECT_TRUE(rows.value(3, QStringLiteral("r%1").arg(k)).isNull());
        EXPECT_TRUE(rows.value(1, QStringLiteral("h%1").arg(k)).isNull());
        EXPECT_TRUE(rows.value(5, QStringLiteral("h%1").arg(k)).isNull());
    }
    // One report per room, 099 included; the revenue and extra bed rows are not counted, so the
    // total is 5 and not 7.
    EXPECT_EQ(progress.size(), 5);
    EXPECT_EQ(progress.last(), std::make_pair(5, 5));

    // A second rebuild replaces the rows.
    statistics::saveRoomMap(db(), statistics::buildRoomMap(db(), ForecastWeek{Start}));
    // Five rooms and two closing rows. Had the second save appended, the count would be 14.
    EXPECT_EQ(statistics::roomMapRows(db()).count(), 7);
}

// Places one reservation at a time on room 101 and compares its whole week, so that each way of
// lying across the week's edges is seen alone.
TEST_F(WeekMapTest, ReservationNightsByPass)
{
    // The fields ci, co and lama go into the record unchanged; cells is the row expected for days
    // 1 to 7.
    struct Case {
        const char *name;
        QDate ci, co;
        int lama;
        QStringList cells;
    };
    // The code is a prefix followed by the reservation number; "Co-" is what the helper's default
    // status, Confirmed, gives on a free cell.
    const QString C = QStringLiteral("Co-R1");
    // The departure day is not a night: arriving day 2 for 3 nights fills days 2, 3 and 4. For an
    // arrival before the week the expected cells run back from the departure by lama less one:
    // leaving day 4, lama 5 reaches days 3 to 0, of which 1 to 3 show, and lama 2 reaches day 3
    // only. An arrival inside the week marks its own day even with lama 0. With no departure and
    // an arrival outside the week, the whole row is filled.
    const QList<Case> cases = {
        {"arrives day 2 for 3 nights", day(2), day(5), 3, {N, C, C, C, N, N, N}},
        {"arrives day 6 for 3 nights", day(6), day(9), 3, {N, N, N, N, N, C, C}},
        {"arrived two days before, leaves day 4, lama 5", day(-1), day(4), 5, {C, C, C, N, N, N, N}},
        {"the same with lama 2", day(-1), day(4), 2, {N, N, C, N, N, N, N}},
        {"one night the day before the start", day(0), day(1), 1, {N, N, N, N, N, N, N}},
        {"spanning the week", day(-2), day(9), 11, {C, C, C, C, C, C, C}},
        {"wholly after the week", day(8), day(10), 2, {N, N, N, N, N, N, N}},
        {"wholly before the week", day(-5), day(-2), 3, {N, N, N, N, N, N, N}},
        {"arrival day with no lama", day(3), day(5), 0, {N, N, C, N, N, N, N}},
        {"leaves on the start day", day(-2), day(1), 3, {N, N, N, N, N, N, N}},
        {"arrives on the last day", day(7), day(9), 2, {N, N, N, N, N, N, C}},
        {"dates the wrong way round across the week", day(9), day(-1), 1, {C, C, C, C, C, C, C}},
        {"dates the wrong way round after the week", day(10), day(8), 1, {N, N, N, N, N, N, N}},
        {"no departure, arriving after the week", day(9), QDate(), 1, {C, C, C, C, C, C, C}},
        {"no departure, arrived before the week", day(-3), QDate(), 1, {C, C, C, C, C, C, C}},
        {"no arrival, leaving day 3, lama 2", QDate(), day(3), 2, {N, C, N, N, N, N, N}},
    };
    for (const Case &c : cases) {
        // Without this the previous case's reservation would still hold its nights, and the same
        // number would be inserted twice.
        exec("DELETE FROM reservasi");
        reservation(QStringLiteral("R1"), QStringLiteral("101"), c.ci, c.co, c.lama);
        RoomMap map = build();
        EXPECT_EQ(cells(map, "101"), c.cells) << c.name;
    }
}

TEST_F(WeekMapTest, StayNightsByPassAndTheAfterWeekPassBlanksTheRow)
{
    // In house since before the week, due out on day 4.
    stay(QStringLiteral("G1"), QStringLiteral("101"), QStringLiteral("CI"), day(-3), day(4), 7);
    // In house, departure before the week: no cell.
    stay(QStringLiteral("G2"), QStringLiteral("102"), QStringLiteral("CI"), day(-5), day(-1), 4);
    // Arrived before the start, leaves after the end.
    stay(QStringLiteral("G3"), QStringLiteral("103"), QStringLiteral("CI"), day(-1), day(9), 10);
    // Checked in and out on day 1.
    stay(QStringLiteral("G4"), QStringLiteral("104"), QStringLiteral("CO"), day(1), day(1), 0);
    // Four rooms, one stay each, so no cell is shared and each row shows what a single stay
    // writes.
    RoomMap map = build();
    const QString T1 = QStringLiteral("TM-G1"), T3 = QStringLiteral("TM-G3"), O4 = QStringLiteral("OT-G4");
    // G1 leaves on day 4, so its last night is day 3. An in-house guest reads "TM-" and a
    // checked-out one "OT-"; G4, in and out on day 1 with no nights, still takes that day.
    EXPECT_EQ(cells(map, "101"), QStringList({T1, T1, T1, N, N, N, N}));
    EXPECT_EQ(cells(map, "102"), QStringList({N, N, N, N, N, N, N}));
    EXPECT_EQ(cells(map, "103"), QStringList({T3, T3, T3, T3, T3, T3, T3}));
    EXPECT_EQ(cells(map, "104"), QStringList({O4, N, N, N, N, N, N}));

    // A past week in which room 101's guest arrives after the week: the
    // whole row is the empty text, the out-of-order mark and the other
    // in-house stay included; a reservation on it afterwards shows its own
    // code.
    exec("DELETE FROM tamu");
    // The mark is set so that the blanking has something to overwrite on each day, not just on
    // G6's two nights.
    exec("UPDATE kamar SET Status = 'OOO' WHERE nomor = '101'");
    stay(QStringLiteral("G5"), QStringLiteral("101"), QStringLiteral("CI"), day(9), day(12), 3);
    stay(QStringLiteral("G6"), QStringLiteral("101"), QStringLiteral("CI"), day(1), day(3), 2);
    // This 300 would show on days 1 and 2 if G6's revenue were kept. The zeros expected below mean
    // that the cells were written again; untouched ones would read -1.
    line(QStringLiteral("G6"), QStringLiteral("ROOM"), 300);
    reservation(QStringLiteral("R9"), QStringLiteral("101"), day(7), day(8), 1);
    map = build();
    // A cell holding empty text differs from a null cell, which cells() would show as "(null)".
    const QString E;
    // R9 reads "Co-" and not "XX-" on day 7: a blanked cell does not count as taken, although the
    // row was out of order before.
    EXPECT_EQ(cells(map, "101"), QStringList({E, E, E, E, E, E, QStringLiteral("Co-R9")}));
    // Blanking keeps the revenue cells: G5's (none) over G6's.
    EXPECT_EQ(revenue(map, "101"), QList<qint64>({0, 0, 0, 0, 0, 0, 0}));
}

// Puts several records on the same nights to fix who wins a cell, when the "XX-" mark appears and
// which charge lines make up a night's revenue. The order in which records are inserted here is
// not what decides; the kind of record is.
TEST_F(WeekMapTest, SharedCellsAndRevenue)
{
    exec("UPDATE kamar SET Status = 'OOO' WHERE nomor = '103'");
    // Room 101: in house days 1-2, then a checked-out stay on days 1-3 (the
    // later writer wins, no mark), then a reservation on days 4-5 and a
    // second on day 4, which takes "XX-" with its own revenue.
    stay(QStringLiteral("G1"), QStringLiteral("101"), QStringLiteral("CI"), day(1), day(3), 2);
    stay(QStringLiteral("G2"), QStringLiteral("101"), QStringLiteral("CO"), day(1), day(4), 3);
    line(QStringLiteral("G1"), QStringLiteral("ROOM"), 100);
    line(QStringLiteral("G2"), QStringLiteral("ROOM"), 200);
    reservation(QStringLiteral("R1"), QStringLiteral("101"), day(4), day(6), 2);
    // The "Open" status never reaches the cell: on a taken night "XX-" stands in place of the
    // prefix the status would give.
    reservation(QStringLiteral("R2"), QStringLiteral("101"), day(4), day(5), 1, QStringLiteral("Open"));
    line(QStringLiteral("R1"), QStringLiteral("ROOM"), 40);
    line(QStringLiteral("R2"), QStringLiteral("ROOM"), 50);
    // A reservation on a night of an in-house stay (room 102) and on an
    // out-of-order room (103).
    stay(QStringLiteral("G3"), QStringLiteral("102"), QStringLiteral("CI"), day(-1), day(9), 10);
    // One night in the middle of G3's stay, so the cells on both sides show that only the shared
    // night changes hands.
    reservation(QStringLiteral("R3"), QStringLiteral("102"), day(2), day(3), 1);
    line(QStringLiteral("R3"), QStringLiteral("ROOM"), 70);
    reservation(QStringLiteral("R4"), QStringLiteral("103"), day(5), day(6), 1, QStringLiteral("Deposit"));
    line(QStringLiteral("R4"), QStringLiteral("ROOM"), 80);
    // A package stay: the package line, extra bed and breakfast left out;
    // the package's component lines count.
    stay(QStringLiteral("G4"), QStringLiteral("104"), QStringLiteral("CI"), day(7), day(8), 1);
    line(QStringLiteral("G4"), QStringLiteral("ROOM"), 900, QStringLiteral("PACK"));
    line(QStringLiteral("G4"), QStringLiteral("ROOM"), 600, QStringLiteral("B001"));
    // Breakfast is left out even as a component of the package, unlike the ROOM line with the same
    // paket just above.
    line(QStringLiteral("G4"), QStringLiteral("BFST"), 50, QStringLiteral("B001"));
    line(QStringLiteral("G4"), QStringLiteral("XBED"), 30);
    // Has an explicit QString for paket instead of the helper's typed null, and is expected to
    // count all the same.
    line(QStringLiteral("G4"), QStringLiteral("MINI"), 25, QString());
    // A cancelled and a deleted reservation that kept their rooms, one
    // checked in and one without a room: no cell.
    reservation(QStringLiteral("R5"), QStringLiteral("104"), day(1), day(3), 2, QStringLiteral("Cancel"));
    reservation(QStringLiteral("R6"), QStringLiteral("104"), day(1), day(3), 2, QStringLiteral("Deleted"));
    reservation(QStringLiteral("R7"), QStringLiteral("104"), day(3), day(4), 1, QStringLiteral("Confirmed"),
                QStringLiteral("Y"));
    reservation(QStringLiteral("R8"), QStringLiteral("-"), day(1), day(3), 2);
    // A stay whose room has no row is skipped.
    stay(QStringLiteral("G9"), QStringLiteral("999"), QStringLiteral("CI"), day(1), day(3), 2);

    RoomMap map = build();
    const QString O2 = QStringLiteral("OT-G2"), T3 = QStringLiteral("TM-G3"), O = QStringLiteral("OOO");
    // G2 covers G1's two nights without a mark, since only a reservation on a taken cell gets one.
    // On day 4 R2 finds R1 there and becomes "XX-R2"; on day 5 R1 is alone and keeps "Co-".
    EXPECT_EQ(cells(map, "101"), QStringList({O2, O2, O2, QStringLiteral("XX-R2"), QStringLiteral("Co-R1"), N, N}));
    // A stay's lines are repeated on each of its nights, not divided: 200 on all three days of G2.
    // Day 4 holds R2's 50 alone, not 90 with R1's 40 added.
    EXPECT_EQ(revenue(map, "101"), QList<qint64>({200, 200, 200, 50, 40, -1, -1}));
    EXPECT_EQ(cells(map, "102"), QStringList({T3, QStringLiteral("XX-R3"), T3, T3, T3, T3, T3}));
    // The cells count from 0, so r[1] is day 2, the shared night.
    EXPECT_EQ(map.row("102")->r[1], Money::fromWhole(70));
    // A stay without charge lines writes a zero amount, which is not the null of a free night.
    EXPECT_EQ(map.row("102")->r[0], Money()); // G3 has no lines
    EXPECT_EQ(cells(map, "103"), QStringList({O, O, O, O, QStringLiteral("XX-R4"), O, O}));
    // The out-of-order days have no revenue at all (-1); only R4's night on day 5 carries its 80.
    EXPECT_EQ(revenue(map, "103"), QList<qint64>({-1, -1, -1, -1, 80, -1, -1}));
    EXPECT_EQ(cells(map, "104"), QStringList({N, N, N, N, N, N, QStringLiteral("TM-G4")}));
    // 600 for the room component and 25 for the MINI line make 625; the 900 package line, 50
    // breakfast and 30 extra bed are left out.
    EXPECT_EQ(map.row("104")->r[6], Money::fromWhole(625));
}

// Uses one record that touches the week and one wholly before it in both tables, and saves the map
// as well as building it. A record whose flag was changed would drop out of the counts below.
TEST_F(WeekMapTest, BuildingLeavesThePlacedFlagsAndTheHotelsTablesAlone)
{
    reservation(QStringLiteral("R1"), QStringLiteral("101"), day(2), day(5), 3);
    reservation(QStringLiteral("R2"), QStringLiteral("102"), day(-3), day(-1), 2);
    stay(QStringLiteral("G1"), QStringLiteral("103"), QStringLiteral("CI"), day(-3), day(4), 7);
    stay(QStringLiteral("G2"), QStringLiteral("104"), QStringLiteral("CO"), day(-3), day(-2), 1);
    statistics::saveRoomMap(db(), statistics::buildRoomMap(db(), ForecastWeek{Start}));
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM reservasi WHERE peta = 'Q'")).toInt(), 2);
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM tamu WHERE peta = 'Q'")).toInt(), 2);
}

TEST_F(WeekMapTest, DateAndWeekdayRowsOfTheForecast)
{
    // The numbering runs from Sunday as 1 to Saturday as 7, unlike QDate::dayOfWeek(), where
    // Monday is 1 and Sunday 7.
    EXPECT_EQ(statistics::weekdayNumber(QDate(2024, 3, 17)), 1); // a Sunday
    EXPECT_EQ(statistics::weekdayNumber(QDate(2024, 3, 16)), 7);

    // No rows yet: nothing to write, no failure.
    statistics::writeDateRow(db(), Start);
    // Two "Day" rows on purpose: the weekday names are expected in the first one only.
    exec("INSERT INTO roomavail (kode, remark) VALUES ('', 'Date'), ('', 'Day'), ('', 'Day')");
    statistics::writeDateRow(db(), Start);
    statistics::writeWeekdayRow(db(), Start);
    const platform::Rows rows = platform::queryRows(
        db(), QStringLiteral("SELECT h1, h2, h3, h4, h5, h6, h7 FROM roomavail ORDER BY urut"));
    QStringList dates, days, second;
    // The columns h1 to h7 are read by position, 0 to 6; the row index 0 is the date row, 1 and 2
    // the weekday rows.
    for (int k = 0; k < 7; ++k) {
        dates << rows.value(0, k).toString();
        days << rows.value(1, k).toString();
        second << rows.value(2, k).toString();
    }
    EXPECT_EQ(dates, QStringList({"16/03/2024", "17/03/2024", "18/03/2024", "19/03/2024", "20/03/2024",
                                  "21/03/2024", "22/03/2024"}));
    // The names start with Saturday because the week does, so h1 is not tied to a fixed weekday
    // number.
    EXPECT_EQ(days, QStringList({"Sabtu", "Minggu", "Senin", "Selasa", "Rabu", "Kamis", "Jumat"}));
    EXPECT_EQ(second, QStringList({"", "", "", "", "", "", ""}));
}

} // namespace
