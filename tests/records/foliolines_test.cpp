/*
 * Runs the folio grid query and the balance recalculations on a test database and compares both
 * their results and the rows left behind. The recalculation tests seed saldo and totaltagihan with
 * values the running sum would not give, so a rewritten balance can be told from an untouched one.
 * The fixture reads both columns with plain SQL, independently of the functions under test.
 */
#include "records/foliobalance.h"
#include "records/foliolines.h"

#include "foliodb.h"
#include "platform/database.h"
#include "records/postingcodes.h"
#include "support/fixture.h"

using namespace records;
using foliotest::addLine;
using foliotest::addStay;
using foliotest::money;
using platform::Money;

namespace {

const QString Folio = QStringLiteral("TG0324070001");
// Within this namespace the name hides the type records::Stay, which the using directive above
// would otherwise make visible.
const QString Stay = QStringLiteral("CI0324070001");

class FolioLinesTest : public testsupport::HotelTest {
protected:
    Money saldoOf(qint64 id) const
    {
        return Money::fromSql(platform::scalarSql(db(), QStringLiteral("SELECT saldo FROM tagihan WHERE ID = ?"), {id}));
    }
    // Returns the raw variant; callers turn it into Money before comparing.
    QVariant balanceOf(const QString &stay) const
    {
        return platform::scalarSql(db(), QStringLiteral("SELECT totaltagihan FROM tamu WHERE notamu = ?"), {stay});
    }
};

TEST_F(FolioLinesTest, NewLineStartsOpenAndTheGridReadsItsColumnsByPosition)
{
    const qint64 first = addLine(db(), Folio, QStringLiteral("BL1"), "100");
    const qint64 package = addLine(db(), Folio, QStringLiteral("BL2"), "300", PackageMark);
    // A component line mirrors its package line: nobill holds the mark and paket holds the
    // package's bill number. The grid must leave it out, so of the four lines added only BL1 and
    // BL2 are counted; BL3 belongs to another folio.
    addLine(db(), Folio, PackageMark, "200", QStringLiteral("BL2"));
    addLine(db(), QStringLiteral("TG-OTHER"), QStringLiteral("BL3"), "50");

    const platform::Rows rows = folioGridRows(db(), Folio);
    ASSERT_EQ(rows.count(), 2);
    EXPECT_EQ(rows.value(0, FolioCol::ID).toLongLong(), package); // newest first
    EXPECT_EQ(rows.value(1, FolioCol::ID).toLongLong(), first);
    EXPECT_EQ(rows.value(0, FolioCol::nobill).toString(), QStringLiteral("BL2"));
    EXPECT_EQ(rows.value(0, FolioCol::paket).toString(), PackageMark);
    EXPECT_EQ(Money::fromSql(rows.value(1, FolioCol::TOTAL)), money("100"));
    EXPECT_EQ(rows.value(1, FolioCol::jam).toString(), QStringLiteral("09:05:07"));
    // Checking names at these positions keeps the FolioCol constants in step with the column order
    // of the query. A column moved in only one of the two would show up here.
    EXPECT_EQ(rows.columns.value(FolioCol::dept), QStringLiteral("dept"));
    EXPECT_EQ(rows.columns.value(FolioCol::keterangan), QStringLiteral("keterangan"));
    EXPECT_EQ(rows.columns.value(FolioCol::qty), QStringLiteral("qty"));
    // addLine sets none of these flags, so N is what a new line gets without being told. They are
    // read by name, unlike the columns above.
    for (const char *flag : {"cetak", "eod", "co", "Import"})
        EXPECT_EQ(rows.value(1, QString::fromLatin1(flag)).toString(), QStringLiteral("N")) << flag;
    EXPECT_TRUE(rows.value(1, FolioCol::qty).isNull());
}

// The running balance goes 100, then 100 - 30 = 70, then 70 + 50 = 120, and the last value becomes
// the stay's balance. The components of 20 and 10 lie between BL2 and BL3 in entry order but add
// nothing; the package line already stands for them.
TEST_F(FolioLinesTest, RecalculationChainsCountedLinesInEntryOrder)
{
    addStay(db(), Stay, Folio, InHouse, "999");
    const qint64 a = addLine(db(), Folio, QStringLiteral("BL1"), "100", QString(), "5");
    const qint64 b = addLine(db(), Folio, QStringLiteral("BL2"), "-30", PackageMark, "5");
    const qint64 c1 = addLine(db(), Folio, PackageMark, "20", QStringLiteral("BL2"), "7");
    const qint64 c2 = addLine(db(), Folio, PackageMark, "10", QStringLiteral("BL2"), "8");
    const qint64 c = addLine(db(), Folio, QStringLiteral("BL3"), "50", QString(), "5");

    const FolioBalance result = RecalculateFolioBalance(db(), Folio, Stay);
    EXPECT_EQ(result.outcome, FolioRecalculation::Recalculated);
    EXPECT_EQ(result.balance, money("120"));
    EXPECT_EQ(saldoOf(a), money("100"));
    EXPECT_EQ(saldoOf(b), money("70"));
    EXPECT_EQ(saldoOf(c), money("120"));
    EXPECT_EQ(saldoOf(c1), money("7")); // components untouched
    EXPECT_EQ(saldoOf(c2), money("8"));
    EXPECT_EQ(Money::fromSql(balanceOf(Stay)), money("120"));
}

TEST_F(FolioLinesTest, RecalculationOfAnEmptyFolioOrAMissingStay)
{
    addStay(db(), Stay, Folio, InHouse, "500");
    const qint64 component = addLine(db(), Folio, PackageMark, "20", QStringLiteral("BL2"), "7");
    // A folio with nothing but a component has no counted line. That is still a successful
    // recalculation: the stay drops from 500 to zero and the component keeps its saldo.
    EXPECT_EQ(RecalculateFolioBalance(db(), Folio, Stay).outcome, FolioRecalculation::Recalculated);
    EXPECT_EQ(Money::fromSql(balanceOf(Stay)), Money());
    EXPECT_EQ(saldoOf(component), money("7"));

    // A stay number nobody has: the lines re-chain, no stay is written.
    const qint64 line = addLine(db(), Folio, QStringLiteral("BL1"), "40", QString(), "1");
    EXPECT_EQ(RecalculateFolioBalance(db(), Folio, QStringLiteral("CI-NONE")).outcome,
              FolioRecalculation::StayNotFound);
    EXPECT_EQ(saldoOf(line), money("40"));
    // Still zero from the first recalculation and not 40: the stay is looked up by the number
    // passed in, not by the folio it carries.
    EXPECT_EQ(Money::fromSql(balanceOf(Stay)), Money());

    // A folio number of blanks only is treated as no folio, even though the stay exists.
    EXPECT_EQ(RecalculateFolioBalance(db(), QStringLiteral("  "), Stay).outcome, FolioRecalculation::NoFolio);
}

// The lines of TG1 and TG2 are entered alternately, so a sum carried from one folio into the next
// would show. TG1 gives 100 - 40 = 60 and TG2 gives 30 by itself.
TEST_F(FolioLinesTest, RecalculateAllRebuildsEachInHouseFolioFromZero)
{
    addStay(db(), QStringLiteral("CI1"), QStringLiteral("TG1"), InHouse, "1");
    addStay(db(), QStringLiteral("CI2"), QStringLiteral("TG2"), InHouse, "1");
    addStay(db(), QStringLiteral("CI3"), QStringLiteral("TG3"), CheckedOut, "1");
    addStay(db(), QStringLiteral("CI4"), QString(), InHouse, "1");
    addLine(db(), QStringLiteral("TG1"), QStringLiteral("BL1"), "100");
    const qint64 second = addLine(db(), QStringLiteral("TG2"), QStringLiteral("BL2"), "30");
    addLine(db(), QStringLiteral("TG1"), QStringLiteral("BL3"), "-40");
    const qint64 out = addLine(db(), QStringLiteral("TG3"), QStringLiteral("BL4"), "70", QString(), "3");
    // A line without a folio number. It must not be taken for a line of CI4, the in-house stay
    // that has no folio and keeps its balance of 1.
    addLine(db(), QString(), QStringLiteral("BL5"), "70", QString(), "3");

    // The result counts the rebuilt folios: CI3 is checked out and CI4 has no folio, which leaves
    // two.
    EXPECT_EQ(RecalculateAllFolios(db()), 2);
    EXPECT_EQ(Money::fromSql(balanceOf(QStringLiteral("CI1"))), money("60"));
    EXPECT_EQ(Money::fromSql(balanceOf(QStringLiteral("CI2"))), money("30"));
    EXPECT_EQ(saldoOf(second), money("30"));
    EXPECT_EQ(Money::fromSql(balanceOf(QStringLiteral("CI3"))), money("1"));
    EXPECT_EQ(saldoOf(out), money("3"));
    EXPECT_EQ(Money::fromSql(balanceOf(QStringLiteral("CI4"))), money("1"));
}

TEST_F(FolioLinesTest, AFailedRecalculationChangesNothing)
{
    addStay(db(), QStringLiteral("CI1"), QStringLiteral("TG1"), InHouse, "1");
    addStay(db(), QStringLiteral("CI2"), QStringLiteral("TG2"), InHouse, "1");
    const qint64 line = addLine(db(), QStringLiteral("TG1"), QStringLiteral("BL1"), "100", QString(), "3");
    addLine(db(), QStringLiteral("TG2"), QStringLiteral("BL2"), "30", QString(), "3");
    // The trigger refuses just the balance of CI2, so the failure comes from the database in the
    // middle of the work while CI1 could be written.
    platform::execSql(db(), QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE UPDATE OF totaltagihan ON tamu "
                                           "WHEN NEW.notamu = 'CI2' BEGIN SELECT RAISE(ABORT, 'refused'); END"));

    EXPECT_THROW(RecalculateAllFolios(db()), platform::DbError);
    // TG1 has no fault of its own, yet its line and its stay must keep their seeded values: the
    // run over all folios takes effect as a whole or not at all.
    EXPECT_EQ(saldoOf(line), money("3"));
    EXPECT_EQ(Money::fromSql(balanceOf(QStringLiteral("CI1"))), money("1"));
    EXPECT_THROW(RecalculateFolioBalance(db(), QStringLiteral("TG2"), QStringLiteral("CI2")), platform::DbError);
    EXPECT_EQ(Money::fromSql(balanceOf(QStringLiteral("CI2"))), money("1"));
}

} // namespace
