// The density chart: the month built from stays, reservations and
// out-of-order rooms, and the window that shows it.
#include "rooms/sediakamar.h"

#include "core/connection.h"
#include "platform/colors.h"
#include "platform/database.h"
#include "platform/queries.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "handoffs/isireservasi.h"
#include "handoffs/isitamu.h"
#include "handoffs/pilihkamar.h"
#include "handoffs/windows.h"
#include "platform/dates.h"
#include "platform/form.h"
#include "platform/reportpreview.h"
#include "rooms/chartgrid.h"
#include "rooms/ctkpeta.h"
#include "rooms/densitychart.h"
#include "rooms/registration.h"
#include "support/fixture.h"
#include "support/gridcells.h"
#include "support/rows.h"
#include "support/windows.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

using platform::windows;
using namespace rooms;

namespace {

// The blanks at both ends belong to the text, because the refusal test compares the whole string
// exactly.
const QString BadMonthYear = QStringLiteral(" Bulan atau tahun tidak benar ... ");

TEST(ChartMonthText, OnlyAMonthAndAFourDigitYearAreTaken)
{
    // Blanks around the digits are allowed, since the window's own boxes show " 3" and " 2024".
    // The dereference relies on a value being returned, so an accepted text that began to be
    // refused would read an empty result here.
    EXPECT_EQ(chartMonth(QStringLiteral(" 3"), QStringLiteral(" 2024"))->month, 3);
    EXPECT_EQ(chartMonth(QStringLiteral("12"), QStringLiteral("2024 "))->year, 2024);
    // The refused pairs cover both edges of the month (0 and 13), letters, a sign, a stray quote,
    // an empty box, and years that are not four digits or are "0000". A single bad half is enough
    // to refuse the pair.
    for (auto [m, y] : {std::pair{"13", "2024"}, std::pair{"0", "2024"}, std::pair{" x", "2024"},
                        std::pair{"3", "24"}, std::pair{"3", "20245"}, std::pair{"", "2024"},
                        std::pair{"3", "0000"}, std::pair{"-3", "2024"}, std::pair{"3'", "2024"}})
        EXPECT_FALSE(chartMonth(QString::fromLatin1(m), QString::fromLatin1(y))) << m << " " << y;
}

TEST(ChartColours, TheFirstTwoCharactersChooseExactly)
{
    // The part after the dash plays no role here. "De" covers both Deposit and Deleted, so those
    // two statuses share the colour of "Co", while Open, Walk In and Cancel share another.
    for (auto [text, colour] : {std::pair{"De-RV1", 0xFFC0DDu}, std::pair{"Co-RV1", 0xFFC0DDu},
                                std::pair{"TM-CI1", 0x80FF80u}, std::pair{"XX-RV1", 0xC0C0FFu},
                                std::pair{"Op-RV1", 0xC0FFFFu}, std::pair{"Wa-RV1", 0xC0FFFFu},
                                std::pair{"Ca-RV1", 0xC0FFFFu}})
        EXPECT_EQ(chartCellColour(QString::fromLatin1(text)), colour) << text;
    // No value means that the cell keeps its plain background. The match is case-sensitive, so
    // "co" and "tm" find nothing, and a one-letter status gives "W-", which is no known pair
    // either.
    for (const char *text : {"OOO", "Bl-RV1", "co-RV1", "tm-CI1", "", "W-RV1"})
        EXPECT_EQ(chartCellColour(QString::fromLatin1(text)), std::nullopt) << text;
}

// --- The build ---------------------------------------------------------------

class DensityChartTest : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        // The three tables are emptied first, so that the row lists and flag lists expected below
        // hold just what each test puts in.
        for (const char *table : {"kamar", "tamu", "reservasi"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
        // Rooms 101 to 106; 102 and 104 of type SUP on floor 2; 105 out of order.
        for (auto [nomor, tipe, lokasi, status] :
             {std::tuple{"101", "STD", "L1", "VC"}, std::tuple{"102", "SUP", "L2", "VC"},
              std::tuple{"103", "STD", "L1", "VC"}, std::tuple{"104", "SUP", "L2", "OC"},
              std::tuple{"105", "STD", "L1", "OOO"}, std::tuple{"106", "STD", "L1", "VC"}})
            room(nomor, tipe, lokasi, status);
    }

    void exec(const QString &sql, std::initializer_list<QVariant> values = {})
    {
        platform::execSql(db(), sql, values);
    }
    QString scalar(const QString &sql, std::initializer_list<QVariant> values = {})
    {
        return platform::scalarSql(db(), sql, values).toString();
    }
    void room(const char *nomor, const char *tipe, const char *lokasi, const char *status)
    {
        testsupport::insertRoom(db(), {.nomor = QString::fromLatin1(nomor), .tipe = QString::fromLatin1(tipe),
                                       .lokasi = QString::fromLatin1(lokasi), .Status = QString::fromLatin1(status),
                                       .keterangan = "-", .nokey = QString::fromLatin1(nomor)});
    }
    // A stay is stored with its flag "N", so a "Y" read back later was written by a build or by
    // the test itself. The dates are ISO text, and the check-out date is the morning of leaving,
    // not a night taken.
    void stay(const QString &notamu, const QString &nokamar, const QString &ci, const QString &co,
              const QString &status = QStringLiteral("CI"))
    {
        testsupport::insertStay(db(), {.nokamar = nokamar, .notamu = notamu, .status = status, .tanggal_CI = ci,
                                       .Tanggal_CO = co, .peta = "N"});
    }
    // The defaults describe a reservation the chart draws: confirmed and not yet checked in.
    // Passing "Y" as the last argument or "-" as the room makes one that it leaves out.
    void reservation(const QString &norsv, const QString &nokamar, const QString &ci, const QString &co,
                     const QString &status = QStringLiteral("Confirmed"), const QString &checkedIn = QStringLiteral("N"))
    {
        testsupport::insertReservation(db(), {.norsv = norsv, .tanggal_CI = ci, .Tanggal_CO = co, .nokamar = nokamar,
                                              .Status = status, .Status_CI = checkedIn, .peta = "N"});
    }
    // With no selection given, the chart takes the rooms of all types and locations.
    void build(int month, int year, ChartSelection selection = {})
    {
        rebuildDensityChart(db(), ChartMonth{month, year}, selection);
    }
    // The rows of petakamar by room: number, then the 31 day cells (NULL
    // read as "").
    QStringList numbers()
    {
        const platform::Rows rows = densityChartRows(db());
        QStringList out;
        for (int r = 0; r < rows.count(); ++r)
            out << rows.value(r, 1).toString();
        return out;
    }
    // Day d is read from column 2 + d, so the 1st is column 3 and the 31st column 33. This offset
    // belongs to the table's rows; the window's grid uses 5 + d instead.
    QStringList days(const QString &nomor)
    {
        const platform::Rows rows = densityChartRows(db());
        for (int r = 0; r < rows.count(); ++r) {
            if (rows.value(r, 1).toString() != nomor)
                continue;
            QStringList out;
            for (int d = 1; d <= 31; ++d)
                out << rows.value(r, 2 + d).toString();
            return out;
        }
        // A missing room is reported by name and gives an empty list. That list cannot equal a
        // 31-cell expectation, so the caller's comparison fails too instead of passing by
        // accident.
        ADD_FAILURE() << "no row " << nomor.toStdString();
        return {};
    }
    // Day cells as expected: `text` on the listed days, "" elsewhere.
    static QStringList expected(std::initializer_list<std::pair<int, QString>> cells)
    {
        QStringList out;
        // Null strings serve as the empty cells. Qt compares a null string equal to "", so neither
        // this list nor days() can tell NULL from empty text.
        for (int d = 0; d < 31; ++d)
            out << QString();
        for (const auto &[day, text] : cells)
            out[day - 1] = text;
        return out;
    }
    // Both ends are included, and `base` lets several spans be laid over one another, a later call
    // replacing what an earlier one put on the same day.
    static QStringList range(int from, int to, const QString &text, QStringList base = expected({}))
    {
        for (int d = from; d <= to; ++d)
            base[d - 1] = text;
        return base;
    }
    // Gives one "key=flag" text for each record, ordered by key, so that a whole table's flags can
    // be compared in one line whatever order the records were inserted in. The table and key names
    // go straight into the SQL text and must be fixed names from the tests.
    QStringList flags(const char *table, const char *key)
    {
        const platform::Rows rows = platform::queryRows(
            db(), QStringLiteral("SELECT %1, peta FROM %2 ORDER BY %1").arg(QString::fromLatin1(key),
                                                                             QString::fromLatin1(table)));
        QStringList out;
        for (int r = 0; r < rows.count(); ++r)
            out << rows.value(r, 0).toString() + QLatin1Char('=') + rows.value(r, 1).toString();
        return out;
    }
};

TEST_F(DensityChartTest, StaysTakeTheirNightsWithinTheMonth)
{
    const QString a = QStringLiteral("CI0324070001");
    // Check-in on the 5th and check-out on the 9th take four nights, the 5th to the 8th. The 9th
    // stays free for the next guest.
    stay(a, QStringLiteral("101"), QStringLiteral("2024-03-05"), QStringLiteral("2024-03-09"));
    // This one began in February, so only the part inside March counts: with check-out on the 3rd,
    // that is the 1st and the 2nd.
    stay(QStringLiteral("CI0224070002"), QStringLiteral("101"), QStringLiteral("2024-02-26"),
         QStringLiteral("2024-03-03"));
    // A stay of one night fills one cell, the 10th, which is index 9 in the list built below.
    stay(QStringLiteral("CI0324070003"), QStringLiteral("101"), QStringLiteral("2024-03-10"),
         QStringLiteral("2024-03-11"));
    // Arrival before the month and departure after it fill the whole row: all 31 days in March,
    // then the 1st to the 4th when April is built.
    stay(QStringLiteral("CI0224070004"), QStringLiteral("104"), QStringLiteral("2024-02-25"),
         QStringLiteral("2024-04-05"));
    // Gone, checked out, or arriving after the month: no cell.
    stay(QStringLiteral("CI0224070005"), QStringLiteral("103"), QStringLiteral("2024-02-20"),
         QStringLiteral("2024-03-01"));
    stay(QStringLiteral("CI0324070006"), QStringLiteral("103"), QStringLiteral("2024-03-20"),
         QStringLiteral("2024-03-22"), QStringLiteral("CO"));
    stay(QStringLiteral("CI0424070007"), QStringLiteral("106"), QStringLiteral("2024-04-01"),
         QStringLiteral("2024-04-03"));

    build(3, 2024);
    // The row "zzz" closes the chart after the last room. It has the day columns of any other row
    // but no marks in them.
    EXPECT_EQ(numbers(), (QStringList{"101", "102", "103", "104", "105", "106", "zzz"}));
    QStringList row101 = range(5, 8, QStringLiteral("TM-") + a);
    row101 = range(1, 2, QStringLiteral("TM-CI0224070002"), row101);
    row101[9] = QStringLiteral("TM-CI0324070003");
    EXPECT_EQ(days(QStringLiteral("101")), row101);
    EXPECT_EQ(days(QStringLiteral("104")), range(1, 31, QStringLiteral("TM-CI0224070004")));
    EXPECT_EQ(days(QStringLiteral("103")), expected({}));
    EXPECT_EQ(days(QStringLiteral("106")), expected({}));
    EXPECT_EQ(days(QStringLiteral("zzz")), expected({}));

    // April has 30 days: the 31st stays empty.
    build(4, 2024);
    // The second build replaces the first: room 104 now shows April's nights and room 101 has lost
    // its March marks. A build that only added to the table would fail here.
    EXPECT_EQ(days(QStringLiteral("104")), range(1, 4, QStringLiteral("TM-CI0224070004")));
    EXPECT_EQ(days(QStringLiteral("101")), expected({}));
    EXPECT_EQ(days(QStringLiteral("106")), range(1, 2, QStringLiteral("TM-CI0424070007")));
    // days() turns NULL into "", so the column is read directly to show that a day the month does
    // not have is left NULL and not filled with an empty text.
    EXPECT_TRUE(platform::scalarSql(db(), QStringLiteral("SELECT tgl_31 FROM petakamar WHERE nomor = '104'")).isNull());

    // Across the turn of the year.
    stay(QStringLiteral("CI1223070008"), QStringLiteral("102"), QStringLiteral("2023-12-30"),
         QStringLiteral("2024-01-03"));
    // One stay from 30 December to 3 January is split by the two builds: January gets the 1st and
    // 2nd, December the 30th and 31st. Comparing day or month numbers without the year would go
    // wrong here.
    build(1, 2024);
    EXPECT_EQ(days(QStringLiteral("102")), range(1, 2, QStringLiteral("TM-CI1223070008")));
    build(12, 2023);
    EXPECT_EQ(days(QStringLiteral("102")), range(30, 31, QStringLiteral("TM-CI1223070008")));
}

TEST_F(DensityChartTest, ReservationsTakeTheirPrefixOrDoubleMarks)
{
    reservation(QStringLiteral("RV0224070001"), QStringLiteral("102"), QStringLiteral("2024-02-25"),
                QStringLiteral("2024-04-05"));
    // Deposit ends on the 3rd and the next reservation begins on the 3rd. As the check-out day is
    // not a night, the two meet without making a double mark.
    reservation(QStringLiteral("RV0324070002"), QStringLiteral("106"), QStringLiteral("2024-03-01"),
                QStringLiteral("2024-03-03"), QStringLiteral("Deposit"));
    // A deleted reservation is still drawn. Its prefix is the first two letters of the status, so
    // "Deleted" and "Deposit" both read "De-" in the chart.
    reservation(QStringLiteral("RV0324070003"), QStringLiteral("106"), QStringLiteral("2024-03-03"),
                QStringLiteral("2024-03-04"), QStringLiteral("Deleted"));
    // A status of one letter gives a prefix of one letter, "W-". The cutting must cope with a text
    // shorter than two characters.
    reservation(QStringLiteral("RV0324070004"), QStringLiteral("106"), QStringLiteral("2024-03-05"),
                QStringLiteral("2024-03-06"), QStringLiteral("W"));
    // Two on 103 for the 12th, three for the 14th.
    for (const char *n : {"RV0324070010", "RV0324070011"})
        reservation(QString::fromLatin1(n), QStringLiteral("103"), QStringLiteral("2024-03-12"),
                    QStringLiteral("2024-03-13"));
    // A third reservation on the same day must not change the kind of the mark: it stays "XX-",
    // now with the number of the last one.
    for (const char *n : {"RV0324070012", "RV0324070013", "RV0324070014"})
        reservation(QString::fromLatin1(n), QStringLiteral("103"), QStringLiteral("2024-03-14"),
                    QStringLiteral("2024-03-15"));
    // On a stay's day, and on the out-of-order room, which a stay also takes.
    stay(QStringLiteral("CI0324070001"), QStringLiteral("101"), QStringLiteral("2024-03-05"),
         QStringLiteral("2024-03-09"));
    // Overlaps the stay on the 8th only. Its other night, the 9th, is free and gets the ordinary
    // "Op-" mark, so one reservation can show two kinds of mark.
    reservation(QStringLiteral("RV0324070020"), QStringLiteral("101"), QStringLiteral("2024-03-08"),
                QStringLiteral("2024-03-10"), QStringLiteral("Open"));
    // An out-of-order day counts as taken for a reservation, so the 20th becomes a double mark
    // even though no guest is there.
    reservation(QStringLiteral("RV0324070021"), QStringLiteral("105"), QStringLiteral("2024-03-20"),
                QStringLiteral("2024-03-21"), QStringLiteral("Open"));
    // A stay replaces "OOO" with its own "TM-" mark, where a reservation on the same kind of day
    // gives "XX-". The two are therefore not handled alike.
    stay(QStringLiteral("CI0324070002"), QStringLiteral("105"), QStringLiteral("2024-03-25"),
         QStringLiteral("2024-03-26"));
    // Never drawn: checked in, without a room.
    reservation(QStringLiteral("RV0324070030"), QStringLiteral("104"), QStringLiteral("2024-03-01"),
                QStringLiteral("2024-03-03"), QStringLiteral("Confirmed"), QStringLiteral("Y"));
    reservation(QStringLiteral("RV0324070031"), QStringLiteral("-"), QStringLiteral("2024-03-01"),
                QStringLiteral("2024-03-03"));

    build(3, 2024);
    EXPECT_EQ(days(QStringLiteral("102")), range(1, 31, QStringLiteral("Co-RV0224070001")));
    EXPECT_EQ(days(QStringLiteral("106")), expected({{1, "De-RV0324070002"},
                                                     {2, "De-RV0324070002"},
                                                     {3, "De-RV0324070003"},
                                                     {5, "W-RV0324070004"}}));
    // The double mark names the reservation written last, here the highest number of each group
    // (0011 and 0014). The earlier ones can no longer be read from the cell.
    EXPECT_EQ(days(QStringLiteral("103")), expected({{12, "XX-RV0324070011"}, {14, "XX-RV0324070014"}}));
    QStringList row101 = range(5, 7, QStringLiteral("TM-CI0324070001"));
    // The stay's number is replaced by that of the reservation, so a click on the 8th leads to
    // RV0324070020 and not to the guest.
    row101[7] = QStringLiteral("XX-RV0324070020");
    row101[8] = QStringLiteral("Op-RV0324070020");
    EXPECT_EQ(days(QStringLiteral("101")), row101);
    QStringList row105 = range(1, 31, QStringLiteral("OOO"));
    // The list starts at 0, so index 19 is the 20th and index 24 the 25th. The other days keep the
    // "OOO" the row was filled with.
    row105[19] = QStringLiteral("XX-RV0324070021");
    row105[24] = QStringLiteral("TM-CI0324070002");
    EXPECT_EQ(days(QStringLiteral("105")), row105);
    EXPECT_EQ(days(QStringLiteral("104")), expected({}));
}

TEST_F(DensityChartTest, AStayArrivingAfterTheMonthLeavesTheOutOfOrderRowWhole)
{
    // Both dates lie after the months built, so a clipping that looked only at day numbers, the
    // 2nd to the 3rd, would wrongly write over the "OOO" cells.
    stay(QStringLiteral("CI0524070001"), QStringLiteral("105"), QStringLiteral("2024-05-02"),
         QStringLiteral("2024-06-03"));
    build(3, 2024);
    EXPECT_EQ(days(QStringLiteral("105")), range(1, 31, QStringLiteral("OOO")));
    // The flag is set although the stay put nothing in the month. It tells that the build has gone
    // through the record, not that a cell was drawn.
    EXPECT_EQ(scalar(QStringLiteral("SELECT peta FROM tamu")), QStringLiteral("Y"));
    build(4, 2024);
    // April fills 30 days with "OOO"; even an out-of-order row leaves the 31st empty.
    EXPECT_EQ(days(QStringLiteral("105")), range(1, 30, QStringLiteral("OOO")));
}

TEST_F(DensityChartTest, TheSelectionChoosesTheRows)
{
    stay(QStringLiteral("CI0324070001"), QStringLiteral("101"), QStringLiteral("2024-03-05"),
         QStringLiteral("2024-03-09"));
    build(3, 2024, {RoomFilter::Type, QStringLiteral("SUP")});
    EXPECT_EQ(numbers(), (QStringList{"102", "104", "zzz"}));
    // The stay is in room 101, which the SUP selection leaves out, and it is flagged all the same.
    // The selection narrows the rows, not the records the build passes over.
    EXPECT_EQ(scalar(QStringLiteral("SELECT peta FROM tamu")), QStringLiteral("Y"));

    build(3, 2024, {RoomFilter::Location, QStringLiteral("L1")});
    EXPECT_EQ(numbers(), (QStringList{"101", "103", "105", "106", "zzz"}));

    // Nothing of a type: no row at all, not even the closing one.
    build(3, 2024, {RoomFilter::Type, QStringLiteral("NONE")});
    // The closing row depends on at least one room being found, so readers of the table must cope
    // with having no rows.
    EXPECT_EQ(numbers(), QStringList());

    // A value holding a quote is a value like any other.
    room("1'07", "A'B", "L1", "VC");
    // The quote is now in both the room number and the type. Joined into SQL text, either would
    // break the statement, so both the selection and the placing of the marks have to bind them.
    stay(QStringLiteral("CI0324070002"), QStringLiteral("1'07"), QStringLiteral("2024-03-01"),
         QStringLiteral("2024-03-02"));
    build(3, 2024, {RoomFilter::Type, QStringLiteral("A'B")});
    EXPECT_EQ(numbers(), (QStringList{"1'07", "zzz"}));
    EXPECT_EQ(days(QStringLiteral("1'07")), expected({{1, "TM-CI0324070002"}}));
}

TEST_F(DensityChartTest, AtMostSixteenHundredRoomsThenTheClosingRow)
{
    exec(QStringLiteral("DELETE FROM kamar"));
    {
        // A single transaction spares a commit for each of the 1601 inserts, which would make this
        // test slow.
        platform::Transaction t(db());
        // Padding to four digits makes the order of the texts the same as that of the numbers, so
        // the last room kept is certain to be "1600" and the one dropped "1601".
        for (int n = 1; n <= 1601; ++n)
            testsupport::insertRoom(db(), {.nomor = QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')), .tipe = "STD",
                                           .Status = "VC"});
        t.commit();
    }
    int reported = 0;
    int total = 0;
    // The callback keeps only its latest values, so the checks below see the final report: done
    // equals total at 1601, which is 1600 rooms plus the closing row.
    rebuildDensityChart(db(), ChartMonth{3, 2024}, {}, [&](int done, int all) {
        reported = done;
        total = all;
    });
    const QStringList rows = numbers();
    ASSERT_EQ(rows.size(), 1601);
    // Index 1599 is the 1600th row. Together with the row count, this shows that the closing row
    // comes on top of the limit and does not use up a room's place.
    EXPECT_EQ(rows.at(1599), QStringLiteral("1600"));
    EXPECT_EQ(rows.last(), QStringLiteral("zzz"));
    EXPECT_EQ(reported, 1601);
    EXPECT_EQ(total, 1601);
}

TEST_F(DensityChartTest, FlagsMarkWhatTheChartTookAndTwoBuildsAgree)
{
    stay(QStringLiteral("CI1"), QStringLiteral("101"), QStringLiteral("2024-03-05"), QStringLiteral("2024-03-09"));
    // This stay ended more than a year before the month built. It is flagged "Y" because it is
    // still checked in and has a room; its dates do not matter to the flag.
    stay(QStringLiteral("CI2"), QStringLiteral("102"), QStringLiteral("2023-01-05"), QStringLiteral("2023-01-09"));
    stay(QStringLiteral("CI3"), QStringLiteral("103"), QStringLiteral("2024-03-05"), QStringLiteral("2024-03-09"),
         QStringLiteral("CO"));
    // The flag starts as "Y" on a guest who has checked out. The build has to put it back to "N",
    // so leaving old flags alone would fail the test.
    exec(QStringLiteral("UPDATE tamu SET peta = 'Y' WHERE notamu = 'CI3'"));
    reservation(QStringLiteral("RV1"), QStringLiteral("104"), QStringLiteral("2025-03-05"),
                QStringLiteral("2025-03-09"));
    // A reservation without a room has no row to go on and keeps "N", although its dates are in
    // the month.
    reservation(QStringLiteral("RV2"), QStringLiteral("-"), QStringLiteral("2024-03-05"),
                QStringLiteral("2024-03-09"));
    reservation(QStringLiteral("RV3"), QStringLiteral("104"), QStringLiteral("2024-03-05"),
                QStringLiteral("2024-03-09"), QStringLiteral("Confirmed"), QStringLiteral("Y"));
    // The same preparation for a reservation already checked in: an old "Y" must be withdrawn, not
    // just left unset.
    exec(QStringLiteral("UPDATE reservasi SET peta = 'Y' WHERE norsv = 'RV3'"));

    build(3, 2024);
    EXPECT_EQ(flags("tamu", "notamu"), (QStringList{"CI1=Y", "CI2=Y", "CI3=N"}));
    EXPECT_EQ(flags("reservasi", "norsv"), (QStringList{"RV1=Y", "RV2=N", "RV3=N"}));
    const platform::Rows first = densityChartRows(db());
    // The second build starts with the flags already at "Y". If it skipped flagged records, the
    // marks would be missing from the second chart.
    build(3, 2024);
    const platform::Rows second = densityChartRows(db());
    EXPECT_EQ(second.data.size(), first.data.size());
    // Column 0 is left out of the comparison, so two builds may differ there; the number and the
    // cells after it must be equal.
    for (int r = 0; r < first.count(); ++r)
        EXPECT_EQ(second.data.at(r).mid(1), first.data.at(r).mid(1)) << r;
    EXPECT_EQ(flags("tamu", "notamu"), (QStringList{"CI1=Y", "CI2=Y", "CI3=N"}));
}

// --- The window --------------------------------------------------------------

class SediakamarTest : public DensityChartTest {
protected:
    void SetUp() override
    {
        DensityChartTest::SetUp();
        registerRoomsWindows(windows());
    }
    static QString cell(const Sediakamar *w, int row, int column) { return w->FlexGrid1->text(row, column); }
    static QStringList gridRow(const Sediakamar *w, int row, int from, int to)
    {
        QStringList out;
        for (int c = from; c <= to; ++c)
            out << cell(w, row, c);
        return out;
    }
    // The text is typed into the boxes and not picked from their lists. This allows values the
    // lists do not hold, such as " x" or 2025 with extra blanks.
    static void setTexts(Sediakamar *w, const QString &month, const QString &year)
    {
        w->Combo1->setEditText(month);
        w->Combo2->setEditText(year);
    }
};

TEST_F(SediakamarTest, LoadFillsTheChoicesResetsTheStaysAndHeadsTheEmptyGrid)
{
    stay(QStringLiteral("CI1"), QStringLiteral("101"), QStringLiteral("2024-03-05"), QStringLiteral("2024-03-09"));
    // Sets the flag as a finished build would leave it, so that the "N" expected after opening can
    // come only from the window's loading.
    exec(QStringLiteral("UPDATE tamu SET peta = 'Y'"));
    auto *w = testsupport::open<Sediakamar>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Density Room Chart"));
    EXPECT_EQ(w->Combo1->count(), 12);
    EXPECT_EQ(w->Combo1->itemText(11), QStringLiteral("12"));
    // The text shown has a leading blank that the year's list entries lack. This is the form that
    // chartMonth has to accept without the user touching the boxes.
    EXPECT_EQ(w->Combo1->currentText(), QStringLiteral(" 3"));
    EXPECT_EQ((QStringList{w->Combo2->itemText(0), w->Combo2->itemText(1), w->Combo2->itemText(2)}),
              (QStringList{"2023", "2024", "2025"}));
    EXPECT_EQ(w->Combo2->currentText(), QStringLiteral(" 2024"));
    EXPECT_TRUE(w->Option1->isChecked());
    EXPECT_EQ(w->Combo3->currentText(), QStringLiteral("STD"));
    EXPECT_EQ(w->Combo3->count(), 2);
    EXPECT_EQ(w->Combo4->currentText(), QStringLiteral("L1"));
    // Opening the window puts the flag back, even though no chart has been built in it yet.
    EXPECT_EQ(scalar(QStringLiteral("SELECT peta FROM tamu")), QStringLiteral("N"));
    EXPECT_FALSE(w->P1->isVisible());

    // Two heading rows and no room yet. The 37 columns are 6 fixed ones and 31 days, so day d is
    // column 5 + d throughout these tests.
    EXPECT_EQ(w->FlexGrid1->rowCount(), 2);
    EXPECT_EQ(w->FlexGrid1->columnCount(), 37);
    EXPECT_EQ(gridRow(w, 0, 1, 2), (QStringList{"Nomor", "Tipe"}));
    // 1 March 2024 is a Friday.
    EXPECT_EQ(gridRow(w, 1, 6, 8), (QStringList{"JUM", "SAB", "MIG"}));
    // The week days are there from loading, but the day numbers in the row above appear only after
    // a build.
    EXPECT_EQ(cell(w, 0, 6), QString());
    // Only the room number, the type and the days can be seen. Columns 0, 3, 4 and 5 have no width
    // but still hold data: the View test reads room numbers from column 4.
    QList<int> widths = {0, 700, 700, 0, 0, 0};
    while (widths.size() < 37)
        widths << 330;
    testsupport::expectWidths(w->FlexGrid1, widths);

    // The legend.
    for (auto [swatch, caption, colour, text] :
         {std::tuple{w->Label12, w->Label13, 0xFF00u, ": Guest In House"},
          std::tuple{w->Label4, w->Label10, 0xFFC0DDu, ": Confirmed / Deposit Reservasi"},
          std::tuple{w->Label11, w->Label7, 0xC0FFFFu, ": Open Reservasi "},
          std::tuple{w->Label9, w->Label8, 0x8080FFu, ": Double Data"}}) {
        EXPECT_EQ(swatch->palette().color(QPalette::Window), platform::bgrColor(colour)) << text;
        EXPECT_EQ(caption->text(), QString::fromLatin1(text));
    }
}

TEST_F(SediakamarTest, ViewShowsTheMonthColouredUnderItsWeekDays)
{
    stay(QStringLiteral("CI0924070001"), QStringLiteral("101"), QStringLiteral("2024-09-01"),
         QStringLiteral("2024-09-02"));
    // Each status gets a night of its own on room 102, from the 3rd to the 9th, so none overlaps
    // another and each cell shows the plain prefix. "Block" is the one that has no colour.
    const std::pair<const char *, const char *> statuses[] = {
        {"Confirmed", "Co"}, {"Deposit", "De"}, {"Deleted", "De"}, {"Open", "Op"},
        {"Walk In", "Wa"},   {"Cancel", "Ca"},  {"Block", "Bl"}};
    int day = 3;
    for (const auto &[status, prefix] : statuses) {
        const QDate ci(2024, 9, day);
        // The number ends in the day, padded to two digits: the 3rd gives RV0924070003.
        reservation(QStringLiteral("RV09240700%1").arg(day, 2, 10, QLatin1Char('0')), QStringLiteral("102"),
                    ci.toString(Qt::ISODate), ci.addDays(1).toString(Qt::ISODate), QString::fromLatin1(status));
        ++day;
    }
    reservation(QStringLiteral("RV0924070099"), QStringLiteral("101"), QStringLiteral("2024-09-01"),
                QStringLiteral("2024-09-02"));

    auto *w = testsupport::open<Sediakamar>();
    // Blanks on both sides of the year must pass, and no message may appear.
    setTexts(w, QStringLiteral(" 9"), QStringLiteral(" 2024 "));
    w->Command1->click();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(w->P1->isVisible());

    // Rows 2 on: the rooms, then the closing row with empty fixed cells.
    ASSERT_EQ(w->FlexGrid1->rowCount(), 2 + 7);
    EXPECT_EQ(gridRow(w, 2, 1, 2), (QStringList{"101", "STD"}));
    EXPECT_EQ(gridRow(w, 7, 1, 2), (QStringList{"106", "STD"}));
    // In the closing row the visible cells are blank, while the hidden columns 4 and 5 hold "zzz".
    // Column 3 is compared with itself, so its content is left open.
    EXPECT_EQ(gridRow(w, 8, 1, 5), (QStringList{"", "", cell(w, 8, 3), "zzz", "zzz"}));
    EXPECT_EQ(gridRow(w, 0, 1, 2), (QStringList{"Nomor", "Tipe"}));

    // Days below ten carry an underscore in the heading, "_1" to "_9", and from 10 on the bare
    // number is used.
    QStringList numbersRow;
    for (int d = 1; d <= 31; ++d)
        numbersRow << (d < 10 ? QStringLiteral("_%1").arg(d) : QString::number(d));
    EXPECT_EQ(gridRow(w, 0, 6, 36), numbersRow);
    // 1 September 2024 is a Sunday.
    for (int d : {1, 8, 15, 22, 29})
        EXPECT_EQ(cell(w, 1, 5 + d), QStringLiteral("MIG")) << d;
    // September has 30 days, yet the 31st column is headed too: the week days simply run on,
    // Monday the 30th and then Tuesday.
    EXPECT_EQ(cell(w, 1, 5 + 30), QStringLiteral("SEN"));
    EXPECT_EQ(cell(w, 1, 5 + 31), QStringLiteral("SEL"));

    // Colours by the cells' first two characters.
    const QColor none;
    // Room 101 has both a stay and a reservation on the 1st, so the reservation's double mark
    // stands there with its own colour.
    EXPECT_EQ(cell(w, 2, 6), QStringLiteral("XX-RV0924070099"));
    EXPECT_EQ(testsupport::backColor(w->FlexGrid1, 2, 6), platform::bgrColor(0xC0C0FF));
    // One colour for each entry of `statuses`, in the same order; 0 stands for no colour. The two
    // lists must be changed together.
    const std::uint32_t expectedColours[] = {0xFFC0DD, 0xFFC0DD, 0xFFC0DD, 0xC0FFFF, 0xC0FFFF, 0xC0FFFF, 0};
    for (int i = 0; i < 7; ++i) {
        // The first status is on the 3rd, so index 0 is column 8 and index 6, the block, is column
        // 14.
        const int column = 5 + 3 + i;
        EXPECT_TRUE(cell(w, 3, column).startsWith(QString::fromLatin1(statuses[i].second) + QLatin1Char('-')))
            << cell(w, 3, column).toStdString();
        EXPECT_EQ(testsupport::backColor(w->FlexGrid1, 3, column),
                  expectedColours[i] ? platform::bgrColor(expectedColours[i]) : none)
            << i;
    }
    // Grid row 6 is room 105. An out-of-order cell shows its text but keeps the plain background.
    EXPECT_EQ(cell(w, 6, 6), QStringLiteral("OOO"));
    EXPECT_EQ(testsupport::backColor(w->FlexGrid1, 6, 6), none);
    EXPECT_EQ(cell(w, 2, 7), QString());
    EXPECT_EQ(testsupport::backColor(w->FlexGrid1, 2, 7), none);

    // A stay, then View again: the new cell is green, the grid not doubled.
    stay(QStringLiteral("CI0924070002"), QStringLiteral("103"), QStringLiteral("2024-09-10"),
         QStringLiteral("2024-09-11"));
    // refres() builds and fills again with the texts still in the boxes. The row count is checked
    // again because rows added without clearing would double the grid.
    w->refres();
    ASSERT_EQ(w->FlexGrid1->rowCount(), 2 + 7);
    EXPECT_EQ(cell(w, 4, 5 + 10), QStringLiteral("TM-CI0924070002"));
    EXPECT_EQ(testsupport::backColor(w->FlexGrid1, 4, 5 + 10), platform::bgrColor(0x80FF80));
    // The headings must come through the refill unchanged.
    EXPECT_EQ(gridRow(w, 0, 6, 7), (QStringList{"_1", "_2"}));

    // The type filter.
    w->Option2->setChecked(true);
    // The type comes from the text of the box, not from a chosen entry, and counts here because
    // Option2 is on.
    w->Combo3->setEditText(QStringLiteral("SUP"));
    w->Command1->click();
    // Column 4 holds the number in the closing row as well, unlike the visible column 1. mid(2)
    // leaves out the two heading rows.
    EXPECT_EQ(testsupport::column(w->FlexGrid1, 4).mid(2), (QStringList{"102", "104", "zzz"}));
}

TEST_F(SediakamarTest, AMonthOrYearThatIsNoneIsRefusedAndNothingChanges)
{
    stay(QStringLiteral("CI1"), QStringLiteral("101"), QStringLiteral("2024-03-05"), QStringLiteral("2024-03-09"));
    auto *w = testsupport::open<Sediakamar>();
    w->Command1->click();
    ASSERT_EQ(w->FlexGrid1->rowCount(), 2 + 7);
    // No build or load writes "x", so a flag that was touched by a refused View would show at
    // once.
    exec(QStringLiteral("UPDATE tamu SET peta = 'x'"));
    // Added after the build: it is in the database but not in the chart. If a refused View built
    // anyway, both its mark and its flag would give that away.
    stay(QStringLiteral("CI2"), QStringLiteral("102"), QStringLiteral("2024-03-05"), QStringLiteral("2024-03-09"));
    const platform::Rows before = densityChartRows(db());

    for (auto [month, year] : {std::pair{"13", " 2024"}, std::pair{" 3", "24"}, std::pair{" x", " 2024"}}) {
        // Cleared for each pair, so that the count of one message belongs to this attempt alone.
        messages.clear();
        setTexts(w, QString::fromLatin1(month), QString::fromLatin1(year));
        w->Command1->click();
        ASSERT_EQ(messages.shown.size(), 1u) << month;
        EXPECT_EQ(messages.last().text, BadMonthYear);
        EXPECT_EQ(messages.last().title, QStringLiteral("Pesan"));
        // The chart is compared whole, including column 0, so even a rebuild giving the same cells
        // could be noticed there.
        EXPECT_EQ(densityChartRows(db()).data, before.data);
        EXPECT_EQ(flags("tamu", "notamu"), (QStringList{"CI1=x", "CI2=N"}));
    }
}

// --- The detail panel, the unblock, the edit openings and the print ----------

// Stands in for a window of another folder: keeps what it was handed.
template <class H>
struct StandIn : QWidget, platform::Form {
    StandIn()
    {
        onHandoff<H>([](const H &h) { received.push_back(h); });
    }
    // Static, so a test can read what was handed over without holding the window the registry
    // created. There is one list for each handoff type and it outlives the test, which is why each
    // test clears it before use.
    static inline std::vector<H> received;
};

class ChartActionsTest : public SediakamarTest {
protected:
    void SetUp() override
    {
        SediakamarTest::SetUp();
        reservation(QStringLiteral("RV0324070007"), QStringLiteral("102"), QStringLiteral("2024-03-05"),
                    QStringLiteral("2024-03-07"));
        exec(QStringLiteral("UPDATE reservasi SET nama = 'BUDI', namatravel = 'TRAVELINDO', catatan = 'late', "
                            "nokey = 'K102' WHERE norsv = 'RV0324070007'"));
        // The room's `block` names the reservation that holds it. The unblock tests depend on
        // whether this number matches the one in the cell.
        exec(QStringLiteral("UPDATE kamar SET block = 'RV0324070007' WHERE nomor = '102'"));
        // A number of user id "7": one character shorter.
        reservation(QStringLiteral("RV032470007"), QStringLiteral("103"), QStringLiteral("2024-03-10"),
                    QStringLiteral("2024-03-11"), QStringLiteral("Open"));
        // Its number is 11 characters long where the other has 12. The part after the prefix must
        // therefore be taken whole, not cut to a fixed length.
        exec(QStringLiteral("UPDATE reservasi SET nama = 'SITI' WHERE norsv = 'RV032470007'"));
        stay(QStringLiteral("CI0324070001"), QStringLiteral("101"), QStringLiteral("2024-03-02"),
             QStringLiteral("2024-03-04"));
        exec(QStringLiteral("UPDATE tamu SET nama = 'ANDI', namatravel = 'WALK', catatan = 'vip' "
                             "WHERE notamu = 'CI0324070001'"));
        // For an out-of-order room this remark is what the panel shows in its last field.
        exec(QStringLiteral("UPDATE kamar SET keterangan = '01/03/2024 AC rusak' WHERE nomor = '105'"));
        w = testsupport::open<Sediakamar>();
        setTexts(w, QStringLiteral(" 3"), QStringLiteral(" 2024"));
        // The build comes last: records added by a test after this point are not in the chart
        // until View is pressed again.
        w->Command1->click();
    }
    void TearDown() override
    {
        // A preview is a top-level window of its own and does not go away with the chart. It is
        // closed while the base fixture still stands, and the pending events are then handled
        // before the rest is taken down.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<platform::ReportPreview *>(top))
                p->close();
        QApplication::processEvents();
        SediakamarTest::TearDown();
    }
    // Room rows: 101 is grid row 2; day d is column 5 + d.
    void click(int row, int day) { emit w->FlexGrid1->cellClicked(row, 5 + day); }
    void doubleClick(int row, int day)
    {
        // A real double-click is preceded by a click, so the panel and the remembered cell are set
        // first, as they are for a user.
        click(row, day);
        emit w->FlexGrid1->cellDoubleClicked(row, 5 + day);
    }
    // The order is number, name, travel, check-in, check-out, room, note and kind. Tests that use
    // mid(0, 7) leave out the kind, which follows a rule of its own.
    QStringList panel() const
    {
        QStringList out;
        for (QLabel *l : {w->Label22, w->Label23, w->Label24, w->Label25, w->Label26, w->Label27, w->Label29,
                          w->Label30})
            out << l->text();
        return out;
    }
    static QString date(int day) { return platform::shortDateText(QDate(2024, 3, day)); }
    Sediakamar *w = nullptr;
};

TEST_F(ChartActionsTest, AClickShowsTheReservationStayOrRoomBehindTheCell)
{
    EXPECT_EQ(panel(), (QStringList{"-", "-", "-", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(w->Label22->toolTip(), QStringLiteral(" Double Klik untuk melihat DETAIL TAMU"));
    EXPECT_EQ(w->Label27->font().pointSizeF(), 21.75);
    EXPECT_EQ(w->Label27->palette().color(QPalette::WindowText), platform::bgrColor(0xC0));

    // Checked before the click, so that a chart built wrongly is not mistaken for a panel filled
    // wrongly.
    ASSERT_EQ(cell(w, 3, 5 + 5), QStringLiteral("Co-RV0324070007"));
    click(3, 5);
    EXPECT_EQ(panel(), (QStringList{"RV0324070007", "BUDI", "TRAVELINDO", date(5), date(7), "102", "late",
                                    "RESERVASI"}));
    ASSERT_EQ(cell(w, 4, 5 + 10), QStringLiteral("Op-RV032470007"));
    // The shorter number finds its own reservation, SITI in room 103, and not the one with the
    // longer number that looks much like it.
    click(4, 10);
    EXPECT_EQ(panel().mid(0, 2), (QStringList{"RV032470007", "SITI"}));
    EXPECT_EQ(panel().at(5), QStringLiteral("103"));
    // The 3rd is the second night of the stay: any day of the span leads to the same guest, with
    // the full dates from the record.
    click(2, 3);
    EXPECT_EQ(panel(), (QStringList{"CI0324070001", "ANDI", "WALK", date(2), date(4), "101", "vip",
                                    "GUEST IN HOUSE"}));
    // "OOO" is no document number, so the details stay "-" and even the room field is "-". The
    // room's remark takes the place of the kind.
    click(6, 1);
    EXPECT_EQ(panel(), (QStringList{"OOO", "-", "-", "-", "-", "-", "-", "01/03/2024 AC rusak"}));
    // An empty cell: the values "-", the kind kept.
    click(2, 20);
    EXPECT_EQ(panel(), (QStringList{"", "-", "-", "-", "-", "-", "-", "01/03/2024 AC rusak"}));

    // Gone since the build: nothing to show, and the double-click is silent.
    exec(QStringLiteral("DELETE FROM reservasi WHERE norsv = 'RV0324070007'"));
    // The chart still holds the number, so it is shown, but the record is looked up at the click
    // and is gone. Without a record no question is asked.
    doubleClick(3, 5);
    EXPECT_EQ(panel().mid(0, 7), (QStringList{"RV0324070007", "-", "-", "-", "-", "-", "-"}));
    EXPECT_TRUE(messages.shown.empty());
}

// The cell's number and the row's room come from the chart as built: a
// cell that shows something else since opens what the chart holds, and a
// heading names no document.
TEST_F(ChartActionsTest, AClickOpensWhatTheChartHoldsNotWhatTheCellShows)
{
    // Only the grid's text is changed; the stored chart still has the reservation. If the click
    // read the cell, the panel would show the guest ANDI.
    w->FlexGrid1->setText(3, 5 + 5, QStringLiteral("TM-CI0324070001"));
    click(3, 5);
    EXPECT_EQ(panel(), (QStringList{"RV0324070007", "BUDI", "TRAVELINDO", date(5), date(7), "102", "late",
                                    "RESERVASI"}));
    // Row 1 is the week-day heading. Its text appears as the number, but it must not be taken for
    // a document to look up.
    emit w->FlexGrid1->cellClicked(1, 5 + 5);
    EXPECT_EQ(panel().mid(0, 7), (QStringList{w->FlexGrid1->text(1, 5 + 5), "-", "-", "-", "-", "-", "-"}));
    doubleClick(1, 5);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ChartActionsTest, TheDoubleClickUnblocksTheReservationsRoom)
{
    const QString log = QStringLiteral("SELECT count(*) FROM LogActivity_temp");
    // The count is taken beforehand because the log may already hold entries; only a change
    // matters.
    const QString before = scalar(log);
    // A stay is never unblocked.
    doubleClick(2, 3);
    // One message and no question: the stay's case ends before the confirmation.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text,
              QStringLiteral(" Status Guest In House, silhakan gunakan menu di daftar tamu untuk pindah kamar "));
    // No: nothing written.
    messages.clear();
    // The answer is queued before the double-click, since the question is put and answered within
    // that call.
    messages.answerNo();
    doubleClick(3, 5);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Anda yakin ingin Un Block data kamar '102' ?"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Konfirmasi"));
    EXPECT_EQ(messages.last().icon, platform::MsgIcon::Question);
    EXPECT_EQ(scalar(QStringLiteral("SELECT nokamar FROM reservasi WHERE norsv = 'RV0324070007'")),
              QStringLiteral("102"));
    EXPECT_EQ(scalar(log), before);

    // Yes, then No: released, logged once and the chart rebuilt.
    // The panel only shows the cell's number and room: padded or cleared,
    // the unblock acts on the cell clicked.
    messages.clear();
    // Two questions follow one another and the answers are used in this order: yes to releasing
    // the room, no to choosing another.
    messages.answerYes();
    messages.answerNo();
    click(3, 5);
    w->Label22->setText(QStringLiteral(" RV0324070007 "));
    w->Label27->setText(QStringLiteral("-"));
    // The signal is sent by itself here. The doubleClick helper would click first and fill the
    // labels again, undoing the two changed texts above.
    emit w->FlexGrid1->cellDoubleClicked(3, 5 + 5);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.last().text, QStringLiteral("Anda ingin pilih kamar yang lain ?"));
    EXPECT_EQ(messages.last().title, QStringLiteral("Konfirmasi"));
    // Both the room and its key number go back to "-", which is also how a reservation without a
    // room is stored, so the next build leaves it out.
    EXPECT_EQ(scalar(QStringLiteral("SELECT nokamar || '/' || nokey FROM reservasi WHERE norsv = 'RV0324070007'")),
              QStringLiteral("-/-"));
    // The block is cleared because it named this very reservation; the next test shows the other
    // case.
    EXPECT_EQ(scalar(QStringLiteral("SELECT block FROM kamar WHERE nomor = '102'")), QString());
    // All matching entries are joined with "|", so a second log entry would lengthen the text and
    // fail the comparison.
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(modul || '/' || submodul || '/' || keterangan, '|') "
                                    "FROM LogActivity_temp WHERE submodul = 'Un Block Kamar'")),
              QStringLiteral("Reservasi/Un Block Kamar/Rsv No : RV0324070007 Un Block : 102"));
    EXPECT_EQ(cell(w, 3, 5 + 5), QString());
}

