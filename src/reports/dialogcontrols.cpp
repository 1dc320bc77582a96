#include "reports/dialogcontrols.h"

#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/dates.h"
#include "platform/twips.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace reports {

void setUpDialog(QWidget *dialog, const QString &name, const QString &title, int widthTwips, int heightTwips)
{
    dialog->setObjectName(name);
    dialog->setWindowTitle(title);
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    dialog->setFixedSize(platform::twipsSize(widthTwips, heightTwips));
}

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

std::tuple<QLabel *, QLabel *, QLineEdit *, QDateEdit *, QLabel *, QLabel *, QLineEdit *, QDateEdit *>
periodRows(QWidget *parent, int firstTop, int secondTop)
{
    const auto box = [parent](const char *name, int top) {
        QLineEdit *text = platform::field(parent, name, QString());
        text->setReadOnly(true);
        platform::setGeometryTwips(text, 1800, top, 1575, 285);
        return text;
    };
    const auto datePicker = [parent](const char *name, QLineEdit *text) {
        QDateEdit *p = picker(parent, name);
        placeOverTextBox(p, text);
        return p;
    };
    QLabel *from = caption(parent, "Label4", QStringLiteral("Dari"), 600, firstTop, 900);
    QLabel *fromColon = caption(parent, "Label1", QStringLiteral(":"), 1560, firstTop, 120);
    QLineEdit *Text1 = box("Text1", firstTop);
    QDateEdit *DTPicker1 = datePicker("DTPicker1", Text1);
    QLabel *to = caption(parent, "Label2", QStringLiteral("Sampai"), 600, secondTop, 900);
    QLabel *toColon = caption(parent, "Label3", QStringLiteral(":"), 1560, secondTop, 120);
    QLineEdit *Text2 = box("Text2", secondTop);
    QDateEdit *DTPicker2 = datePicker("DTPicker2", Text2);
    QObject::connect(DTPicker1, &QDateEdit::dateChanged, parent, [Text1, Text2, DTPicker2](const QDate &d) {
        Text1->setText(platform::shortDateText(d));
        Text2->setText(platform::shortDateText(d));
        DTPicker2->setDate(d);
    });
    QObject::connect(DTPicker2, &QDateEdit::dateChanged, parent,
                     [Text2](const QDate &d) { Text2->setText(platform::shortDateText(d)); });
    return {from, fromColon, Text1, DTPicker1, to, toColon, Text2, DTPicker2};
}

void startPeriod(QDateEdit *first, QDateEdit *last, QLineEdit *firstText, QLineEdit *lastText, const QDate &day)
{
    {
        const QSignalBlocker b1(first), b2(last);
        first->setDate(day);
        last->setDate(day);
    }
    firstText->setText(platform::shortDateText(day));
    lastText->setText(platform::shortDateText(day));
}

Period periodOf(const QDateEdit *first, const QDateEdit *last, const QLineEdit *firstText, const QLineEdit *lastText)
{
    return {first->date(), last->date(), firstText->text(), lastText->text()};
}

} // namespace reports
