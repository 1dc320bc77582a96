#include "reports/dialogcontrols.h"

#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/twips.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace reports {

QPushButton *squareButton(QWidget *parent, const char *name, const QString &caption, std::uint32_t backBgr)
{
    QPushButton *b = platform::button(parent, name, caption);
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; font-family: \"%2\"; font-size: 8.25pt;"
                                    " font-weight: bold; }")
                         .arg(platform::bgrColor(backBgr).name(), platform::fontFamily(QStringLiteral("MS Sans Serif"))));
    b->setAutoDefault(false);
    return b;
}

QDateEdit *picker(QWidget *parent, const char *name)
{
    return platform::dateBox(parent, name);
}

void placeOverTextBox(QDateEdit *picker, QLineEdit *text)
{
    QRect room = text->geometry();
    room.setWidth(std::max(room.width() + platform::twipsToPixels(105 + 255), picker->sizeHint().width()));
    room.setHeight(std::max(room.height(), picker->sizeHint().height()));
    picker->setGeometry(room);
    text->hide();
}

QLabel *caption(QWidget *parent, const char *name, const QString &text, int left, int top, int width)
{
    QLabel *l = platform::label(parent, text, name);
    l->setFont(platform::layoutFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    platform::setGeometryTwips(l, left, top, width, 285);
    return l;
}

} // namespace reports
