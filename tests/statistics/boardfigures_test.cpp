// The status board's figures on one business day: today's movements and
// arrivals, the expected-revenue table and its warnings, the room revenue,
// the revenue groups, ARR, RevPar, the tonight figures, Refresh, the
// breakdown windows and a failed count.
#include "statistics/statistik.h"

#include "platform/database.h"
#include "platform/messages.h"
#include "platform/money.h"
#include "platform/queries.h"
#include "platform/windowregistry.h"
#include "statistics/board.h"
#include "statistics/boardfigures.h"
#include "statistics/ratewindow.h"
#include "statistics/registration.h"
#include "support/fixture.h"
#include "support/rows.h"
#include "support/windows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <limits>

using platform::windows;
using statistics::statistik;

namespace {

// Builds a small hotel whose figures can be worked out by hand: ten rooms, two of them occupied,
// five posting codes and a business day of 15 March 2024. The helpers add one row each, and
// businessDay() combines them into the case that most tests start from. Tests add or change rows
// either before the board is opened, to affect its load, or after it, to affect Refresh.
class BoardFigures : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        statistics::registerStatisticsWindows(windows());
        // Rows already in the database would be counted too, so these tables are emptied before
        // the test's own rows go in.
        for (const char *table : {"kamar", "tamu", "reservasi", "tagihanharian", "tagihan", "pos"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)).toLatin1().constData());
        // The last close on the 14th in the evening: guests leaving on the 15th are due out.
        exec("UPDATE posting SET tanggal = '2024-03-14', jam = '23:30:00' WHERE kode = 'CL'");
        // Rooms 104 and 105 are occupied and the other eight vacant. That gives the 10 rooms for
        // sale and 2 rooms sold behind the expected figures.
        for (int n = 101; n <= 110; ++n)
            testsupport::insertRoom(db(), {.nomor = QString::number(n), .tipe = "STD",
                                           .Status = n == 104 || n == 105 ? QStringLiteral("OC") : QStringLiteral("VC")});
        // The second argument decides the revenue group: Y is room revenue, B breakfast, F food
        // and beverage, N other. PKG is room revenue like ROOM, but with P for its package flag.
        code("ROOM", "Y", "S", "N");
        code("BFST", "B", "S", "N");
        code("REST", "F", "S", "N");
        code("LAUNDRY", "N", "S", "N");
        code("PKG", "Y", "P", "N");
    }
    void exec(const char *sql, std::initializer_list<QVariant> values = {})
    {
        platform::execSql(db(), QString::fromLatin1(sql), values);
    }
    void code(const char *kode, const char *pendapatan, const char *paket, const char *kas)
    {
        testsupport::insertPostingCode(db(), {.kode = QString::fromLatin1(kode), .kas = QString::fromLatin1(kas),
                                              .pendapatan = QString::fromLatin1(pendapatan),
                                              .paket = QString::fromLatin1(paket)});
    }
    static QVariant amount(qint64 whole) { return platform::Money::fromWhole(whole).toSql(); }
    // Books an arrival for the business day. A room of "-" means that none is assigned yet: such a
    // booking counts as an arrival but not among the arrivals with a room.
    void arrival(const char *norsv, const char *status, const char *nokamar, int pax)
    {
        testsupport::insertReservation(db(), {.norsv = QString::fromLatin1(norsv),
                                              .nama = QStringLiteral("Guest ") + QString::fromLatin1(norsv),
                                              .tanggal_CI = "2024-03-15", .tanggal_rs = "2024-03-10",
                                              .nokamar = QString::fromLatin1(nokamar),
                                              .Status = QString::fromLatin1(status), .pax = pax, .Status_CI = "N"});
    }
    // A routine daily charge of a reservation (by its number) or of a stay.
    void charge(const char *owner, const char *status, const char *dept, qint64 jumlah, const char *nobill = "RT",
                const char *paket = "-")
    {
        testsupport::insertDailyCharge(db(), {.notagihan = QString::fromLatin1(owner),
                                              .NoBill = QString::fromLatin1(nobill),
                                              .notamu = QString::fromLatin1(owner), .dept = QString::fromLatin1(dept),
                                              .jumlah = amount(jumlah), .Status = QString::fromLatin1(status),
                                              .paket = QString::fromLatin1(paket)});
    }
    void stay(const char *notamu, const char *nokamar, const char *status, const char *ci, const char *co)
    {
        testsupport::insertStay(db(), {.nokamar = QString::fromLatin1(nokamar), .notamu = QString::fromLatin1(notamu),
                                       .status = QString::fromLatin1(status), .tanggal_CI = QString::fromLatin1(ci),
                                       .Tanggal_CO = QString::fromLatin1(co), .pax = 1, .segmen = "FIT"});
    }
    // The line is written with eod N, so it belongs to the day not yet audited.
    void folioLine(const char *dept, qint64 jumlah, qint64 tax = 0, qint64 service = 0)
    {
        testsupport::insertFolioLine(db(), {.nobill = "BL1", .dept = QString::fromLatin1(dept),
                                            .jumlah = amount(jumlah), .tax = amount(tax), .service = amount(service),
                                            .eod = "N"});
    }
    // The day of the issue: four arrivals, two stays in house, a day use and
    // an unaudited room line.
    void businessDay()
    {
        arrival("A", "Confirmed", "101", 2);
        charge("A", "RV", "ROOM", 500000);
        charge("A", "RV", "BFST", 50000);
        arrival("B", "Confirmed", "-", 1);
        // C has a room but no daily charge, which is what brings up the warning. B has no charge
        // either, and no room, and draws none.
        arrival("C", "Open", "102", 1);
        arrival("D", "Deposit", "103", 2);
        // The package line and its parts point at each other: the package has bill RT9 and package
        // PACK, its parts the reverse. The parts, 600000 + 200000, add up to the package's 800000,
        // so counting both would double the revenue.
        charge("D", "RV", "PKG", 800000, "RT9", "PACK");
        charge("D", "RV", "ROOM", 600000, "PACK", "RT9");
        charge("D", "RV", "BFST", 200000, "PACK", "RT9");
        // Leaves on the 15th, so it is the one stay due out. Its room charge of 400000 is taken
        // off tonight's revenue.
        stay("G104", "104", "CI", "2024-03-13", "2024-03-15");
        charge("G104", "CI", "ROOM", 400000);
        charge("G104", "CI", "BFST", 50000);
        stay("G105", "105", "CI", "2024-03-14", "2024-03-17");
        charge("G105", "CI", "ROOM", 600000);
        // Arrives and leaves on the 15th, which makes it the day use. Its 300000 is added to the
        // revenue although the guest has checked out.
        stay("G201", "106", "CO", "2024-03-15", "2024-03-15");
        charge("G201", "CO", "ROOM", 300000);
        folioLine("ROOM", 100000);
    }
    static QString warningOfC()
    {
        return QStringLiteral(" Reservasi Nomor : C Nama :Guest C belum ada tagihan rutin harian nya, silhakan di "
                              "isi untuk hitungan ARR yang akurat ...");
    }
    // Compares the full text, so other messages on the list do not change the count.
    int warningsOfC() const
    {
        int n = 0;
        for (const platform::MessageRequest &m : messages.shown)
            n += m.text == warningOfC() ? 1 : 0;
        return n;
    }
    statistik *open() { return testsupport::open<statistik>(); }
};

