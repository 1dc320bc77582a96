#include "platform/money.h"
#include "support/printers.h"

#include <gtest/gtest.h>

using platform::Money;

TEST(Money, ParsesScreenText)
{
    const struct { const char *text; qint64 raw; } cases[] = {
        {"1,500,000.00", 1500000LL * 10000},
        {"1,500,000", 1500000LL * 10000},
        {"1,500,000.", 1500000LL * 10000},
        {" 11,000.50 ", 110005000},
        {"-2,500", -25000000},
        {"(75.25)", -752500},
        {"16,777,217", 16777217LL * 10000},
        {"0.00005", 1},
        {"0.00004", 0},
        {".5", 5000},
    };
    for (const auto &c : cases) {
        const auto m = Money::parse(QString::fromLatin1(c.text));
        ASSERT_TRUE(m.has_value()) << c.text;
        EXPECT_EQ(m->raw(), c.raw) << c.text;
    }
    for (const char *bad : {"", "  ", "abc", "1.2.3", "12a", "-"})
        EXPECT_FALSE(Money::parse(QString::fromLatin1(bad)).has_value()) << bad;
    EXPECT_EQ(Money::parseOr(QStringLiteral("x"), Money::fromWhole(7)), Money::fromWhole(7));
}

TEST(Money, RoundsToWholeHalfToEven)
{
    const struct { double in; qint64 whole; } cases[] = {
        {2.5, 2}, {3.5, 4}, {16.5, 16}, {17.5, 18}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {2.5001, 3},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Money::fromDouble(c.in).roundedToWhole(), Money::fromWhole(c.whole)) << c.in;
        EXPECT_EQ(platform::roundHalfEven(c.in), double(c.whole)) << c.in;
    }
    EXPECT_EQ(Money::fromRaw(12345).roundedTo(2).raw(), 12300);
    EXPECT_EQ(Money::fromRaw(12350).roundedTo(2).raw(), 12400);
    EXPECT_EQ(Money::fromRaw(12250).roundedTo(2).raw(), 12200);
}

TEST(Money, KeepsLargeAmountsExact)
{
    Money sum;
    for (int i = 0; i < 1000; ++i)
        sum += Money::parse(QStringLiteral("16,777,217.01")).value();
    EXPECT_EQ(sum.raw(), 16777217010LL * 10000 / 1);
    EXPECT_EQ(Money::fromWhole(16777217).standard(), QStringLiteral("16,777,217.00"));
    EXPECT_EQ(Money::fromSql(Money::fromWhole(16777217).toSql()), Money::fromWhole(16777217));
    EXPECT_EQ(Money::fromSql(QVariant()), Money());
}

TEST(Money, FormatsForScreenAndPaper)
{
    const struct { qint64 raw; const char *standard; const char *grouped; const char *groupedDecimals; } cases[] = {
        {110000000, "11,000.00", "11,000", "11,000."},
        {15000000000, "1,500,000.00", "1,500,000", "1,500,000."},
        {0, "0.00", "", "."},
        {5000, "0.50", "1", ".5"},
        {12345, "1.23", "1", "1.23"},
        {12350, "1.24", "1", "1.24"},
        {-12350, "-1.24", "-1", "-1.24"},
        {-25000000, "-2,500.00", "-2,500", "-2,500."},
        {9999999, "1,000.00", "1,000", "1,000."},
    };
    for (const auto &c : cases) {
        const Money m = Money::fromRaw(c.raw);
        EXPECT_EQ(m.standard(), QString::fromLatin1(c.standard)) << c.raw;
        EXPECT_EQ(m.grouped(), QString::fromLatin1(c.grouped)) << c.raw;
        EXPECT_EQ(m.groupedDecimals(), QString::fromLatin1(c.groupedDecimals)) << c.raw;
    }
    EXPECT_EQ(Money::fromRaw(-12350).plain(), QStringLiteral("-1.24"));
}
