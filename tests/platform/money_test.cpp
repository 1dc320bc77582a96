/*
 * Checks a fixed-point money type that holds an amount as a 64-bit count of ten-thousandths, so 1
 * is stored as raw 10000. Table-driven cases take screen text to raw values and raw values back to
 * printed text, comparing raw integers so that a difference in the last place shows. Two limits
 * are kept apart: parsing stops at a ceiling of 999,999,999,999, while arithmetic may pass it and
 * throws only at the end of the integer range. Two tie rules are kept apart too: the explicit
 * rounding calls go to the even neighbour, while the printed formats go away from zero.
 */
#include "platform/money.h"
#include "support/printers.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using platform::Money;

TEST(Money, ParsesScreenText)
{
    // Raw is the amount times 10000: "11,000.50" gives 110005000. A fifth decimal is rounded, not
    // refused: 0.00005 is half a raw unit and becomes 1, while 0.00004 drops to 0. Outer blanks, a
    // bare trailing or leading point and accounting parentheses for a negative are all accepted.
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
        // Must be an ASSERT: the next line dereferences the optional, which is undefined when it
        // is empty.
        ASSERT_TRUE(m.has_value()) << c.text;
        EXPECT_EQ(m->raw(), c.raw) << c.text;
    }
    // A sign inside parentheses is refused, never cancelled by them.
    for (const char *bad : {"", "  ", "abc", "1.2.3", "12a", "-", "(-25)", "(+25)", "( -25 )", "(- 25)", "()"})
        EXPECT_FALSE(Money::parse(QString::fromLatin1(bad)).has_value()) << bad;
    EXPECT_EQ(Money::parseOr(QStringLiteral("x"), Money::fromWhole(7)), Money::fromWhole(7));
}

// Separators only between groups of three, ASCII digits only, nothing
// beyond the ceiling; an amount too large is told apart from no number.
TEST(Money, ParsesOnlyWellFormedAmountsUpToTheCeiling)
{
    // An empty raw means the text is refused, and aboveCeiling says whether size was the reason.
    // The ceiling applies after rounding to four decimals: 999999999999.00004 rounds down onto it
    // and passes, 999999999999.00005 rounds to one raw unit above and is refused. The twenty-digit
    // rows do not fit in a qint64, yet must still be reported as too large.
    const struct {
        const char *text;
        std::optional<qint64> raw;
        bool aboveCeiling = false;
    } cases[] = {
        {"999,999,999,999", 999999999999LL * 10000},
        {"999999999998.99", 999999999998LL * 10000 + 9900},
        {"999999999999.01", std::nullopt, true},
        {"-999,999,999,999", -999999999999LL * 10000},
        {"1,000,000,000,000", std::nullopt, true},
        {"999999999999.00004", 999999999999LL * 10000},
        {"999999999999.00005", std::nullopt, true},
        {"12345678901234567890", std::nullopt, true},
        {"-12345678901234567890", std::nullopt, true},
        {"0000000000000001", 10000},
        {"1,500", 15000000},
        {"1,5", std::nullopt},
        {"15,00", std::nullopt},
        {",500", std::nullopt},
        {"1,500,00", std::nullopt},
        {"1500,000", std::nullopt},
        {"1.500,00", std::nullopt},
        {"1,500.5,0", std::nullopt},
        {"1 500", std::nullopt},
        {"-50000", -500000000},
    };
    for (const auto &c : cases) {
        const std::optional<Money> m = Money::parse(QString::fromLatin1(c.text));
        EXPECT_EQ(m ? std::optional<qint64>(m->raw()) : std::nullopt, c.raw) << c.text;
        EXPECT_EQ(Money::exceedsCeiling(QString::fromLatin1(c.text)), c.aboveCeiling) << c.text;
    }
    // Arabic-Indic and full-width digits are digits, but not ours.
    for (const QString &foreign : {QStringLiteral("\u0661\u0662\u0663"), QStringLiteral("\uFF11\uFF12")}) {
        // QChar::isDigit is true for these characters, so a parser relying on it would let them
        // through.
        EXPECT_FALSE(Money::parse(foreign).has_value());
        EXPECT_FALSE(Money::exceedsCeiling(foreign));
    }
}

TEST(Money, ArithmeticThatPassesTheRangeThrowsInsteadOfWrapping)
{
    const Money top = Money::fromRaw(std::numeric_limits<qint64>::max());
    const Money bottom = Money::fromRaw(std::numeric_limits<qint64>::min());
    EXPECT_THROW(top + Money::fromRaw(1), platform::AmountOverflow);
    EXPECT_THROW(bottom - Money::fromRaw(1), platform::AmountOverflow);
    // The lowest qint64 lies one further from zero than the highest, so its negation has no
    // representation.
    EXPECT_THROW(-bottom, platform::AmountOverflow);
    EXPECT_THROW(Money::ceiling() * 10000000, platform::AmountOverflow);
    // The argument itself fits in a qint64; the scaling by 10000 is what overflows.
    EXPECT_THROW(Money::fromWhole(std::numeric_limits<qint64>::max() / 1000), platform::AmountOverflow);
    EXPECT_THROW(Money::fromDouble(1e15), platform::AmountOverflow);
    EXPECT_THROW(Money::fromSql(QVariant(1.8e19)), platform::AmountOverflow);
    Money sum = top;
    EXPECT_THROW(sum += Money::fromRaw(1), platform::AmountOverflow);
    EXPECT_EQ(sum, top); // a failed addition leaves the amount as it was
    EXPECT_EQ(top - Money::fromRaw(1) + Money::fromRaw(1), top);
    // The ceiling does not bound arithmetic: this product is about 9.0e18 raw, just under the
    // qint64 limit of about 9.22e18.
    EXPECT_EQ(Money::ceiling() * 900, Money::fromWhole(899999999999100));
}