TEST_F(BoardFigures, TheLoadCountsTheDayAndComputesEveryFigure)
{
    businessDay();
    statistik *w = open();
    ASSERT_TRUE(w);
    // Arrivals by status: all, with a room, guests.
    EXPECT_EQ(w->Text30->text(), "2");
    // Confirmed is A and B: two bookings, 2 + 1 = 3 guests, and one with a room because B has
    // none.
    EXPECT_EQ(w->Text32->text(), "3");
    EXPECT_EQ(w->Text29->text(), "1");
    EXPECT_EQ(w->Text27->text(), "1");
    EXPECT_EQ(w->Text26->text(), "1");
    EXPECT_EQ(w->Text34->text(), "1");
    EXPECT_EQ(w->Text33->text(), "1");
    // The arrivals of the three statuses together: 2 confirmed, 1 open and 1 with a deposit.
    EXPECT_EQ(w->txt5->text(), "4");
    // The package counts with its own line; breakfast does not.
    EXPECT_EQ(w->Text39->text(), "1300000");
    const platform::Rows rows = platform::queryRows(
        db(), QStringLiteral("SELECT norsv, kamar, Status, dept, jumlah FROM revexptd ORDER BY norsv"));
    // One row for each arrival whose charges count: A with its room line and D with its package
    // line. B and C have no charges and get no row.
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(rows.value(0, 3).toString(), "ROOM");
    EXPECT_EQ(rows.value(1, 2).toString(), "Deposit");
    EXPECT_EQ(rows.value(1, 3).toString(), "PKG");
    EXPECT_EQ(platform::Money::fromSql(rows.value(1, 4)), platform::Money::fromWhole(800000));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text,
              " Reservasi Nomor : C Nama :Guest C belum ada tagihan rutin harian nya, silhakan di isi untuk "
              "hitungan ARR yang akurat ...");
    EXPECT_EQ(messages.last().title, platform::programTitle());

    // Movements, departures and room revenue.
    EXPECT_EQ(w->Text8->text(), "0");
    EXPECT_EQ(w->Text11->text(), "1");
    EXPECT_EQ(w->Text42->text(), "1");
    EXPECT_EQ(w->Text36->text(), "1");
    EXPECT_EQ(w->Text37->text(), "1");
    EXPECT_EQ(w->Text44->text(), "0");
    // The two in-house room charges and the unaudited folio line: 400000 + 600000 + 100000.
    EXPECT_EQ(w->Text40->text(), "1100000");
    EXPECT_EQ(w->Text41->text(), "400,000.00");
    EXPECT_EQ(w->Text43->text(), "300,000.00");
    // Tonight's revenue is the expected arrivals plus the room revenue and the day use, less the
    // stay due out: 1,300,000 + 1,100,000 + 300,000 - 400,000 = 2,300,000.
    EXPECT_EQ(w->Label12->text(), "2,300,000.00");
    // The average leaves out the folio's 100,000 and divides by 5 rooms: 2,200,000 / 5. The RevPar
    // on the next line keeps it and divides by the 10 rooms for sale: 2,300,000 / 10.
    EXPECT_EQ(w->Label29->text(), "440,000.00");
    EXPECT_EQ(w->Label16->text(), "230,000.00");
    EXPECT_EQ(w->Text22->text(), "5");
    EXPECT_EQ(w->Text18->text(), "5");
    EXPECT_EQ(w->Text16->text(), "5");
    // 5 of 10 rooms. A whole percentage keeps its decimal point, so the text ends in a point.
    EXPECT_EQ(w->Text17->text(), "50.");
    // Only the breakfast of the guest in house counts here. Those of the arriving reservations A
    // and D do not.
    EXPECT_EQ(w->lblBfst->text(), "50,000.00");
}

