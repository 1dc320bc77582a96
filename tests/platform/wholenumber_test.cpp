// A floating value taken as a whole number: the range is checked before
// anything converts, at the edges of the range too.
#include "platform/wholenumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr qint64 Least = std::numeric_limits<qint64>::min();
// As a double this rounds up to 2^63, one past the range, so a plain comparison with the converted
// limit would let 2^63 through. The greatest double below it is 2^63 - 1024, the
// 9223372036854774784 of the table.
constexpr qint64 Most = std::numeric_limits<qint64>::max();

TEST(WholeNumber, OnlyAValueOfTheRangeConverts)
{
    const struct {
        double value;
        qint64 least, most;
        // An empty optional means the value is refused, not brought to the nearest bound.
        std::optional<qint64> whole, rounded;
    } cases[] = {
        {40, 0, 255, 40, 40},
        {255, 0, 255, 255, 255},
        {255.4, 0, 255, std::nullopt, 255},
        {255.5, 0, 255, std::nullopt, std::nullopt},
        {256, 0, 255, std::nullopt, std::nullopt},
        {-0.0, 0, 255, 0, 0},
        {-0.4, 0, 255, std::nullopt, 0},
        {-0.5, 0, 255, std::nullopt, std::nullopt},
        {-1, 0, 255, std::nullopt, std::nullopt},
        {2.5, -10, 10, std::nullopt, 3},
        {-2.5, -10, 10, std::nullopt, -3},
        {1e300, Least, Most, std::nullopt, std::nullopt},
        {-1e300, Least, Most, std::nullopt, std::nullopt},
        {1e23, Least, Most, std::nullopt, std::nullopt},
        {Nan, Least, Most, std::nullopt, std::nullopt},
        {Inf, Least, Most, std::nullopt, std::nullopt},
        {-Inf, Least, Most, std::nullopt, std::nullopt},
        // 2^63 is the first value past qint64; -2^63 is its least.
        {9223372036854775808.0, Least, Most, std::nullopt, std::nullopt},
        {-9223372036854775808.0, Least, Most, Least, Least},
        {9223372036854774784.0, Least, Most, 9223372036854774784, 9223372036854774784},
        {3e9, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), std::nullopt, std::nullopt},
        {2147483647.4, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), std::nullopt, 2147483647},
        {-2147483648.0, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), -2147483648LL, -2147483648LL},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in [" << c.least << ", " << c.most << "]");
        EXPECT_EQ(platform::wholeNumber(c.value, c.least, c.most), c.whole);
        EXPECT_EQ(platform::roundedWholeNumber(c.value, c.least, c.most), c.rounded);
    }
    // The int forms bring their own bounds: 3e9 is past 2147483647.
    EXPECT_EQ(platform::wholeInt(3e9), std::nullopt);
    // Slightly below the least int, yet it rounds back onto it and is accepted.
    EXPECT_EQ(platform::roundedInt(-2147483648.4), std::numeric_limits<int>::min());
    EXPECT_EQ(platform::roundedInt(Nan), std::nullopt);
}

} // namespace