TEST_F(ChartActionsTest, UnblockThenYesHandsTheReservationToThePickerAndKeepsAnotherBlock)
{
    using Picker = StandIn<handoffs::pilihkamarSetup>;
    Picker::received.clear();
    windows().add(handoffs::windows::pilihkamar, [] { return new Picker; });
    // The room is now blocked for another reservation. Releasing RV0324070007 may clear its own
    // room number but must leave this block in place.
    exec(QStringLiteral("UPDATE kamar SET block = 'RV0324070008' WHERE nomor = '102'"));
    messages.answerYes();
    messages.answerYes();
    doubleClick(3, 5);
    // Exactly one handoff, made after the release: the reservation already has no room when the
    // picker gets it.
    ASSERT_EQ(Picker::received.size(), 1u);
    EXPECT_EQ(Picker::received.at(0).reservation, QStringLiteral("RV0324070007"));
    EXPECT_FALSE(Picker::received.at(0).showRoomLayout);
    EXPECT_EQ(scalar(QStringLiteral("SELECT block FROM kamar WHERE nomor = '102'")), QStringLiteral("RV0324070008"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT nokamar FROM reservasi WHERE norsv = 'RV0324070007'")), QStringLiteral("-"));
    // Not rebuilt on this path.
    EXPECT_EQ(cell(w, 3, 5 + 5), QStringLiteral("Co-RV0324070007"));
}

TEST_F(ChartActionsTest, TheNumbersDoubleClickOpensTheStayOrTheReservation)
{
    using Guest = StandIn<handoffs::isitamuSetup>;
    using Entry = StandIn<handoffs::isireservasiEdit>;
    Guest::received.clear();
    Entry::received.clear();
    // Not part of the program: nothing happens.
    click(2, 3);
    // A true mouse event is sent to the label here, whereas the grid's clicks are sent as signals.
    QTest::mouseDClick(w->Label22, Qt::LeftButton);
    EXPECT_TRUE(messages.shown.empty());

    // The windows are registered only now, so the same double-click that did nothing above opens
    // the stay this time.
    windows().add(handoffs::windows::isitamu, [] { return new Guest; });
    windows().add(handoffs::windows::isireservasi, [] { return new Entry; });
    QTest::mouseDClick(w->Label22, Qt::LeftButton);
    // The kind of mark decides the target: "TM-" goes to the guest window with the stay's number,
    // the reservation's mark to the entry window.
    ASSERT_EQ(Guest::received.size(), 1u);
    EXPECT_EQ(Guest::received.at(0).notamu, QStringLiteral("CI0324070001"));
    click(3, 5);
    w->Label22->setText(QStringLiteral("CI0324070001")); // shown over: the cell's number still holds
    QTest::mouseDClick(w->Label22, Qt::LeftButton);
    ASSERT_EQ(Entry::received.size(), 1u);
    EXPECT_EQ(Entry::received.at(0).norsv, QStringLiteral("RV0324070007"));
    // Out of order or empty: nothing.
    click(6, 1);
    QTest::mouseDClick(w->Label22, Qt::LeftButton);
    // The sum still being 2 shows that neither window was opened a second time.
    EXPECT_EQ(Guest::received.size() + Entry::received.size(), 2u);
}

TEST_F(ChartActionsTest, ThePrintShowsTheLastBuildUnderItsOwnMonth)
{
    const QString logo = file(QStringLiteral("logo.png"));
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(logo));
    exec(QStringLiteral("UPDATE hotelid SET logo = ?"), {logo});
    exec(QStringLiteral("DELETE FROM header WHERE keterangan = 'logo'"));
    exec(QStringLiteral("INSERT INTO header (keterangan, tampil) VALUES ('logo', 'Y')"));

    // The boxes are changed without pressing View, so they no longer match the chart. The print
    // must keep the month that was built, 3 and 2024, or its heading would not fit its rows.
    setTexts(w, QStringLiteral(" 4"), QStringLiteral(" 2025"));
    w->Command8->click();
    platform::ReportPreview *p = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<platform::ReportPreview *>(top); found && found->isVisible())
            p = found;
    // An assertion that stops the test, as the pointer is used in the lines that follow.
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Peta Kamar (Room Availability)"));
    // A logo is stored and its display switched on, yet this report's image stays empty.
    EXPECT_TRUE(p->report().layout().control(QStringLiteral("Image1")).picture.isNull());
    const platform::ReportPages pages = p->report().paginate();
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label12")).at(0).text, QStringLiteral(" 3"));
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label49")).at(0).text, QStringLiteral(" 2024"));
    EXPECT_EQ(pages.itemsOf(QStringLiteral("Label2")).at(0).text, QStringLiteral("NAMA HOTEL"));
    for (int d = 1; d <= 31; ++d) {
        const auto heading = pages.itemsOf(ctkPetaDayLabel(d));
        ASSERT_FALSE(heading.empty()) << d;
        EXPECT_EQ(heading.at(0).text, QString::number(d));
        // The days stand 288 units apart: day 1 at 1728, day 5 at 2880, day 31 at 10368. The
        // control's number is the day plus 2, so day 5 is "Text7".
        EXPECT_EQ(p->report().layout().control(QStringLiteral("Text%1").arg(d + 2)).box.left, 1728 + 288 * (d - 1));
    }
    const auto numbers = pages.itemsOf(QStringLiteral("Text1"));
    // Six rooms and the closing row, whose "zzz" is printed, while the grid leaves its visible
    // number blank.
    ASSERT_EQ(numbers.size(), 7u);
    EXPECT_EQ(numbers.at(0).text, QStringLiteral("101"));
    EXPECT_EQ(numbers.back().text, QStringLiteral("zzz"));
    const platform::ReportControl &day5 = p->report().layout().control(QStringLiteral("Text7"));
    EXPECT_EQ(day5.field, QStringLiteral("tgl_5"));
    // The field is 285 wide in a step of 288, so it ends before the next day begins.
    EXPECT_EQ(day5.box.width, 285);
    // The cell prints the mark's kind whole in its field, never widened.
    const platform::PlacedItem printed = pages.itemsOf(QStringLiteral("Text7")).at(1);
    // Item 1 is the second row, room 102. Only "Co" is left of "Co-RV0324070007", as the number
    // would not fit in a day's field; text equal to fullText means that nothing was cut off.
    EXPECT_EQ(printed.fullText, QStringLiteral("Co"));
    EXPECT_EQ(printed.text, printed.fullText);
    EXPECT_EQ(printed.box.width, 285);
}

