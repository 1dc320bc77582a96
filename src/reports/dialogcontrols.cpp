#include "reports/dialogcontrols.h"

#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/twips.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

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
    auto *p = platform::named(new QDateEdit(parent), name);
    p->setCalendarPopup(true);
    p->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // Only the drop-down button shows: the text box beside it carries the date.
    p->setStyleSheet(QStringLiteral("QDateEdit { color: transparent; }"));
    return p;
}

QLabel *caption(QWidget *parent, const char *name, const QString &text, int left, int top, int width)
{
    QLabel *l = platform::label(parent, text, name);
    l->setFont(platform::layoutFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    platform::setGeometryTwips(l, left, top, width, 285);
    return l;
}

} // namespace reports
