// The forecast's rows as the rebuild lays them down from rooms, stays,
// reservations and their daily charges: the room-type rows under each
// option, the day counts and occupancy, and the day totals.
#include "statistics/forecast.h"
#include "statistics/weekmap.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/queries.h"
#include "support/fixture.h"
#include "support/rows.h"

#include <QStringList>

using platform::Money;
using statistics::ForecastFigure;
using statistics::ForecastWeek;

namespace {

// Week of Saturday 16 March 2024: day k is 15 + k March.
const QDate Start(2024, 3, 16);
QDate day(int k)
{
    return Start.addDays(k - 1);
}

class ForecastSummaryTest : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        for (const char *table : {"kamar", "tipekamar", "tamu", "reservasi", "tagihanharian"})
            exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(table)));
    }
    void exec(const QString &sql, std::initializer_list<QVariant> values = {})
    {
        platform::execSql(db(), sql, values);
    }
    void exec(const char *sql, std::initializer_list<QVariant> values = {})
    {
        exec(QString::fromLatin1(sql), values);
    }
    void types(std::initializer_list<const char *> codes)
    {
        for (const char *code : codes)
            exec("INSERT INTO tipekamar (kode) VALUES (?)", {QString::fromLatin1(code)});
    }
    void room(const char *nomor, const char *tipe, const char *status = "VC")
    {
        testsupport::insertRoom(db(), {.nomor = QString::fromLatin1(nomor), .tipe = QString::fromLatin1(tipe),
                                       .Status = QString::fromLatin1(status)});
    }
    // A stay of `lama` nights from day `from` (a day of the week, or before
    // or after it); `status` "CI" in house, "CO" checked out.
    void stay(const char *notamu, const char *nokamar, int from, int lama, const char *status = "CI")
    {
        testsupport::insertStay(db(), {.nokamar = QString::fromLatin1(nokamar), .notamu = QString::fromLatin1(notamu),
                                       .status = QString::fromLatin1(status),
                                       .tanggal_CI = platform::sqlDate(day(from)),
                                       .Tanggal_CO = platform::sqlDate(day(from + lama)), .lama = lama});
    }
    void reservation(const char *norsv, const char *nokamar, int from, int lama, const char *status = "Confirmed")
    {
        testsupport::insertReservation(db(), {.norsv = QString::fromLatin1(norsv),
                                              .tanggal_CI = platform::sqlDate(day(from)),
                                              .Tanggal_CO = platform::sqlDate(day(from + lama)),
                                              .nokamar = QString::fromLatin1(nokamar),
                                              .Status = QString::fromLatin1(status), .lama = lama, .Status_CI = "N"});
    }
    void line(const char *notamu, const char *dept, qint64 whole, const char *paket = nullptr, int qty = 1)
    {
        testsupport::insertDailyCharge(db(), {.notamu = QString::fromLatin1(notamu), .dept = QString::fromLatin1(dept),
                                              .jumlah = Money::fromWhole(whole).toSql(),
                                              .paket = paket ? QVariant(QString::fromLatin1(paket)) : QVariant(QMetaType(QMetaType::QString)),
                                              .qty = qty});
    }
    void build(ForecastFigure figure = ForecastFigure::Available)
    {
        statistics::rebuildForecast(db(), ForecastWeek{Start}, figure);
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
    room("101", "STD");
    stay("CI0324070001", "101", 1, 1);
    line("CI0324070001", "RSTD", 400000);
    for (int pass = 0; pass < 2; ++pass) // a second build leaves one set of rows
        build();
    EXPECT_EQ(codes(), FixedRows);
    EXPECT_EQ(days("DY"), QStringList({"Sabtu", "Minggu", "Senin", "Selasa", "Rabu", "Kamis", "Jumat"}));
    EXPECT_EQ(days("AV"), QStringList(7, "0"));
    EXPECT_EQ(days("OH"), QStringList(7, "0"));
    EXPECT_EQ(days("OC"), QStringList(7, ". %"));
    EXPECT_EQ(days("XB"), QStringList(7, "0"));
    // The stay's revenue counts, with neither a room on hand nor available.
    EXPECT_EQ(days("TR"), QStringList({"400,000.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(days("AR"), QStringList(7, "0.00"));
    EXPECT_EQ(days("RT"), QStringList(7, "0.00"));
}

TEST_F(ForecastSummaryTest, TypeRowsByOptionAndTheDayCountsUnderEvery)
{
    types({"STD", "DLX", "EMPTY"});
    for (const char *nomor : {"101", "102", "103", "105", "106"})
        room(nomor, "STD");
    room("104", "STD", "OOO");
    room("201", "dlx");
    room("301", "NONE");
    // Day 1: every STD room taken or out of order (a stay, a reservation, a
    // double booking, a checked-out stay, a second reservation); day 2: two
    // on hand, three free; after that all free but 105, whose row an
    // in-house stay arriving after the week blanked before the checked-out
    // stay took its first two days.
    stay("CI0324070001", "101", 1, 2);
    line("CI0324070001", "RSTD", 500000);
    reservation("RS0324070001", "102", 1, 1);
    line("RS0324070001", "RSTD", 750000);
    reservation("RS0324070002", "103", 1, 1);
    line("RS0324070002", "RSTD", 10000);
    reservation("RS0324070003", "103", 1, 1, "Open");
    line("RS0324070003", "RSTD", 50000);
    stay("CI0324070009", "105", 9, 2);
    stay("CI0324070002", "105", -2, 5, "CO");
    line("CI0324070002", "RSTD", 200000);
    reservation("RS0324070004", "106", 1, 1);
    stay("CI0324070003", "201", 1, 1);
    line("CI0324070003", "RSTD", 300000);
    stay("CI0324070004", "301", 1, 1);

    struct Case {
        ForecastFigure figure;
        QStringList std, dlx, empty;
    };
    const QList<Case> cases = {
        {ForecastFigure::Available,
         {"0", "3", "4", "4", "4", "4", "4"},
         {"0", "1", "1", "1", "1", "1", "1"},
         QStringList(7, "0")},
        {ForecastFigure::OnHand,
         {"5", "2", "0", "0", "0", "0", "0"},
         {"1", "0", "0", "0", "0", "0", "0"},
         QStringList(7, "0")},
        {ForecastFigure::Revenue,
         {"1,500,000.00", "700,000.00", "0.00", "0.00", "0.00", "0.00", "0.00"},
         {"300,000.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"},
         QStringList(7, "0.00")},
    };
    for (const Case &c : cases) {
        build(c.figure);
        const QStringList expected = {"DT Date", "DY Day", "RO DLX", "RO EMPTY", "RO STD"};
        EXPECT_EQ(codes(), expected + FixedRows.mid(2));
        EXPECT_EQ(days("RO", "STD"), c.std);
        EXPECT_EQ(days("RO", "DLX"), c.dlx);
        EXPECT_EQ(days("RO", "EMPTY"), c.empty);
        // Over every type, whatever the option; the room of an unknown type
        // counts in neither.
        EXPECT_EQ(days("AV"), QStringList({"0", "4", "5", "5", "5", "5", "5"}));
        EXPECT_EQ(days("OH"), QStringList({"6", "2", "0", "0", "0", "0", "0"}));
        EXPECT_EQ(days("OC"), QStringList({"100. %", "33.33 %", ". %", ". %", ". %", ". %", ". %"}));
    }
}

TEST_F(ForecastSummaryTest, TotalsFromTheOccupantsDailyCharges)
{
    types({"STD"});
    for (const char *nomor : {"101", "102", "103", "104", "105"})
        room(nomor, "STD");
    room("106", "OTHER");
    // A stay of twelve characters on days 6 and 7.
    stay("CI0324070001", "101", 6, 2);
    line("CI0324070001", "RSTD", 9000000);
    line("CI0324070001", "RSTD", 8000001);
    // A stay of eleven characters (user id "7") on day 1, with two extra
    // beds, one of them for two.
    stay("CI032470002", "102", 1, 1);
    line("CI032470002", "RSTD", 400000);
    line("CI032470002", "XBED", 150000);
    line("CI032470002", "XBED", 300000, nullptr, 2);
    // A package stay on days 1 and 2: the package line is left out, the
    // room component counts, the breakfast and extra-bed components add no
    // revenue, the extra-bed one adds a bed.
    stay("CI0324070003", "103", 1, 2);
    line("CI0324070003", "PACK", 1000000, "PACK");
    line("CI0324070003", "RSTD", 700000, "BL0001");
    line("CI0324070003", "BFST", 100000, "BL0001");
    line("CI0324070003", "XBED", 200000, "BL0001");
    // A reservation over days 4 to 6, a double booking on day 5 over one
    // entered before it.
    reservation("RS0324070005", "104", 5, 1);
    reservation("RS0324070004", "104", 4, 3);
    line("RS0324070004", "RSTD", 250000);
    // A short code ("Op-1") names no occupant but is on hand.
    reservation("1", "105", 1, 1, "Open");
    line("1", "RSTD", 999000);
    // A room of an unknown type adds revenue without a room counted: on
    // day 3 none is on hand.
    stay("CI0324070006", "106", 3, 1);
    line("CI0324070006", "RSTD", 300000);
    // Lines of someone not in the map.
    line("CI0324079999", "RSTD", 5000000);
    build(ForecastFigure::Revenue);

    EXPECT_EQ(days("OH"), QStringList({"3", "1", "0", "1", "1", "2", "1"}));
    EXPECT_EQ(days("AV"), QStringList({"2", "4", "5", "4", "4", "3", "4"}));
    EXPECT_EQ(days("XB"), QStringList({"3", "1", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(days("TR"), QStringList({"1,100,000.00", "700,000.00", "300,000.00", "250,000.00", "250,000.00",
                                       "17,250,001.00", "17,000,001.00"}));
    // Day 1: 1,100,000 over 3 and over 5; day 3 none on hand: the average is
    // 0 and RevPAR the revenue over the rooms available.
    EXPECT_EQ(days("AR"), QStringList({"366,666.67", "700,000.00", "0.00", "250,000.00", "250,000.00",
                                       "8,625,000.50", "17,000,001.00"}));
    EXPECT_EQ(days("RT"), QStringList({"220,000.00", "140,000.00", "60,000.00", "50,000.00", "50,000.00",
                                       "3,450,000.20", "3,400,000.20"}));

    // Every STD room out of order: on day 3 none on hand and none available,
    // both figures 0.
    exec("UPDATE kamar SET Status = 'OOO' WHERE tipe = 'STD'");
    build(ForecastFigure::Revenue);
    EXPECT_EQ(days("OH").at(2), QStringLiteral("0"));
    EXPECT_EQ(days("AV").at(2), QStringLiteral("0"));
    EXPECT_EQ(days("TR").at(2), QStringLiteral("300,000.00"));
    EXPECT_EQ(days("AR").at(2), QStringLiteral("0.00"));
    EXPECT_EQ(days("RT").at(2), QStringLiteral("0.00"));
}

} // namespace
