#pragma once

#include <QtGlobal>

#include <cmath>
#include <limits>
#include <optional>

namespace platform {

// A floating value (a stored REAL, a number a person typed) as a whole
// number of [least, most]. Converting a double outside the integer's range
// (1e300, an infinity, NaN) to an integer is undefined, and a rounding
// function handing back a long (std::lround, qRound) has the same fault, so
// every such conversion goes through here: the range is checked on the
// double first, and only a value inside it is converted.
//
// `most + 1` is the first value past the range; as a double it is exact
// for any bound a caller uses except near 2^63, where it rounds to 2^63,
// which is itself the first value past qint64.
inline bool insideWholeRange(double value, qint64 least, qint64 most)
{
    return value >= double(least) && value < double(most) + 1.0;
}

// The value itself when it is a whole number of the range: nothing for a
// fraction, NaN, an infinity or a value outside it.
inline std::optional<qint64> wholeNumber(double value, qint64 least, qint64 most)
{
    if (!insideWholeRange(value, least, most) || value != std::trunc(value))
        return std::nullopt;
    return qint64(value);
}

// The value rounded to the nearest whole number (halves away from zero),
// when that lies in the range: nothing for NaN, an infinity or a value
// outside it.
inline std::optional<qint64> roundedWholeNumber(double value, qint64 least, qint64 most)
{
    const double rounded = std::round(value);
    if (!insideWholeRange(rounded, least, most))
        return std::nullopt;
    return qint64(rounded);
}

// The same as an int, whose range bounds it at most.
inline std::optional<int> wholeInt(double value, int least = std::numeric_limits<int>::min(),
                                   int most = std::numeric_limits<int>::max())
{
    const std::optional<qint64> whole = wholeNumber(value, least, most);
    return whole ? std::optional<int>(int(*whole)) : std::nullopt;
}

inline std::optional<int> roundedInt(double value, int least = std::numeric_limits<int>::min(),
                                     int most = std::numeric_limits<int>::max())
{
    const std::optional<qint64> rounded = roundedWholeNumber(value, least, most);
    return rounded ? std::optional<int>(int(*rounded)) : std::nullopt;
}

} // namespace platform
