/*
 * Tests the daily charge lines of a folio: how they are totalled, how that total becomes a stay's
 * rate, and how they are stored and listed. Two fixtures fill the database, one inserting rows
 * through a test helper and the other going through addDailyCharge. A line is single, a package,
 * or a component of a package, and the tests turn on components being left out of totals and
 * lists, since the package line already carries the price. Recalculation is also checked for
 * writing its log entry and for leaving the rate alone when that entry fails.
 */
#include "records/dailycharges.h"

#include "platform/database.h"
#include "records/postingcodes.h"
#include "records/recordsdb.h"
#include "support/dailylines.h"
#include "support/fixture.h"
#include "support/rows.h"

#include <optional>

using namespace records;
using platform::Money;
using recordstest::money;

namespace {

class DailyChargeTotalTest : public testsupport::HotelTest {
protected:
    // Inserts a line directly, using the folio number as the guest number too. An empty paket
    // makes a single line and "PACK" a package line. A component reverses this: "PACK" stands in
    // noBill, and paket holds the bill number of its package.
    void addLine(const char *folio, const char *noBill, const char *dept, const char *total, const char *paket)
    {
        testsupport::insertDailyCharge(db(), {.notagihan = QString::fromLatin1(folio),
                                              .NoBill = QString::fromLatin1(noBill),
                                              .notamu = QString::fromLatin1(folio), .dept = QString::fromLatin1(dept),
                                              .TOTAL = money(total).toSql(), .Status = "CI",
                                              .paket = QString::fromLatin1(paket)});
    }
};

TEST_F(DailyChargeTotalTest, CountsSingleAndPackageLinesButNotComponents)
{
    const QString folio = QStringLiteral("TG0324070001");
    // A folio without lines totals zero.
    EXPECT_EQ(DailyChargeTotal(db(), folio), Money());

    addLine("TG0324070001", "RT0324070001", "RSTD", "500000", "");
    // A package line of 300,000 whose components add up to only 290,000:
    // the stay's rate is the package line's.
    addLine("TG0324070001", "RT0324070002", "DLXBB", "300000", "PACK");
    addLine("TG0324070001", "PACK", "BFST", "200000", "RT0324070002");
    addLine("TG0324070001", "PACK", "RDLX", "90000", "RT0324070002");
    addLine("TG0324070002", "RT0324070003", "RSTD", "450000", "");
    // 500,000 for the single line plus 300,000 for the package. Adding the components as well
    // would give 1,090,000, and the 450,000 belongs to another folio.
    EXPECT_EQ(DailyChargeTotal(db(), folio), money("800000"));

    // A discount is an ordinary line with a negative total, so it lowers the sum from 800,000 to
    // 750,000.
    addLine("TG0324070001", "RT0324070004", "DISC", "-50000", "");
    EXPECT_EQ(DailyChargeTotal(db(), folio), money("750000"));
    EXPECT_EQ(DailyChargeTotal(db(), QStringLiteral("TG0324070002")), money("450000"));
    EXPECT_EQ(DailyChargeTotal(db(), QStringLiteral("RV0324070001")), Money());
}

TEST_F(DailyChargeTotalTest, AReservationsLinesCountUnderItsNumber)
{
    addLine("RV0324070001", "RT0324070001", "RSTD", "350000.50", "");
    addLine("RV0324070001", "RT0324070002", "XBED", "150000", "");
    // The fifty cents must survive the addition: 350,000.50 plus 150,000.
    EXPECT_EQ(DailyChargeTotal(db(), QStringLiteral("RV0324070001")), money("500000.50"));
}

TEST_F(DailyChargeTotalTest, RecalculateSetsTheStaysRateAndLogsInOneStep)
{
    struct Case {
        const char *name;
        // Holds a flag that is true for a reservation, then the folio whose lines are added up,
        // then the stay whose rate is to be set.
        DailyRateLines lines;
        const char *total;
        const char *harian; // the stay's rate afterwards
    } cases[] = {
        {"the stay's own folio", {false, "TG1", "CI1"}, "800000", "800000"},
        {"a folio without lines", {false, "TG2", "CI1"}, "0", "0"},
        {"a reservation's lines", {true, "RV1", "RV1"}, "350000", "123"},
        {"a stay number no stay has", {false, "TG1", "CI9"}, "800000", "123"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from empty tables. Left-over lines would add to the next total, and the
        // queries below read tamu and LogActivity without a WHERE, so they rely on there being one
        // row in each.
        platform::execSql(db(), QStringLiteral("DELETE FROM tagihanharian"));
        platform::execSql(db(), QStringLiteral("DELETE FROM tamu"));
        platform::execSql(db(), QStringLiteral("DELETE FROM LogActivity"));
        addLine("TG1", "RT1", "RSTD", "500000", "");
        addLine("TG1", "RT2", "DLXBB", "300000", "PACK");
        addLine("TG1", "PACK", "BFST", "200000", "RT2");
        addLine("RV1", "RT3", "RSTD", "350000", "");
        // The starting rate of 123 equals none of the totals. A rate that was not touched can thus
        // be told from one that was set, even from one set to zero as for the folio without lines.
        platform::execSql(db(), QStringLiteral("INSERT INTO tamu (notamu, notagihan, nokamar, status, harian) "
                                               "VALUES ('CI1', 'TG1', '101', 'CI', ?)"),
                          {money("123").toSql()});

        const Money total = RecalculateDailyRate(db(), c.lines, {QStringLiteral("07"), QStringLiteral("Tester"), {}});
        // The total is returned even where no rate changes: the reservation case gives 350,000
        // while harian stays at 123.
        EXPECT_EQ(total, money(c.total));
        EXPECT_EQ(Money::fromSql(platform::scalarSql(db(), QStringLiteral("SELECT harian FROM tamu"))),
                  money(c.harian));
        // A log entry is expected in each case, including those that leave the rate alone. The
        // trailing space is part of the stored text.
        EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT \"user\" || '|' || keterangan FROM LogActivity"))
                      .toString(),
                  QStringLiteral("Tester|No Tagihan: %1 No Tamu : %2 ").arg(c.lines.folio, c.lines.stay));
    }

    // A log that cannot be written leaves the stay's rate as it was.
    platform::execSql(db(), QStringLiteral("UPDATE tamu SET harian = 0"));
    // RAISE(ABORT) undoes the failing insert but leaves an open transaction standing. A rate
    // written before the log entry therefore goes back only if the recalculation rolls back as
    // well.
    platform::execSql(db(), QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON LogActivity "
                                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // The lines and the stay of the last case are still in place, so a half-finished run would
    // leave 800,000 in harian instead of 0.
    EXPECT_THROW(RecalculateDailyRate(db(), {false, QStringLiteral("TG1"), QStringLiteral("CI1")}, {}),
                 platform::DbError);
    EXPECT_EQ(Money::fromSql(platform::scalarSql(db(), QStringLiteral("SELECT harian FROM tamu"))), Money());
}