TEST_F(ChartActionsTest, ThePrintShowsEachDaysMarkByItsKind)
{
    // An open reservation on the stay's second night of room 101.
    reservation(QStringLiteral("RV0324070008"), QStringLiteral("101"), QStringLiteral("2024-03-03"),
                QStringLiteral("2024-03-04"), QStringLiteral("Open"));
    // The new reservation reaches the chart only through another build; the one in SetUp was made
    // before it existed.
    w->Command1->click();
    const platform::ReportPages pages =
        densityChartReport(db(), densityChartPrintRows(db()), w->Combo1->currentText(), w->Combo2->currentText())
            .paginate();
    // Rows by room number: 101 first, 102 second, 105 fifth.
    auto printed = [&pages](int row, int day) { return pages.itemsOf(QStringLiteral("Text%1").arg(day + 2)).at(row); };
    // Each entry is row, day and mark, rows counted from 0. In row 0 the stay takes the 2nd and
    // 3rd, the 3rd turns into "XX" through the reservation, and the 4th, its check-out day, is
    // empty.
    const std::tuple<int, int, const char *> marks[] = {{0, 1, ""},   {0, 2, "TM"},  {0, 3, "XX"},
                                                       {0, 4, ""},   {1, 5, "Co"},  {1, 6, "Co"},
                                                       {4, 1, "OOO"}, {4, 31, "OOO"}, {2, 10, "Op"}};
    for (const auto &[row, day, mark] : marks) {
        const platform::PlacedItem cell = printed(row, day);
        EXPECT_EQ(cell.fullText, QString::fromLatin1(mark)) << row << " " << day;
        EXPECT_EQ(cell.text, cell.fullText) << row << " " << day;
    }
    // Three capitals are set smaller to keep within their day.
    EXPECT_LT(printed(4, 1).font.size, 8.25);
    // The window's chart still names the stay and the reservation.
    EXPECT_EQ(cell(w, 2, 5 + 2), QStringLiteral("TM-CI0324070001"));
    EXPECT_EQ(cell(w, 2, 5 + 3), QStringLiteral("XX-RV0324070008"));
}

TEST_F(SediakamarTest, BeforeAnyBuildThePrintHasNoRowsAndTheBoxesTexts)
{
    // A chart is already stored before the window opens. The window has not built it, so the print
    // must not take those rows as its own.
    rebuildDensityChart(db(), ChartMonth{3, 2024}, {});
    auto *w = testsupport::open<Sediakamar>();
    setTexts(w, QStringLiteral(" 5"), QStringLiteral(" 2024"));
    // A report made from no rows is valid and simply has none.
    const platform::Report r = densityChartReport(db(), {}, w->Combo1->currentText(), w->Combo2->currentText());
    EXPECT_TRUE(r.rows().empty());
    w->Command8->click();
    platform::ReportPreview *p = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<platform::ReportPreview *>(top); found && found->isVisible())
            p = found;
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->report().rows().empty());
    // With no build of its own to go by, the heading falls back on the month in the box.
    EXPECT_EQ(p->report().layout().control(QStringLiteral("Label12")).caption, QStringLiteral(" 5"));
    // Closed here because this fixture, unlike ChartActionsTest, does not close previews when it
    // is taken down.
    p->close();
    QApplication::processEvents();
}

} // namespace
