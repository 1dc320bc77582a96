/*
 * Checks how the platform layer turns values written in older units into Qt ones: twips into
 * pixels, given font names into installed families, and colour numbers with blue in the high byte
 * into QColor. The conversions are called directly and compared with worked results; the font
 * cases also ask Qt which family it really picked. The fonts test therefore needs Liberation Sans,
 * Carlito and a running QApplication, and it installs substitutions for the whole process.
 */
#include "platform/colors.h"
#include "platform/twips.h"

#include <gtest/gtest.h>

#include "support/printers.h"

#include <QApplication>
#include <QFontInfo>
#include <QPalette>
#include <QWidget>

namespace {

TEST(Twips, ScreenAndPaperConversions)
{
    struct Case {
        int twips;
        int pixels;
    };
    // Fifteen twips make a pixel and the result goes to the nearest one: 7275 / 15 = 485, while 22
    // (1.47) gives 1 and 23 (1.53) gives 2.
    for (const Case c : {Case{0, 0}, Case{15, 1}, Case{7275, 485}, Case{4290, 286}, Case{7350, 490},
                         Case{22, 1}, Case{23, 2}, Case{-15, -1}}) {
        SCOPED_TRACE(c.twips);
        EXPECT_EQ(platform::twipsToPixels(c.twips), c.pixels);
    }
    EXPECT_EQ(platform::pixelsToTwips(485), 7275);
    EXPECT_EQ(platform::twipsRect(300, 150, 1500, 405), QRect(20, 10, 100, 27));

    QWidget w;
    // The order is left, top, width, height: 1695 / 15 = 113 wide and 735 / 15 = 49 high.
    platform::setGeometryTwips(&w, 150, 300, 1695, 735);
    EXPECT_EQ(w.geometry(), QRect(10, 20, 113, 49));
}

TEST(Fonts, GivenNamesMapToInstalledStandIns)
{
    EXPECT_EQ(platform::fontFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(platform::fontFamily(QStringLiteral("MS Sans Serif")), QStringLiteral("Liberation Sans"));
    // The lookup ignores case.
    EXPECT_EQ(platform::fontFamily(QStringLiteral("calibri")), QStringLiteral("Carlito"));
    EXPECT_EQ(platform::fontFamily(QStringLiteral("宋体")), QStringLiteral("AR PL UMing CN"));
    EXPECT_EQ(platform::fontFamily(QStringLiteral("Courier New")), QStringLiteral("Courier New"));

    const QFont calibri = platform::layoutFont(QStringLiteral("Calibri"), 11.25, true);
    EXPECT_DOUBLE_EQ(calibri.pointSizeF(), 11.25);
    EXPECT_TRUE(calibri.bold());
    // QFontInfo reports the font Qt resolved, not the one asked for.
    EXPECT_EQ(QFontInfo(calibri).family(), QStringLiteral("Carlito"));
    EXPECT_EQ(QFontInfo(platform::layoutFont(QStringLiteral("Arial"), 10)).family(), QStringLiteral("Liberation Sans"));

    // With the substitutions installed a font set by its given name renders
    // with the stand-in.
    platform::installFontSubstitutions();
    // Installing twice must leave the mapping working.
    platform::installFontSubstitutions();
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("MS Sans Serif"), 8)).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Calibri"), 8)).family(), QStringLiteral("Carlito"));
}

TEST(Colors, BlueGreenRedValuesAreConverted)
{
    struct Case {
        std::uint32_t given;
        QColor expected;
    };
    const Case cases[] = {
        {0x00C0C0C0, QColor(192, 192, 192)},
        {0x00800080, QColor(128, 0, 128)},
        {0x00E0E0E0, QColor(224, 224, 224)},
        {14183726, QColor(0x2E, 0x6D, 0xD8)}, // &HD86D2E: a blue, not an orange
        {8421376, QColor(0, 128, 128)},
        {32768, QColor(0, 128, 0)},
        {192, QColor(192, 0, 0)},
        {0xFF, QColor(255, 0, 0)},
        {0x0000FFFF, QColor(255, 255, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.given);
        const QColor color = platform::bgrColor(c.given);
        // name() gives #rrggbb, so the comparison leaves out alpha and the colour's internal form.
        EXPECT_EQ(color.name(), c.expected.name());
        EXPECT_EQ(platform::toBgr(color), c.given);
    }

    // System colours come from the palette: the button face, and the
    // application workspace (the main window's area) in its own role.
    const QPalette palette = QApplication::palette();
    EXPECT_EQ(platform::bgrColor(0x8000000F), palette.color(QPalette::Button));
    EXPECT_EQ(platform::bgrColor(0x8000000C), palette.color(QPalette::Dark));
    // If both roles had one colour, the two checks above could not tell a mixed-up role.
    EXPECT_NE(palette.color(QPalette::Dark), palette.color(QPalette::Button));
}

} // namespace