class DailyChargeRecordTest : public testsupport::HotelTest {
protected:
    // Stores a line through addDailyCharge and returns its ID, which the test uses to check the
    // order of rows. The one amount fills both jumlah and TOTAL, and a qty of nullopt stores a
    // line without a quantity.
    qint64 add(const QString &folio, const QString &bill, const QString &dept, const char *total,
               const QString &paket, const QString &kodePak, std::optional<int> qty = 1)
    {
        DailyCharge l;
        l.notagihan = folio;
        l.NoBill = bill;
        l.notamu = QStringLiteral("CI0324070001");
        l.dept = dept;
        l.jumlah = money(total);
        l.TOTAL = money(total);
        l.keterangan = dept;
        l.kasir = QStringLiteral("ADM");
        l.Status = DailyInHouse;
        l.paket = paket;
        l.qty = qty;
        l.KodePak = kodePak;
        return addDailyCharge(db(), l);
    }
};

TEST_F(DailyChargeRecordTest, ListShowsSingleAndPackageLinesNewestFirstInStoredColumnOrder)
{
    // A folio number holding a quote is a value like any other.
    const QString folio = QStringLiteral("TG03'24070001");
    const qint64 room = add(folio, QStringLiteral("RT0324070001"), QStringLiteral("RSTD"), "500000", {}, {});
    const qint64 pack = add(folio, QStringLiteral("RT0324070002"), QStringLiteral("DLXBB"), "1310000", PackageMark,
                            NoPackageCode);
    // The two components, 310,000 and 1,000,000, add up to the package's 1,310,000. They point to
    // it by its bill number in paket.
    add(folio, PackageMark, QStringLiteral("BFST"), "310000", QStringLiteral("RT0324070002"), QStringLiteral("DLXBB"),
        std::nullopt);
    add(folio, PackageMark, QStringLiteral("RDLX"), "1000000", QStringLiteral("RT0324070002"),
        QStringLiteral("DLXBB"), std::nullopt);
    add(QStringLiteral("TG0324070002"), QStringLiteral("RT0324070003"), QStringLiteral("RSTD"), "450000", {}, {});

    const platform::Rows rows = dailyChargeGridRows(db(), folio);
    // The DailyCol positions used below depend on this column order.
    EXPECT_EQ(rows.columns, dailyChargeColumns());
    ASSERT_EQ(rows.count(), 2);
    // The package line was added after the room line, so it comes first.
    EXPECT_EQ(rows.value(0, DailyCol::ID).toLongLong(), pack);
    EXPECT_EQ(rows.value(1, DailyCol::ID).toLongLong(), room);
    EXPECT_EQ(rows.value(0, DailyCol::NoBill).toString(), QStringLiteral("RT0324070002"));
    EXPECT_EQ(rows.value(0, DailyCol::paket).toString(), PackageMark);
    EXPECT_EQ(rows.value(0, DailyCol::qty).toInt(), 1);
    EXPECT_EQ(Money::fromSql(rows.value(1, DailyCol::TOTAL)), money("500000"));
    // 500,000 plus 1,310,000; counting the components too would give 3,120,000.
    EXPECT_EQ(DailyChargeTotal(db(), folio), money("1810000"));

    // This helper returns the same two lines oldest first, the reverse of the grid.
    const QList<DailyCharge> inOrder = testsupport::dailyLinesOf(db(), folio);
    ASSERT_EQ(inOrder.size(), 2);
    EXPECT_EQ(inOrder[0].ID, room);
    EXPECT_EQ(inOrder[0].kind(), DailyCharge::Kind::Single);
    EXPECT_EQ(inOrder[1].kind(), DailyCharge::Kind::Package);
    EXPECT_EQ(inOrder[1].KodePak, NoPackageCode);

    // Components are looked up by the package's bill number, without the folio.
    const QList<DailyCharge> parts = testsupport::componentsOf(db(), QStringLiteral("RT0324070002"));
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].kind(), DailyCharge::Kind::Component);
    EXPECT_EQ(parts[0].dept, QStringLiteral("BFST"));
    // A missing quantity must come back as missing, not as 0 or the default 1.
    EXPECT_FALSE(parts[0].qty.has_value());
    EXPECT_EQ(parts[1].KodePak, QStringLiteral("DLXBB"));
}

} // namespace