TEST(Money, RoundsToWholeHalfToEven)
{
    // Halves are exact in binary, so these are true ties: 2.5 goes down to 2 and 3.5 up to 4.
    // 2.4999 and 2.5001 are one raw unit off the tie and go to the nearer side.
    const struct { double in; qint64 whole; } cases[] = {
        {2.5, 2}, {3.5, 4}, {16.5, 16}, {17.5, 18}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {2.5001, 3},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Money::fromDouble(c.in).roundedToWhole(), Money::fromWhole(c.whole)) << c.in;
        EXPECT_EQ(platform::roundHalfEven(c.in), double(c.whole)) << c.in;
    }
    EXPECT_EQ(Money::fromRaw(12345).roundedTo(2).raw(), 12300);
    // Raw 12350 is midway between 1.23 and 1.24 and goes to the even 1.24; 12250 below stays at
    // 1.22 for the same reason. 12345 above is no tie.
    EXPECT_EQ(Money::fromRaw(12350).roundedTo(2).raw(), 12400);
    EXPECT_EQ(Money::fromRaw(12250).roundedTo(2).raw(), 12200);
}

TEST(Money, KeepsLargeAmountsExact)
{
    Money sum;
    // 16,777,217 is 2^24 + 1, the first whole number a 32-bit float cannot hold, so any passage
    // through float would show up in the sum.
    for (int i = 0; i < 1000; ++i)
        sum += Money::parse(QStringLiteral("16,777,217.01")).value();
    EXPECT_EQ(sum.raw(), 16777217010LL * 10000 / 1);
    EXPECT_EQ(Money::fromWhole(16777217).standard(), QStringLiteral("16,777,217.00"));
    EXPECT_EQ(Money::fromSql(Money::fromWhole(16777217).toSql()), Money::fromWhole(16777217));
    // A database NULL reads as zero.
    EXPECT_EQ(Money::fromSql(QVariant()), Money());
}

TEST(Money, FormatsForScreenAndPaper)
{
    // The grouped form rounds to whole units and prints zero as empty text, so 0.50 gives "1" but
    // 0 gives "". The groupedDecimals form drops trailing zeros and a lone leading zero but keeps
    // the point, hence "11,000." and ".5".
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

// Every format and the shown rounding at the ends of the int64 range, and
// just inside them, where the rounding carries into the whole part.
TEST(Money, FormatsAtTheEndsOfTheRange)
{
    constexpr qint64 Top = std::numeric_limits<qint64>::max();       //  922337203685477.5807
    constexpr qint64 Bottom = std::numeric_limits<qint64>::min();    // -922337203685477.5808
    // Top - 57 ends in .5750, a tie that goes up to .58. The row ending in 69950 is 476.9950 in
    // its last digits, and its tie carries through the decimals to 477.00. Raw -49 rounds to zero
    // and must lose its minus sign.
    const struct {
        qint64 raw;
        const char *standard;
        const char *grouped;
        const char *groupedDecimals;
        const char *plain;
        qint64 shownRaw;
    } cases[] = {
        {Top, "922,337,203,685,477.58", "922,337,203,685,478", "922,337,203,685,477.58", "922337203685477.58",
         9223372036854775800},
        {Bottom, "-922,337,203,685,477.58", "-922,337,203,685,478", "-922,337,203,685,477.58",
         "-922337203685477.58", -9223372036854775800},
        {Bottom + 1, "-922,337,203,685,477.58", "-922,337,203,685,478", "-922,337,203,685,477.58",
         "-922337203685477.58", -9223372036854775800},
        {Top - 57, "922,337,203,685,477.58", "922,337,203,685,478", "922,337,203,685,477.58", "922337203685477.58",
         9223372036854775800},
        {9223372036854769950, "922,337,203,685,477.00", "922,337,203,685,477", "922,337,203,685,477.",
         "922337203685477.00", 9223372036854770000},
        // A stay's balance past the money ceiling.
        {10000003499990000, "1,000,000,349,999.00", "1,000,000,349,999", "1,000,000,349,999.", "1000000349999.00",
         10000003499990000},
        {-49, "0.00", "", ".", "0.00", 0},
    };
    for (const auto &c : cases) {
        const Money m = Money::fromRaw(c.raw);
        EXPECT_EQ(m.standard(), QString::fromLatin1(c.standard)) << c.raw;
        EXPECT_EQ(m.grouped(), QString::fromLatin1(c.grouped)) << c.raw;
        EXPECT_EQ(m.groupedDecimals(), QString::fromLatin1(c.groupedDecimals)) << c.raw;
        EXPECT_EQ(m.plain(), QString::fromLatin1(c.plain)) << c.raw;
        EXPECT_EQ(m.roundedAsShown().raw(), c.shownRaw) << c.raw;
    }
    EXPECT_EQ(Money::fromRaw(-12350).roundedAsShown().raw(), -12400); // ties away from zero, as shown
    // Rounding up to ...478 would need raw 9223372036854780000, past the qint64 maximum, so it
    // throws. The grouped text above still prints ...478, so formatting cannot go through a
    // rounded Money.
    EXPECT_THROW(Money::fromRaw(Top).roundedToWhole(), platform::AmountOverflow);
    // The last two raw digits, 08, round towards zero here, so the result stays in range and
    // nothing throws.
    EXPECT_EQ(Money::fromRaw(Bottom).roundedTo(2).raw(), -9223372036854775800);
}