TEST_F(BoardFigures, RefreshRecountsAndWarnsAgainButKeepsTheRevenueFiguresOfTheLoad)
{
    businessDay();
    statistik *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(warningsOfC(), 1);
    arrival("E", "Open", "-", 3);
    stay("G107", "107", "CI", "2024-03-14", "2024-03-16");
    // The stay helper writes every guest as FIT, so house use is set afterwards.
    exec("UPDATE tamu SET segmen = 'HU' WHERE notamu = 'G107'");
    exec("UPDATE kamar SET Status = 'OC' WHERE nomor = '107'");
    // Raises the in-house charges by 1,000. Text40 must follow it, while the total and the average
    // must stay as they were loaded.
    charge("G105", "CI", "ROOM", 1000);
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    EXPECT_EQ(warningsOfC(), 2);
    EXPECT_EQ(w->Text27->text(), "2");
    // C's one guest and E's three.
    EXPECT_EQ(w->Text28->text(), "4");
    EXPECT_EQ(w->txt5->text(), "5"); // this count's arrivals
    EXPECT_EQ(w->Text44->text(), "1");
    EXPECT_EQ(w->Text3->text(), "2");
    EXPECT_EQ(w->Text40->text(), "1101000");
    EXPECT_EQ(w->Label12->text(), "2,300,000.00");
    EXPECT_EQ(w->Label29->text(), "440,000.00");
    EXPECT_EQ(w->Text22->text(), "5");
    // The table is rebuilt and not added to: a second count that only appended would leave four
    // rows. E has no charges and so adds none.
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM revexptd")).toInt(), 2);
}

