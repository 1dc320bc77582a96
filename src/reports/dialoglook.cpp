/*
 * Builds the bold buttons and captions that the date-range dialogs place on themselves. Both
 * functions get their widget from the platform helpers and then add font and colour;
 * squareButton() leaves size and position to the caller, while placedCaption() takes them in
 * twips.
 */
#include "reports/dialoglook.h"

#include "platform/buttonlook.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/twips.h"

#include <QColor>
#include <QLabel>
#include <QPushButton>

namespace reports {

QPushButton *squareButton(QWidget *parent, const char *name, const QString &caption, std::uint32_t backBgr)
{
    QPushButton *b = platform::button(parent, name, caption);
    // 0x8080FF has blue 80, green 80 and red FF, so the background becomes #ff8080, a light red.
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; font-family: \"%2\"; font-size: 8.25pt;"
                                    " font-weight: bold; }")
                         .arg(platform::bgrColor(backBgr).name(), platform::fontFamily(QStringLiteral("MS Sans Serif"))) +
                     platform::disabledButtonRule());
    b->setAutoDefault(false);
    return b;
}

QLabel *placedCaption(QWidget *parent, const char *name, const QString &text, int left, int top, int width)
{
    QLabel *l = platform::label(parent, text, name);
    l->setFont(platform::layoutFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    platform::setGeometryTwips(l, left, top, width, 285);
    return l;
}

} // namespace reports
