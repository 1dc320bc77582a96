// The forecast's rows built over a week map laid down by hand: the room-type
// rows under each option, the day counts and occupancy, and the day totals
// from the occupants' daily charges.
#include "statistics/forecast.h"
#include "statistics/weekmap.h"

#include "platform/database.h"
#include "platform/queries.h"
#include "support/fixture.h"
#include "support/rows.h"

#include <QStringList>

using platform::Money;
using statistics::ForecastFigure;
using statistics::RoomMap;

namespace {

class ForecastSummaryTest : public testsupport::HotelTest {
protected:
    void exec(const char *sql, std::initializer_list<QVariant> values = {})
    {
        platform::execSql(db(), QString::fromLatin1(sql), values);
    }
    void types(std::initializer_list<const char *> codes)
    {
        for (const char *code : codes)
            exec("INSERT INTO tipekamar (kode) VALUES (?)", {QString::fromLatin1(code)});
    }
    // A room row with its day cells: nullptr is a free (null) cell.
    void room(RoomMap &map, const char *nomor, const char *tipe, std::array<const char *, 7> cells,
              std::array<qint64, 7> revenue = {})
    {
        map.addRow(QString::fromLatin1(nomor), QString::fromLatin1(tipe));
        statistics::RoomMapRow *row = map.row(QString::fromLatin1(nomor));
        for (int k = 0; k < 7; ++k) {
            if (cells[k])
                row->h[k] = QString::fromLatin1(cells[k]);
            if (revenue[k])
                row->r[k] = Money::fromWhole(revenue[k]);
        }
    }
    void line(const char *notamu, const char *dept, qint64 whole, const char *paket = nullptr, int qty = 1)
    {
        testsupport::insertDailyCharge(db(), {.notamu = QString::fromLatin1(notamu), .dept = QString::fromLatin1(dept),
                                              .jumlah = Money::fromWhole(whole).toSql(),
                                              .paket = paket ? QVariant(QString::fromLatin1(paket)) : QVariant(QMetaType(QMetaType::QString)),
                                              .qty = qty});
    }
    void build(const RoomMap &map, ForecastFigure figure = ForecastFigure::Available)
    {
        statistics::saveRoomMap(db(), map);
        statistics::BuildRoomTypeSummary(db(), figure);
        statistics::ComputeForecastTotals(db());
    }
    // The rows as the grid shows them: "kode remark" and the seven days.
    QStringList codes()
    {
        const platform::Rows rows = statistics::forecastRows(db());
        QStringList out;
        for (int i = 0; i < rows.count(); ++i)
            out << rows.value(i, 0).toString() + QLatin1Char(' ') + rows.value(i, 1).toString();
        return out;
    }
    QStringList days(const char *kode, const char *remark = nullptr)
    {
        const platform::Rows rows = statistics::forecastRows(db());
        for (int i = 0; i < rows.count(); ++i) {
            if (rows.value(i, 0).toString() != QLatin1String(kode) ||
                (remark && rows.value(i, 1).toString() != QLatin1String(remark)))
                continue;
            QStringList out;
            for (int k = 0; k < 7; ++k)
                out << (rows.value(i, 2 + k).isNull() ? QStringLiteral("(null)") : rows.value(i, 2 + k).toString());
            return out;
        }
        return {QStringLiteral("(no row)")};
    }
};

const QStringList FixedRows = {"DT Date",
                               "DY Day",
                               "AV Available",
                               "OH On Hand",
                               "XB Extra Bed (XBED)",
                               "OC % Occupancy",
                               "TR Net Room Revenue",
                               "AR Average Room Rate",
                               "RT Revenue / Total Room (RevPAR)"};

TEST_F(ForecastSummaryTest, WithoutRoomTypesOnlyTheFixedRowsAndZeroOccupancy)
{
    RoomMap map;
    room(map, "101", "STD", {"TM-A1234567", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    for (int pass = 0; pass < 2; ++pass) // a second build leaves one set of rows
        build(map);
    EXPECT_EQ(codes(), FixedRows);
    EXPECT_EQ(days("AV"), QStringList(7, "0"));
    EXPECT_EQ(days("OH"), QStringList(7, "0"));
    EXPECT_EQ(days("OC"), QStringList(7, ". %"));
    EXPECT_EQ(days("DT"), QStringList(7, "(null)"));
    EXPECT_EQ(days("XB"), QStringList(7, "0"));
    EXPECT_EQ(days("TR"), QStringList(7, "0.00"));
    EXPECT_EQ(days("AR"), QStringList(7, "0.00"));
    EXPECT_EQ(days("RT"), QStringList(7, "0.00"));
}

TEST_F(ForecastSummaryTest, TypeRowsByOptionAndTheDayCountsUnderEvery)
{
    types({"STD", "DLX", "EMPTY"});
    RoomMap map;
    // Day 1: three on hand (a stay, a reservation, a double booking) and one
    // free; day 2: one on hand, two free, one out of order; day 3: a blanked
    // row and the rest free; every other day all free.
    room(map, "101", "STD", {"TM-CI0324070001", "TM-CI0324070001", "", nullptr, nullptr, nullptr, nullptr},
         {500000, 500000});
    room(map, "102", "STD", {"Co-RS0324070001", nullptr, "", nullptr, nullptr, nullptr, nullptr}, {750000});
    room(map, "103", "STD", {"XX-RS0324070002", "OOO", nullptr, nullptr, nullptr, nullptr, nullptr});
    room(map, "104", "STD", {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    room(map, "201", "dlx", {"TM-CI0324070002", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr}, {300000});
    room(map, "301", "NONE", {"TM-CI0324070003", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    map.addRow(QStringLiteral("REV"), QStringLiteral("Revenue"));
    map.addRow(QStringLiteral("XBD"), QStringLiteral("Extra Bed"));

    struct Case {
        ForecastFigure figure;
        QStringList std, dlx, empty;
    };
    const QList<Case> cases = {
        {ForecastFigure::Available,
         {"1", "2", "2", "4", "4", "4", "4"},
         {"0", "1", "1", "1", "1", "1", "1"},
         QStringList(7, "0")},
        {ForecastFigure::OnHand,
         {"3", "1", "0", "0", "0", "0", "0"},
         {"1", "0", "0", "0", "0", "0", "0"},
         QStringList(7, "0")},
        {ForecastFigure::Revenue,
         {"1,250,000.00", "500,000.00", "0.00", "0.00", "0.00", "0.00", "0.00"},
         {"300,000.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"},
         QStringList(7, "0.00")},
    };
    for (const Case &c : cases) {
        build(map, c.figure);
        const QStringList expected = {"DT Date", "DY Day", "RO DLX", "RO EMPTY", "RO STD"};
        EXPECT_EQ(codes(), expected + FixedRows.mid(2));
        EXPECT_EQ(days("RO", "STD"), c.std);
        EXPECT_EQ(days("RO", "DLX"), c.dlx);
        EXPECT_EQ(days("RO", "EMPTY"), c.empty);
        // Over every type, whatever the option; the room of an unknown type
        // counts in neither.
        EXPECT_EQ(days("AV"), QStringList({"1", "3", "3", "5", "5", "5", "5"}));
        EXPECT_EQ(days("OH"), QStringList({"4", "1", "0", "0", "0", "0", "0"}));
        EXPECT_EQ(days("OC"), QStringList({"80. %", "25. %", ". %", ". %", ". %", ". %", ". %"}));
    }
}

TEST_F(ForecastSummaryTest, OccupancyForm)
{
    const struct {
        int onHand, available;
        const char *text;
    } cases[] = {{3, 1, "75. %"}, {1, 2, "33.33 %"}, {2, 1, "66.67 %"}, {0, 0, ". %"}, {0, 5, ". %"},
                 {5, 0, "100. %"}, {1, 199, ".5 %"}};
    for (const auto &c : cases)
        EXPECT_EQ(statistics::occupancyText(c.onHand, c.available), QString::fromLatin1(c.text))
            << c.onHand << "/" << c.available;
}

TEST_F(ForecastSummaryTest, TotalsFromTheOccupantsDailyCharges)
{
    types({"STD"});
    // A stay of twelve characters standing on days 3 and 7.
    line("CI0324070001", "RSTD", 9000000);
    line("CI0324070001", "RSTD", 8000001);
    // A stay of eleven characters (user id "7") on day 1, with two extra
    // beds, one of them for two.
    line("CI032470002", "RSTD", 400000);
    line("CI032470002", "XBED", 150000);
    line("CI032470002", "XBED", 300000, nullptr, 2);
    // A package stay on days 1 and 2: the package line is left out, the
    // room component counts, the breakfast and extra-bed components add no
    // revenue, the extra-bed one adds a bed.
    line("CI0324070003", "PACK", 1000000, "PACK");
    line("CI0324070003", "RSTD", 700000, "BL0001");
    line("CI0324070003", "BFST", 100000, "BL0001");
    line("CI0324070003", "XBED", 200000, "BL0001");
    // A reservation over three days, once as a double booking.
    line("RS0324070004", "RSTD", 250000);
    // Lines of someone not in the map.
    line("CI0324079999", "RSTD", 5000000);

    RoomMap map;
    room(map, "101", "STD", {nullptr, nullptr, "TM-CI0324070001", nullptr, nullptr, nullptr, "TM-CI0324070001"});
    room(map, "102", "STD", {"TM-CI032470002", "OOO", "OOO", "OOO", "OOO", "OOO", "OOO"});
    room(map, "103", "STD", {"TM-CI0324070003", "TM-CI0324070003", nullptr, nullptr, nullptr, nullptr, nullptr});
    room(map, "104", "STD", {nullptr, nullptr, nullptr, "Co-RS0324070004", "XX-RS0324070004", "Co-RS0324070004",
                             nullptr});
    // A short code names no occupant but is on hand; an unknown type adds
    // revenue without a room counted, so day 2 has revenue and none on hand.
    room(map, "105", "STD", {"Op-1", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    room(map, "106", "OTHER", {nullptr, "TM-RS0324070004", nullptr, nullptr, nullptr, nullptr, nullptr});
    map.addRow(QStringLiteral("REV"), QStringLiteral("Revenue"));
    map.addRow(QStringLiteral("XBD"), QStringLiteral("Extra Bed"));
    build(map, ForecastFigure::Revenue);

    EXPECT_EQ(days("OH"), QStringList({"3", "1", "1", "1", "1", "1", "1"}));
    EXPECT_EQ(days("AV"), QStringList({"2", "3", "3", "3", "3", "3", "3"}));
    EXPECT_EQ(days("XB"), QStringList({"3", "1", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(days("TR"), QStringList({"1,100,000.00", "950,000.00", "17,000,001.00", "250,000.00", "250,000.00",
                                       "250,000.00", "17,000,001.00"}));
    // Day 1: 1,100,000 over 3 and over 5; day 2: 700,000 + 250,000 over 1
    // and 4; day 7 exact like the others.
    EXPECT_EQ(days("AR"), QStringList({"366,666.67", "950,000.00", "17,000,001.00", "250,000.00", "250,000.00",
                                       "250,000.00", "17,000,001.00"}));
    EXPECT_EQ(days("RT"), QStringList({"220,000.00", "237,500.00", "4,250,000.25", "62,500.00", "62,500.00",
                                       "62,500.00", "4,250,000.25"}));

    // Totals the map read while it was built stand for its occupants; those
    // it did not read are read here: the same figures.
    const QStringList extraBeds = days("XB"), revenue = days("TR");
    map.lineTotals = statistics::dailyLineTotals(db(), {QStringLiteral("CI0324070003"), QStringLiteral("RS0324070004")});
    map.totalsRead = {statistics::occupantKey(QStringLiteral("CI0324070003")),
                      statistics::occupantKey(QStringLiteral("RS0324070004"))};
    statistics::ComputeForecastTotals(db(), &map);
    EXPECT_EQ(days("XB"), extraBeds);
    EXPECT_EQ(days("TR"), revenue);

    // None on hand: the average is 0 and RevPAR the revenue over the rooms
    // available, 0 without them.
    exec("UPDATE roomavail SET h2 = '0' WHERE kode = 'OH'");
    exec("UPDATE roomavail SET h3 = '0' WHERE kode = 'OH'");
    exec("UPDATE roomavail SET h3 = '0' WHERE kode = 'AV'");
    statistics::ComputeForecastTotals(db());
    EXPECT_EQ(days("AR").mid(1, 2), QStringList({"0.00", "0.00"}));
    EXPECT_EQ(days("RT").mid(1, 2), QStringList({"316,666.67", "0.00"}));
}

} // namespace