TEST_F(BoardFigures, TheRevenueGroupsCountTheirOwnCodesAndBreakfastNeverCountsAsOther)
{
    folioLine("REST", 100000, 11000, 10000);
    folioLine("LAUNDRY", 20000);
    folioLine("BFST", 5000);
    // Gives breakfast the same group as LAUNDRY. Its amounts must still be reported as breakfast
    // and stay out of the other revenue.
    exec("UPDATE pos SET pendapatan = 'N', kas = 'N' WHERE kode = 'BFST'");
    stay("G104", "104", "CI", "2024-03-13", "2024-03-16");
    charge("G104", "CI", "BFST", 50000);
    const statistics::RevenueFigures f = statistics::readRevenueFigures(db());
    EXPECT_EQ(f.foodAndBeverage.standard(), "100,000.00");
    EXPECT_EQ(f.taxAndService.standard(), "21,000.00");
    // Breakfast has two sources: 5,000 on the folio and 50,000 from the daily charge of the guest
    // in house.
    EXPECT_EQ(f.breakfast.standard(), "55,000.00");
    // Only the laundry line. With breakfast's folio line counted as well it would be 25,000.
    EXPECT_EQ(f.other.standard(), "20,000.00");
}

TEST_F(BoardFigures, TheAverageRateRuleAndTheBoardWithoutRoomsSold)
{
    const platform::Money revenue = platform::Money::fromWhole(2200000);
    EXPECT_EQ(statistics::averageRoomRateText(revenue, 5), "440,000.00");
    // Zero or fewer rooms give 0.00 instead of a division. On the board the same case reads plain
    // 0, as checked further down.
    EXPECT_EQ(statistics::averageRoomRateText(revenue, 0), "0.00");
    EXPECT_EQ(statistics::averageRoomRateText(revenue, -1), "0.00");

    businessDay();
    exec("UPDATE kamar SET Status = 'VC'");
    statistik *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Label29->text(), "0");
    EXPECT_EQ(w->Label16->text(), "0");
}

TEST_F(BoardFigures, AnInHouseChargeAboveSinglePrecisionStaysExact)
{
    stay("G105", "105", "CI", "2024-03-14", "2024-03-17");
    // 16,777,217 is 2 to the 24th plus 1, the first whole number a single-precision value cannot
    // hold; it would become 16,777,216. The raw amount counts 10,000 to the unit, hence the four
    // extra zeros.
    testsupport::insertDailyCharge(db(), {.notagihan = "G105", .NoBill = "RT", .notamu = "G105", .dept = "ROOM",
                                          .jumlah = platform::Money::fromRaw(167772170000LL).toSql(), .Status = "CI"});
    statistik *w = open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Text40->text(), "16777217");
    EXPECT_EQ(w->Label12->text(), "16,777,217.00");
    // The same amount over the ten rooms for sale. The last digit would show a loss of precision
    // here too.
    EXPECT_EQ(w->Label16->text(), "1,677,721.70");
}

TEST_F(BoardFigures, TheDoubleClicksFillTheRateWindowsAndASecondOneRefreshesTheOpenWindow)
{
    businessDay();
    statistik *w = open();
    ASSERT_TRUE(w);
    w->show();
    QTest::mouseDClick(w->Label29, Qt::LeftButton);
    QTest::mouseDClick(w->Label16, Qt::LeftButton);
    auto *arr = testsupport::find<statistics::ARR>();
    auto *revpar = testsupport::find<statistics::Revpar>();
    ASSERT_TRUE(arr && revpar);
    // The window lists 6 rooms sold, the 2 sold now plus all 4 arrivals, while the rate beside it
    // divides by 5. The two figures follow different rules and are not expected to agree.
    EXPECT_EQ(arr->Text12->text(), "6");
    EXPECT_EQ(arr->Text16->text(), "6");
    EXPECT_EQ(arr->Text5->text(), "440,000.00");
    EXPECT_EQ(arr->Label2->text(), "Room Sold");
    EXPECT_EQ(revpar->Text12->text(), "10");
    EXPECT_EQ(revpar->Text16->text(), "6");
    EXPECT_EQ(revpar->Text5->text(), "230,000.00");
    EXPECT_EQ(revpar->Label2->text(), "Total Saleable Room");
    // These boxes are the parts of the total: room revenue 1,100,000, expected arrivals 1,300,000
    // from 4 bookings, and 400,000 for the stay due out.
    EXPECT_EQ(revpar->Text1->text(), "1,100,000.00");
    EXPECT_EQ(revpar->Text6->text(), "1,300,000.00");
    EXPECT_EQ(revpar->Text4->text(), "4");
    EXPECT_EQ(revpar->Text10->text(), "400,000.00");
    EXPECT_EQ(revpar->Text7->text(), w->Label12->text());

    // The box is emptied so that its old text cannot pass for a refill. The second double click
    // must fill it again in the same window, not open another.
    arr->Text12->clear();
    QTest::mouseDClick(w->Label29, Qt::LeftButton);
    EXPECT_EQ(testsupport::find<statistics::ARR>(), arr);
    EXPECT_EQ(arr->Text12->text(), "6");
}

