#include "records/dailycharges.h"

#include "platform/database.h"
#include "records/recordsdb.h"
#include "support/fixture.h"

using namespace records;
using platform::Money;
using recordstest::money;

namespace {

class DailyChargeTotalTest : public testsupport::HotelTest {
protected:
    void addLine(const char *folio, const char *noBill, const char *dept, const char *total, const char *paket)
    {
        platform::execSql(db(),
                          QStringLiteral("INSERT INTO tagihanharian (notagihan, NoBill, notamu, dept, TOTAL, "
                                         "Status, paket) VALUES (?, ?, ?, ?, ?, 'CI', ?)"),
                          {QString::fromLatin1(folio), QString::fromLatin1(noBill), QString::fromLatin1(folio),
                           QString::fromLatin1(dept), money(total).toSql(), QString::fromLatin1(paket)});
    }
};

TEST_F(DailyChargeTotalTest, CountsSingleAndPackageLinesButNotComponents)
{
    const QString folio = QStringLiteral("TG0324070001");
    EXPECT_EQ(DailyChargeTotal(db(), folio), Money());

    addLine("TG0324070001", "RT0324070001", "RSTD", "500000", "");
    // A package line of 300,000 whose components add up to only 290,000:
    // the stay's rate is the package line's.
    addLine("TG0324070001", "RT0324070002", "DLXBB", "300000", "PACK");
    addLine("TG0324070001", "PACK", "BFST", "200000", "RT0324070002");
    addLine("TG0324070001", "PACK", "RDLX", "90000", "RT0324070002");
    addLine("TG0324070002", "RT0324070003", "RSTD", "450000", "");
    EXPECT_EQ(DailyChargeTotal(db(), folio), money("800000"));

    addLine("TG0324070001", "RT0324070004", "DISC", "-50000", "");
    EXPECT_EQ(DailyChargeTotal(db(), folio), money("750000"));
    EXPECT_EQ(DailyChargeTotal(db(), QStringLiteral("TG0324070002")), money("450000"));
    EXPECT_EQ(DailyChargeTotal(db(), QStringLiteral("RV0324070001")), Money());
}

TEST_F(DailyChargeTotalTest, AReservationsLinesCountUnderItsNumber)
{
    addLine("RV0324070001", "RT0324070001", "RSTD", "350000.50", "");
    addLine("RV0324070001", "RT0324070002", "XBED", "150000", "");
    EXPECT_EQ(DailyChargeTotal(db(), QStringLiteral("RV0324070001")), money("500000.50"));
}

} // namespace
