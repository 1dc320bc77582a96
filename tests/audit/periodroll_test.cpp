// The period roll of the revenue figures: which figures restart for a pair
// of last-close and audit dates.
#include "audit/periodroll.h"

#include "audit/auditdb.h"
#include "platform/database.h"
#include "platform/queries.h"
#include "support/fixture.h"
#include "support/rows.h"

using audittest::exec;

namespace {

// The expected lists are matched by position, so their order must follow these columns: three
// figures each for day, month and year, then the two budgets.
const QString PosFigures = QStringLiteral(
    "today, taxtoday, sertoday, mtd, taxmtd, sermtd, ytd, taxytd, serytd, budgetmtd, budgetytd");
// Amounts and counts alternate here, with the budget pair last, unlike the grouping by threes
// above.
const QString GroupFigures = QStringLiteral("today, ntoday, mtd, nmtd, ytd, nytd, bmtd, bnmtd");
const QString PartnerFigures = QStringLiteral("today, ntoday, mtd, nmtd, ytd, nytd");

// SetUp gives each column a distinct non-zero figure, so after a roll a zero names the column that
// restarted and any other number shows that its column was left alone.
class PeriodRoll : public testsupport::HotelTest {
protected:
    void SetUp() override
    {
        HotelTest::SetUp();
        // Each value equals the column's place in PosFigures, from today = 1 to budgetytd = 11.
        testsupport::insertPostingCode(db(), {.kode = "RM", .today = 1, .mtd = 4, .ytd = 7, .taxtoday = 2, .taxmtd = 5,
                                              .taxytd = 8, .sertoday = 3, .sermtd = 6, .serytd = 9, .budgetmtd = 10,
                                              .budgetytd = 11});
        // A second code shows that the roll reaches more than one row of pos.
        testsupport::insertPostingCode(db(), {.kode = "BF", .today = 1, .mtd = 4, .ytd = 7});
        // Makes a shown and a hidden row in each table: SY and SN in segmen, TY and TN in travel.
        // The hidden ones must come through the roll unchanged.
        for (const char *tampil : {"Y", "N"}) {
            const QString kode = QStringLiteral("S") + QString::fromLatin1(tampil);
            exec(db(), QStringLiteral("INSERT INTO segmen (kode, tampil, today, ntoday, mtd, nmtd, ytd, nytd, bmtd, "
                                      "bnmtd) VALUES (?, ?, 1, 2, 3, 4, 5, 6, 7, 8)"),
                 {kode, QString::fromLatin1(tampil)});
            testsupport::insertPartner(db(), {.kode = QStringLiteral("T") + QString::fromLatin1(tampil),
                                              .tampil = QString::fromLatin1(tampil), .today = 1, .mtd = 3, .ytd = 5,
                                              .ntoday = 2, .nmtd = 4, .nytd = 6});
        }
    }

    // Column and table names are joined into the SQL and just kode is bound, so pass constants for
    // the first two. No matching row gives an empty list.
    QVariantList row(const QString &columns, const QString &table, const QString &kode)
    {
        return platform::queryRows(db(), QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + table +
                                             QStringLiteral(" WHERE kode = ?"),
                                   {kode})
            .data.value(0);
    }
};

// Uses qlonglong to match asLongs(), so that a comparison depends on the numbers and not on the
// variant types.
QVariantList ints(std::initializer_list<int> values)
{
    QVariantList out;
    for (int v : values)
        out << QVariant(qlonglong(v));
    return out;
}

QVariantList asLongs(const QVariantList &row)
{
    QVariantList out;
    for (const QVariant &v : row)
        out << QVariant(v.toLongLong());
    return out;
}

// The day's figures restart in each case, the month's when month or year differs, the year's when
// the year differs. The budgets keep their values throughout. From 31 March to 1 April, for
// example, the first six pos figures become 0 while 7, 8 and 9 remain.
TEST_F(PeriodRoll, RestartsTheFiguresOfEachPeriodThatChanged)
{
    struct Case {
        const char *name;
        QDate lastClose, auditDate;
        QVariantList pos, segment, partner;
    };
    const QList<Case> cases = {
        {"same month", QDate(2024, 3, 3), QDate(2024, 3, 10), ints({0, 0, 0, 4, 5, 6, 7, 8, 9, 10, 11}),
         ints({0, 0, 3, 4, 5, 6, 7, 8}), ints({0, 0, 3, 4, 5, 6})},
        {"new month", QDate(2024, 3, 31), QDate(2024, 4, 1), ints({0, 0, 0, 0, 0, 0, 7, 8, 9, 10, 11}),
         ints({0, 0, 0, 0, 5, 6, 7, 8}), ints({0, 0, 0, 0, 5, 6})},
        {"new year", QDate(2023, 12, 31), QDate(2024, 1, 1), ints({0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 11}),
         ints({0, 0, 0, 0, 0, 0, 7, 8}), ints({0, 0, 0, 0, 0, 0})},
        {"same month of the next year", QDate(2023, 3, 20), QDate(2024, 3, 20),
         ints({0, 0, 0, 0, 0, 0, 0, 0, 0, 10, 11}), ints({0, 0, 0, 0, 0, 0, 7, 8}), ints({0, 0, 0, 0, 0, 0})},
    };
    // Read before the first roll, as the reference for the hidden rows in every case.
    const QVariantList hiddenSegment = asLongs(row(GroupFigures, QStringLiteral("segmen"), QStringLiteral("SN")));
    const QVariantList hiddenPartner = asLongs(row(PartnerFigures, QStringLiteral("travel"), QStringLiteral("TN")));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The transaction is not committed, so its end at the closing brace undoes the roll.
            // Taking the block away would let one case's zeros hide faults in the next.
            platform::Transaction tx(db());
            audit::PeriodRoll(db(), c.lastClose, c.auditDate);
            EXPECT_EQ(asLongs(row(PosFigures, QStringLiteral("pos"), QStringLiteral("RM"))), c.pos);
            EXPECT_EQ(asLongs(row(GroupFigures, QStringLiteral("segmen"), QStringLiteral("SY"))), c.segment);
            EXPECT_EQ(asLongs(row(PartnerFigures, QStringLiteral("travel"), QStringLiteral("TY"))), c.partner);
            EXPECT_EQ(asLongs(row(GroupFigures, QStringLiteral("segmen"), QStringLiteral("SN"))), hiddenSegment);
            EXPECT_EQ(asLongs(row(PartnerFigures, QStringLiteral("travel"), QStringLiteral("TN"))), hiddenPartner);
            EXPECT_EQ(row(QStringLiteral("today"), QStringLiteral("pos"), QStringLiteral("BF")).value(0).toInt(), 0);
        } // each case starts from the same figures
    }
}

// The day of the month does not matter: 1 and 31 March are one period, while 29 February to 1
// March changes the month but not the year.
TEST_F(PeriodRoll, PeriodChangeComparesYearAndMonth)
{
    EXPECT_FALSE(audit::periodChange(QDate(2024, 3, 1), QDate(2024, 3, 31)).month);
    EXPECT_TRUE(audit::periodChange(QDate(2023, 3, 15), QDate(2024, 3, 15)).month);
    EXPECT_TRUE(audit::periodChange(QDate(2023, 3, 15), QDate(2024, 3, 15)).year);
    EXPECT_FALSE(audit::periodChange(QDate(2024, 2, 29), QDate(2024, 3, 1)).year);
    // A null last close counts as a change of both month and year.
    const audit::PeriodChange none = audit::periodChange(QDate(), QDate(2024, 3, 1));
    EXPECT_TRUE(none.month && none.year);
}

} // namespace