TEST_F(BoardFigures, AFailedCountLeavesEveryBoxAsItWasAndSaysSo)
{
    businessDay();
    statistik *w = open();
    ASSERT_TRUE(w);
    // Removes the warning from the load, so that the failure text must be the one message left.
    messages.clear();
    const QStringList before = {w->Text30->text(), w->Text40->text(), w->Text36->text(), w->Text39->text()};
    // A change that a successful count would show: confirmed would go from 2 to 3. Without it,
    // unchanged boxes would prove nothing.
    arrival("E", "Confirmed", "-", 3);
    // With the table gone under its name, a query of the count fails. Other parts of the count
    // could still succeed, and their results must not reach the boxes either.
    exec("ALTER TABLE tagihan RENAME TO tagihan_gone");
    QTest::mouseClick(w->Command1, Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, "Proses tidak berhasil ...!");
    EXPECT_EQ(messages.last().title, "Pesan");
    EXPECT_EQ((QStringList{w->Text30->text(), w->Text40->text(), w->Text36->text(), w->Text39->text()}), before);
    // The expected-revenue table must also keep its two rows. A failure may not leave it emptied
    // or half rebuilt.
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM revexptd")).toInt(), 2);
    exec("ALTER TABLE tagihan_gone RENAME TO tagihan");
}

// Works on plain counts without a database or a window, so each rule can be tried with room
// figures that the board's own data does not produce.
TEST(TonightFigures, TheCountsRulesOverTheRoomFigures)
{
    using statistics::BoardRooms;
    using platform::Money;
    // The business day above: four arrivals (three with a room), a day use,
    // one due out.
    statistics::TodayCounts day;
    day.tentative = {.total = 1, .rooms = 1};
    day.confirmed = {.total = 2, .rooms = 1};
    day.deposit = {.total = 1, .rooms = 1};
    day.dayUse = 1;
    day.dueOut = 1;
    day.expectedArrivalRevenue = Money::fromWhole(1300000);
    day.inHouseRoomCharges = Money::fromWhole(1000000);
    day.folioRoomRevenue = Money::fromWhole(100000);
    day.dueOutRoomCharges = Money::fromWhole(400000);
    day.dayUseRoomCharges = Money::fromWhole(300000);
    statistics::TodayCounts houseUse = day;
    houseUse.houseUse = 1;

    struct Case {
        const char *name;
        // Held by reference, so the counts declared above must outlive the table of cases.
        const statistics::TodayCounts &counts;
        BoardRooms rooms;
        int soldWithArrivals, available, occupied;
        const char *occupancy, *arr, *revpar;
    } cases[] = {
        // The average rate: 2,200,000 sold (the unaudited folio lines left
        // out) over 5 rooms sold tonight (2 now, 1 day use, 3 arrivals with
        // a room, 1 due out).
        {"business day", day, {10, 2, 2}, 6, 5, 5, "50.", "440,000.00", "230,000.00"},
        // One more room sold now is one more room the rate divides by.
        {"one more sold", day, {10, 3, 3}, 7, 4, 6, "60.", "366,666.67", "230,000.00"},
        // House use is given back to tonight's rooms for sale.
        {"house use", houseUse, {9, 3, 2}, 6, 4, 5, "55.56", "440,000.00", "255,555.56"},
        // Without a room sold now the rates stay 0, whatever arrives.
        {"nothing sold", day, {10, 0, 0}, 4, 7, 3, "30.", "0", "0"},
        // More arrivals than rooms: tonight is overbooked, not clamped.
        {"overbooked", day, {2, 2, 2}, 6, -3, 5, "250.", "440,000.00", "1,150,000.00"},
        {"no rooms for sale", day, {0, 0, 0}, 4, -3, 3, "0", "0", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.counts.arrivalsExpected(), 4);
        // Adds all arrivals, with or without a room: 2 sold now + 4 = 6 on the business day.
        EXPECT_EQ(c.counts.roomsSoldWithArrivals(c.rooms.sold), c.soldWithArrivals);
        // Rooms for sale less those sold, plus the one due out, less the arrivals: 10 - 2 + 1 - 4
        // = 5. The overbooked case gives 2 - 2 + 1 - 4 = -3, and the result may stay negative.
        EXPECT_EQ(c.counts.availableTonight(c.rooms), c.available);
        // Sold now plus arrivals less the one due out, 2 + 4 - 1 = 5. The day use is not in it, as
        // that room is free again tonight.
        EXPECT_EQ(c.counts.occupiedTonight(c.rooms), c.occupied);
        // Occupied tonight over the rooms for sale: 5 of 9 is 55.56, and 5 of 2 is 250, not capped
        // at 100. With no rooms for sale the text is 0 and nothing is divided.
        EXPECT_EQ(c.counts.occupancyTonightText(c.rooms), c.occupancy);
        EXPECT_EQ(c.counts.averageRateText(c.rooms), c.arr);
        // Total revenue over the rooms for sale: 2,300,000 / 9 = 255,555.56 in the house-use case.
        // It is 0 when no room is sold now, even with 10 rooms for sale.
        EXPECT_EQ(c.counts.revParText(c.rooms), c.revpar);
    }
}

