/*
 * Turns twip measures into whole screen pixels and layout font names into installed families.
 * Sizes and rectangles are built on twipsToPixels(), while layoutFont() and the substitutions Qt
 * keeps for the whole program both take their names from fontFamily().
 */
#include "platform/twips.h"

#include <cmath>

namespace platform {

int twipsToPixels(int twips)
{
    // Dividing as int would cut the fraction off: 100 twips are 6.67 pixels, giving 7 here, not 6.
    return int(std::lround(double(twips) / TwipsPerPixel));
}

int pixelsToTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}

QSize twipsSize(int width, int height)
{
    return QSize(twipsToPixels(width), twipsToPixels(height));
}

QRect twipsRect(int left, int top, int width, int height)
{
    // Position and size round separately: left 7 and width 7 each give 0, though 14 twips alone
    // give 1.
    return QRect(QPoint(twipsToPixels(left), twipsToPixels(top)), twipsSize(width, height));
}

QString fontFamily(const QString &given)
{
    const QString name = given.trimmed();
    if (name.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (name.compare(QLatin1String("Calibri"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Carlito");
    if (name == QStringLiteral("宋体") || name.compare(QLatin1String("SimSun"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("AR PL UMing CN");
    // An unmatched name keeps its outer spaces; trimming serves only the comparison.
    return given;
}

QFont layoutFont(const QString &given, double pointSize, bool bold, bool italic)
{
    QFont font(fontFamily(given));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void installFontSubstitutions()
{
    for (const QString &given : {QStringLiteral("Arial"), QStringLiteral("MS Sans Serif"), QStringLiteral("Calibri"),
                                 QStringLiteral("宋体"), QStringLiteral("SimSun")}) {
        // Inserting appends to a family's list, so an earlier substitute would otherwise stay
        // ahead of this one.
        QFont::removeSubstitutions(given);
        QFont::insertSubstitution(given, fontFamily(given));
    }
}

} // namespace platform
