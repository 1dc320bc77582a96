#pragma once

#include <QColor>
#include <QString>

#include <cstdint>
#include <optional>

namespace platform {

// Colours are given as &HBBGGRR& numbers: blue in the third byte, red in the
// lowest. bgrColor() turns such a number (hexadecimal or the same value in
// decimal, such as 14183726) into a colour. A number with the high bit set
// (&H8000000F&) names a system colour by its index; it maps to the matching
// role of the application's palette.
QColor bgrColor(std::uint32_t value);

// The number for a colour, the other way round.
std::uint32_t toBgr(const QColor &color);

} // namespace platform