TEST(TonightFigures, TheRoomsForSaleOfEachListedSelection)
{
    using statistics::RoomSelection;
    // The counts overlap: the house-use room is one of the five occupied. Rooms for sale start
    // from all 12, less the 2 out of order.
    statistics::RoomGuestRows rows;
    rows.rooms = 12;
    rows.other = 2; // out of order
    rows.occupied = 5;
    rows.houseUse = 1;
    struct Case {
        RoomSelection selection;
        int saleable, sold;
        // Empty means that the selection has no such figure, which is not the same as 0 rooms
        // available.
        std::optional<int> availableNow;
    } cases[] = {
        {RoomSelection::All, 9, 4, 5},
        {RoomSelection::Type, 10, 5, std::nullopt},
        {RoomSelection::Location, 9, 5, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.selection));
        // The selections treat house use differently. All takes it off both figures: 12 - 2 - 1 =
        // 9 for sale and 5 - 1 = 4 sold. Type takes it off neither, 10 and 5. Location takes it
        // off the rooms for sale only, 9 and 5.
        const statistics::BoardRooms r = statistics::boardRooms(c.selection, rows);
        EXPECT_EQ(r.saleable, c.saleable);
        EXPECT_EQ(r.inHouse, 5);
        EXPECT_EQ(r.sold, c.sold);
        // Rooms for sale less rooms sold: 9 - 4 = 5 for All and 9 - 5 = 4 for Location.
        EXPECT_EQ(statistics::availableNow(c.selection, rows), c.availableNow);
    }
}

// The persons in house add up each occupied room's stored count; a count
// past an int's range (or one that would carry the sum past it) adds none,
// never what a plain conversion makes of it.
class RoomGuestCounts : public testsupport::HotelTest {};

TEST_F(RoomGuestCounts, ACountPastAnIntsRangeAddsNoPersons)
{
    // Room 101 holds 2 persons throughout, and the case's count goes to room 102. So 5 gives 7,
    // and a count that is left out gives 2. The largest int fits by itself but not on top of 2, so
    // it adds none; two less than that brings the sum exactly to the limit.
    const struct {
        QVariant pax;
        int persons;
    } cases[] = {
        {5, 7},
        {QStringLiteral("9223372036854775807"), 2},
        {qlonglong(3000000000), 2},
        {std::numeric_limits<int>::max(), 2},
        {std::numeric_limits<int>::max() - 2, std::numeric_limits<int>::max()},
    };
    // Other rooms or stays would add their own persons to the sum.
    for (const char *table : {"tamu", "kamar"})
        platform::execSql(db(), QStringLiteral("DELETE FROM ") + QString::fromLatin1(table));
    for (const char *room : {"101", "102"}) {
        testsupport::insertRoom(db(), {.nomor = QString::fromLatin1(room), .tipe = "STD", .Status = "OC"});
        testsupport::insertStay(db(), {.nokamar = QString::fromLatin1(room), .notamu = QString::fromLatin1(room),
                                       .nama = QStringLiteral("Guest"), .status = QStringLiteral("CI"), .pax = 2});
    }
    for (const auto &c : cases) {
        SCOPED_TRACE(c.pax.toString().toStdString());
        // Each case overwrites the count of the one before, so the cases do not build on each
        // other. The value is bound and not written into the text, which lets a case pass either a
        // number or a string.
        platform::execSql(db(), QStringLiteral("UPDATE tamu SET pax = ? WHERE nokamar = '102'"), {c.pax});
        EXPECT_EQ(statistics::countRoomGuests(db(), statistics::RoomSelection::All, QString()).persons, c.persons);
    }
}

} // namespace
