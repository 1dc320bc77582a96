/*
 * Converts between packed blue-green-red numbers and QColor; a number with the high bit set is
 * looked up in the application's palette instead, so toBgr() cannot give it back.
 */
#include "platform/colors.h"

#include <QApplication>
#include <QPalette>

namespace platform {

namespace {
QColor systemColor(std::uint32_t index)
{
    // Read on each call, so a colour fetched earlier does not follow a later palette change.
    const QPalette palette = QApplication::palette();
    switch (index) {
    case 0x05: return palette.color(QPalette::Base);            // window background
    case 0x08: return palette.color(QPalette::Text);            // window text
    case 0x0C: return palette.color(QPalette::Dark);            // application workspace, as QMdiArea paints it
    case 0x0D: return palette.color(QPalette::Highlight);
    case 0x0E: return palette.color(QPalette::HighlightedText);
    case 0x10: return palette.color(QPalette::Dark);            // button shadow
    case 0x11: return palette.color(QPalette::Disabled, QPalette::Text); // grey text
    case 0x12: return palette.color(QPalette::ButtonText);
    case 0x14: return palette.color(QPalette::Light);           // button highlight
    case 0x18: return palette.color(QPalette::ToolTipBase);
    case 0x17: return palette.color(QPalette::ToolTipText);
    // Shares the default's result, so an index without a case also gets the button face.
    case 0x0F:                                                   // button face
    default: return palette.color(QPalette::Button);
    }
}
} // namespace

QColor bgrColor(std::uint32_t value)
{
    // Only the low byte selects: 0x8000000F gives index 0x0F.
    if (value & 0x80000000u)
        return systemColor(value & 0xFFu);
    // 14183726 is 0xD86D2E, giving red 46, green 109, blue 216.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

std::uint32_t toBgr(const QColor &color)
{
    // Alpha is dropped and the top byte stays zero, so the result never reads as a system colour.
    return std::uint32_t(color.red()) | (std::uint32_t(color.green()) << 8) | (std::uint32_t(color.blue()) << 16);
}

} // namespace platform
