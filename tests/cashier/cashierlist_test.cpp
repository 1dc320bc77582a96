// What the Cashier list reads and adds up, without its window.
#include "cashier/cashierlist.h"

#include "records/stays.h"

#include <gtest/gtest.h>

#include <QDate>

#include <limits>
#include <vector>

using namespace cashier;
using platform::Money;

namespace {

// Rows with only the amounts and the check-out time set.
platform::Rows amounts(std::initializer_list<std::tuple<QVariant, QVariant, QVariant>> rows)
{
    platform::Rows out;
    out.columns = records::stayColumns();
    for (const auto &[rate, balance, time] : rows) {
        // Each row has the full width of the stay columns, so the column constants are valid
        // indexes; cells not set below stay null.
        QVariantList row(out.columns.size());
        row[records::StayCol::harian] = rate;
        row[records::StayCol::totaltagihan] = balance;
        row[records::StayCol::waktuCO] = time;
        out.data << row;
    }
    return out;
}

TEST(CashierTotals, AddTheAmountsAsShownAndSkipEmptyCells)
{
    const QVariant none;
    // Amounts are stored in ten-thousandths. 10050 is 1.005 and shows as 1.01, so two such rates
    // total 2.02, not the 2.01 their raw sum would give. The balance of -50 shows as -0.01, and
    // 350,000.00 less 0.01 is 349,999.99.
    const platform::Rows rows = amounts({{qlonglong(10050), qlonglong(-50), QStringLiteral("10:15:00")},
                                         {qlonglong(10050), none, none},
                                         {qlonglong(0), qlonglong(3'500'000'000), QString()}});
    EXPECT_EQ(amountText(rows.value(0, records::StayCol::harian)), QStringLiteral("1.01"));
    EXPECT_EQ(amountText(none), QString());
    const CashierTotals totals = cashierTotals(rows);
    EXPECT_EQ(totals.rates.value(), Money::parse(QStringLiteral("2.02")).value());
    EXPECT_EQ(totals.balances.value(), Money::parse(QStringLiteral("349999.99")).value());
    EXPECT_EQ(cashierTotals(platform::Rows{}).balances.standard(), QStringLiteral("0.00"));

    EXPECT_TRUE(isCheckedOutRow(rows, 0));
    // A null check-out time and an empty one both mean that the guest is still in house.
    EXPECT_FALSE(isCheckedOutRow(rows, 1));
    EXPECT_FALSE(isCheckedOutRow(rows, 2));
    EXPECT_EQ(checkOutTimeText(QStringLiteral("pagi")), QStringLiteral("pagi"))
        << "a value that is no stored time shows as stored";
}

// Balances are sums, so they pass the money ceiling; the totals add the
// stored values, whole, up to the end of the int64 range, and mark a total
// beyond it rather than show a wrong one.
TEST(CashierTotals, AddBalancesPastTheCeilingWhole)
{
    // The largest int64 stands for 922,337,203,685,477.5807. Less 57 it ends in .5750, which shows
    // as .58 and still fits; one more unit of money, 10'000, passes the end and gives the mark.
    const qlonglong top = std::numeric_limits<qlonglong>::max();
    const qlonglong pastCeiling = 10'000'003'499'990'000; // 1,000,000,349,999.00
    const struct {
        std::vector<qlonglong> balances;
        const char *total;
    } cases[] = {
        {{pastCeiling}, "1,000,000,349,999.00"},
        {{pastCeiling, 69'123'456'700}, "1,000,007,262,344.67"},
        {{top - 57}, "922,337,203,685,477.58"},
        {{top, top, -top}, "922,337,203,685,477.58"}, // beyond the range on the way only
        {{top - 57, 10'000}, "###"},
        {{-top, -top}, "###"},
    };
    for (const auto &c : cases) {
        // Begins with columns but no rows, then takes over one row per balance, so each case can
        // have its own number of rows.
        platform::Rows rows = amounts({});
        for (const qlonglong b : c.balances)
            rows.data << amounts({{qlonglong(0), b, QVariant()}}).data.at(0);
        EXPECT_EQ(cashierTotals(rows).balances.standard(), QString::fromLatin1(c.total)) << c.total;
    }
}

TEST(CashierBirthday, DayAndMonthCountTheYearDoesNot)
{
    const QDate today(2024, 3, 5);
    // 1990-05-03 is the fifth of March with day and month swapped and must not match. Missing
    // values, a dash and dates not written year first count as no birthday and raise no error.
    const std::pair<QVariant, bool> cases[] = {
        {QStringLiteral("1990-03-05"), true}, {QStringLiteral("2024-03-05"), true},
        {QStringLiteral("1990-05-03"), false}, {QStringLiteral("1990-03-06"), false},
        {QVariant(), false},                   {QString(), false},
        {QStringLiteral("-"), false},          {QStringLiteral("05/03/1990"), false},
    };
    for (const auto &[born, expected] : cases)
        EXPECT_EQ(isBirthday(born, today), expected) << born.toString().toStdString();
    // A birthday on 29 February is not moved to 1 March in a common year; it counts in a leap year
    // on the day itself.
    EXPECT_FALSE(isBirthday(QStringLiteral("2000-02-29"), QDate(2023, 3, 1)));
    EXPECT_TRUE(isBirthday(QStringLiteral("2000-02-29"), QDate(2028, 2, 29)));
}

} // namespace
