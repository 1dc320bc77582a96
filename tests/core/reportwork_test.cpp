/*
 * Exercises the temp_report work table over the fixture's hotel connection. Rows go in through
 * FillReportWorkTable or ReportWorkWriter and come back through workTableRows, a plain count or a
 * direct query. The tests pin down row order and nulls, exact amounts, what a rejected fill leaves
 * behind, and that the table belongs to a single connection.
 */
#include "core/connection.h"
#include "core/reportwork.h"
#include "platform/database.h"
#include "support/fixture.h"
#include "support/worktable.h"

#include <QSqlDatabase>

#include <stdexcept>

namespace {

using core::ReportWorkRow;
using platform::Money;
using testsupport::HotelTest;

class ReportWork : public HotelTest {
protected:
    int count() { return platform::scalarSql(db(), QStringLiteral("SELECT COUNT(*) FROM temp_report")).toInt(); }
};

TEST_F(ReportWork, AFillReadsBackInItsOrder)
{
    // Puts a row in first, so that the count of three below also proves that a fill replaces the
    // old contents instead of adding to them.
    core::ReportWorkWriter(db()).append({{QStringLiteral("left over")}, {}});
    core::FillReportWorkTable(db(), {
        {{QStringLiteral("Zulu"), QString(), QStringLiteral("15/03/2024")},
         {Money::fromWhole(1), Money::fromRaw(12500005000)}},
        {{QStringLiteral("Alpha")}, {Money::fromWhole(2), std::nullopt, Money::fromWhole(3)}},
        {{}, {}},
    });
    const QList<ReportWorkRow> rows = testsupport::workTableRows(db());
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].T(1), QStringLiteral("Zulu"));
    EXPECT_TRUE(rows[0].T(2).isNull());
    EXPECT_EQ(rows[0].T(3), QStringLiteral("15/03/2024"));
    EXPECT_EQ(rows[0].n(1), Money::fromWhole(1));
    // Raw values count ten-thousandths, so 12500005000 is 1,250,000.50.
    EXPECT_EQ(rows[0].n(2), Money::fromRaw(12500005000));
    EXPECT_FALSE(rows[0].n(3).has_value());
    EXPECT_EQ(rows[1].T(1), QStringLiteral("Alpha"));
    EXPECT_FALSE(rows[1].n(2).has_value());
    EXPECT_EQ(rows[1].n(3), Money::fromWhole(3));
    // A row given no values still reads back at full width, ten texts and five numbers, with the
    // unset ones null.
    EXPECT_EQ(rows[2].texts.size(), 10);
    EXPECT_EQ(rows[2].numbers.size(), 5);
    EXPECT_TRUE(rows[2].T(10).isNull());

    // The last row of the fill is there for a grouped layout, and the leading
    // column keeps the order of the fill.
    platform::Sql q(db(), core::reportWorkTableQuery());
    q.exec();
    QStringList order;
    int previous = 0;
    while (q.next()) {
        EXPECT_GT(q.value(0).toInt(), previous);
        previous = q.value(0).toInt();
        order << q.value(1).toString();
    }
    EXPECT_EQ(order, QStringList({QStringLiteral("Zulu"), QStringLiteral("Alpha"), QString()}));

    core::FillReportWorkTable(db(), {});
    EXPECT_EQ(count(), 0) << "a fill from an empty source leaves the table empty";
}

TEST_F(ReportWork, AmountsReadBackExactly)
{
    // 16,777,217.01: past what a float holds, and not a binary fraction.
    const Money amount = Money::fromRaw(167772170100);
    core::FillReportWorkTable(db(), {{{QStringLiteral("x")}, {amount, -amount}}});
    const ReportWorkRow row = testsupport::workTableRows(db()).at(0);
    EXPECT_EQ(row.n(1), amount);
    EXPECT_EQ(row.n(2), -amount);
    // Reads the column without going through Money, to pin the stored form: the raw integer
    // itself.
    EXPECT_EQ(platform::scalarSql(db(), QStringLiteral("SELECT n1 FROM temp_report")).toLongLong(), 167772170100);
}

TEST_F(ReportWork, AFailedFillLeavesTheLastOne)
{
    core::FillReportWorkTable(db(), {{{QStringLiteral("kept")}, {}}});
    // The first row is valid and the second has eleven texts, one too many. That "kept" survives
    // shows that neither the emptying of the table nor the row "a" outlasts the failure.
    EXPECT_THROW(core::FillReportWorkTable(db(), {{{QStringLiteral("a")}, {}}, {QStringList(11, QStringLiteral("x")), {}}}),
                 std::invalid_argument);
    // Six numbers against the five a row holds: the append throws and adds nothing.
    EXPECT_THROW(core::ReportWorkWriter(db()).append({{}, QList<std::optional<Money>>(6, Money::fromWhole(1))}),
                 std::invalid_argument);
    ASSERT_EQ(count(), 1);
    EXPECT_EQ(testsupport::workTableRows(db()).at(0).T(1), QStringLiteral("kept"));
    core::ClearReportWorkTable(db());
    EXPECT_EQ(count(), 0);
}

TEST_F(ReportWork, EachConnectionHasItsOwnTable)
{
    core::FillReportWorkTable(db(), {{{QStringLiteral("mine")}, {}}});
    const QString other = QStringLiteral("other workstation");
    {
        // The block destroys `second` before removeDatabase is called, because Qt wants no handle
        // on a connection alive when it is removed.
        QSqlDatabase second = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), other);
        second.setDatabaseName(core::hotelDatabaseFile());
        ASSERT_TRUE(second.open());
        EXPECT_FALSE(platform::tableExists(second, QStringLiteral("temp_report")));
        second.close();
    }
    QSqlDatabase::removeDatabase(other);
    EXPECT_EQ(count(), 1);
}

} // namespace
