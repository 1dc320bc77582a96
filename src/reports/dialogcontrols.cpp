/*
 * Sets up the windows, show buttons and two-row period that report dialogs share. periodRows
 * creates the controls and links the pickers to the text boxes, startPeriod puts both rows on one
 * day, and periodOf reads dates and texts back together. The text boxes are hidden behind the
 * pickers but still carry the dates as text, so each change of date has to reach them.
 */
#include "reports/dialogcontrols.h"

#include "platform/controls.h"
#include "platform/dates.h"
#include "platform/twips.h"
#include "reports/dialoglook.h"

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
    // Qt hides a window whose flags are changed while it is showing, so this belongs before the
    // dialog is first shown.
    dialog->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    dialog->setFixedSize(platform::twipsSize(widthTwips, heightTwips));
}

void readyShowButtons(std::initializer_list<QPushButton *> buttons, int left, int top)
{
    for (QPushButton *b : buttons) {
        b->setToolTip(ShowTip);
        platform::setGeometryTwips(b, left, top, 975, 855);
        b->hide();
    }
}

namespace {

// Puts the date box where its text box stands, reaching over the gap and
// the drop-down button's room right of it, at least as high as the date
// needs, and hides the text box, which keeps the date's text for the
// print.
void placeOverTextBox(QDateEdit *picker, QLineEdit *text)
{
    // The text box must already have its geometry. At 96 pixels an inch its 1575 twips are 105
    // pixels and the added 360 are 24, so the picker gets 129 unless its size hint is wider.
    QRect room = text->geometry();
    room.setWidth(std::max(room.width() + platform::twipsToPixels(105 + 255), picker->sizeHint().width()));
    room.setHeight(std::max(room.height(), picker->sizeHint().height()));
    picker->setGeometry(room);
    text->hide();
}

} // namespace

std::tuple<QLabel *, QLabel *, QLineEdit *, QDateEdit *, QLabel *, QLabel *, QLineEdit *, QDateEdit *>
periodRows(QWidget *parent, int firstTop, int secondTop)
{
    const struct {
        const char *caption, *colon, *text, *picker;
        QString words;
        int top;
    } places[] = {{"Label4", "Label1", "Text1", "DTPicker1", QStringLiteral("Dari"), firstTop},
                  {"Label2", "Label3", "Text2", "DTPicker2", QStringLiteral("Sampai"), secondTop}};
    struct {
        QLabel *caption, *colon;
        QLineEdit *text;
        QDateEdit *picker;
    } rows[2];
    for (int r = 0; r < 2; ++r) {
        const auto &at = places[r];
        rows[r].caption = placedCaption(parent, at.caption, at.words, 600, at.top, 900);
        rows[r].colon = placedCaption(parent, at.colon, QStringLiteral(":"), 1560, at.top, 120);
        rows[r].text = platform::readOnlyField(parent, at.text, QString());
        platform::setGeometryTwips(rows[r].text, 1800, at.top, 1575, 285);
        rows[r].picker = platform::dateBox(parent, at.picker);
        placeOverTextBox(rows[r].picker, rows[r].text);
    }
    QLineEdit *Text1 = rows[0].text;
    QLineEdit *Text2 = rows[1].text;
    QDateEdit *DTPicker2 = rows[1].picker;
    QObject::connect(rows[0].picker, &QDateEdit::dateChanged, parent, [Text1, Text2, DTPicker2](const QDate &d) {
        Text1->setText(platform::shortDateText(d));
        // Written here as well because setDate sends no signal when DTPicker2 already has that
        // day. Moving the first day of a period from the 3rd to the 9th onto the 5th gives the 5th
        // to the 5th.
        Text2->setText(platform::shortDateText(d));
        DTPicker2->setDate(d);
    });
    QObject::connect(DTPicker2, &QDateEdit::dateChanged, parent,
                     [Text2](const QDate &d) { Text2->setText(platform::shortDateText(d)); });
    return {rows[0].caption, rows[0].colon, Text1, rows[0].picker, rows[1].caption, rows[1].colon, Text2, DTPicker2};
}

void startPeriod(QDateEdit *first, QDateEdit *last, QLineEdit *firstText, QLineEdit *lastText, const QDate &day)
{
    {
        // Blocking keeps the handlers of periodRows from running; the texts are written directly
        // below, so they are filled even if the pickers already stood on this day.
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
