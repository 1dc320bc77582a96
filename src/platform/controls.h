#pragma once

#include <QEvent>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>

class QCheckBox;
class QColor;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace platform {

// Builders of the windows' controls: each control carries its given name
// as objectName, so code and tests find it.

template <class W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A button; one not enabled starts greyed out.
QPushButton *button(QWidget *parent, const char *name, const QString &caption, bool enabled = true);
// A text box; "-" is the entry windows' empty value.
QLineEdit *field(QWidget *parent, const char *name, const QString &text = QStringLiteral("-"));
// A text box that only shows: read-only, and the focus passes it by; its
// text aligned as given, and a given width (twips) fixed.
QLineEdit *shownField(QWidget *parent, const char *name, const QString &text = QStringLiteral("-"),
                      Qt::Alignment alignment = {}, int widthTwips = 0);
// A read-only text box the focus still stops at, so its text can be
// selected and copied; its text aligned as given, and a given width (twips)
// fixed.
QLineEdit *readOnlyField(QWidget *parent, const char *name, const QString &text = QStringLiteral("-"),
                         Qt::Alignment alignment = {}, int widthTwips = 0);
// The grey box of a list's total: shown only, right-aligned, `widthTwips`
// wide, its figure in the colour given as &HBBGGRR&.
QLineEdit *greyTotalBox(QWidget *parent, const char *name, const QString &text, int widthTwips,
                        std::uint32_t textBgr);
// A text box kept off the window: it holds a value the window's layout
// never shows.
QLineEdit *hiddenField(QWidget *parent, const char *name, const QString &text = QString());
// An empty text box taking at most maxLength characters; a secret one
// shows none of them.
QLineEdit *textEntry(QWidget *parent, const char *name, int maxLength, bool secret = false);
// Shows a stored value in a box that takes at most `most` characters as
// typed. A value stored longer (from before the box had its bound) shows
// whole, never cut: the box takes it as it stands, so that a save keeps it
// unless the clerk shortens it, and typing adds nothing past it.
void showStored(QLineEdit *box, const QString &stored, int most);
QLabel *label(QWidget *parent, const QString &caption, const char *name = nullptr);
QCheckBox *check(QWidget *parent, const char *name, const QString &caption);
// A drop-down list that takes only its own items.
QComboBox *dropDown(QWidget *parent, const char *name, const QStringList &items);

// A date box with a calendar to drop down, showing its date in the given
// format (an empty one keeps the locale's own).
QDateEdit *datePicker(QWidget *parent, const char *name, const QString &displayFormat = QString());

// A date box with a calendar to drop down, showing its date as
// "dd/MM/yyyy" and as wide as that date needs.
QDateEdit *dateBox(QWidget *parent, const char *name);

// A box of several lines: its scroll bar always shown, Tab moves on.
QPlainTextEdit *memo(QWidget *parent, const char *name);
// A memo taking at most `most` characters as typed or pasted: what goes
// past it is dropped where it was put in.
void boundMemo(QPlainTextEdit *memo, int most);
// Shows a stored value in a bounded memo as showStored does in a box: a
// value stored longer shows whole, and typing adds nothing past it.
void showStored(QPlainTextEdit *memo, const QString &stored, int most);

// One row of a form on a grid: the caption in column 0, then the fields
// (null ones left out) a column each from column 1, the last spanning the
// columns left of the `fieldColumns` the form gives its fields.
void addCaptionedRow(QGridLayout *grid, int row, QWidget *caption, std::initializer_list<QWidget *> fields,
                     int fieldColumns);

// Tab moves through the widgets in the order given.
void setTabChain(std::initializer_list<QWidget *> widgets);

// Makes each caption of the window the buddy of the field it names, so
// assistive technology reads the field by its caption and the caption's
// mnemonic reaches it. A caption names the field in the next cell of its
// row (a form's field beside it; in a row or column of boxes, the next box
// not hidden on purpose); failing that, the field in the cell below; a
// caption placed by hand names the field right of it on its line, else the
// one just below. An option or tick box in a row or grid names the field
// right after it (the list it filters by). A caption that already has
// a buddy, or whose neighbour is no field or is named by another caption,
// is left alone. A field that an option or a table names (no label can be
// its buddy) takes those words as its accessible name, or, for a
// drop-down list, as its description: a list's name stays its current
// entry, as the toolkit reads it, with its entries as its children. Runs
// once the window is built; running it again changes nothing.
void pairCaptionsWithFields(QWidget *window);

// Shows every tab of the window's tab controls whole, with no scroll
// arrows: a tab control then needs the width of all its tabs, and the
// window grows to it.
void showWholeTabs(QWidget *window);

// Moves each text box of the window that the user is not in to the start
// of its text, and keeps a read-only box there after every set of its text,
// the same text again included: a value wider than its box loses its end,
// never its start. Run when the
// window is built and whenever it is shown.
void showStartOfText(QWidget *window);

// An amount box whose text is a number beyond the money ceiling
// (Money::exceedsCeiling): says so (AmountCeilingText titled "Pesan"),
// puts the focus back in the box and returns true, so its window stores
// nothing. False for any other text, which the window checks as before.
bool refuseAmountAboveCeiling(QLineEdit *box, QWidget *window);

// A boxed picture of a fixed size in twips, stretched to fill it.
QLabel *pictureBox(QWidget *parent, const char *name, int widthTwips, int heightTwips);

// The band across the top of a window: white bold caption, centred, on
// &H00800080 (purple).
QLabel *titleBand(QWidget *parent, const char *name, const QString &caption,
                  const QString &family = QStringLiteral("Calibri"), double pointSize = 15.75);

// A coloured button: white bold Calibri 11.25 on a back colour given as
// &HBBGGRR&.
void colourButton(QPushButton *button, std::uint32_t backBgr);

// Runs `action` on each event of `type` the widget gets (a click's release,
// a double click) and stops the event there. The watcher lives as long as
// the widget.
void onEvent(QWidget *widget, QEvent::Type type, std::function<void()> action);

// Paints the widget's whole background in the colour.
void fillBackground(QWidget *widget, const QColor &colour);

// A legend's colour square, 255 twips a side.
QLabel *colourSwatch(QWidget *parent, const QColor &colour, const char *name = nullptr);
// A legend's colour square edged by a thin line.
QLabel *framedSwatch(QWidget *parent, const QColor &colour, const char *name = nullptr);

// A caption in its own colour.
QLabel *colouredLabel(QWidget *parent, const QString &caption, const QColor &colour, const char *name = nullptr);

// Shows the picture file in the box, stretched. "-", an empty path or a file
// that is no readable picture clears the box.
void showPicture(QLabel *box, const QString &path);

// Asks for a picture file (jpg, bmp, gif); a chosen file's path goes into the
// path box and its picture into the box. Cancelled, both stay as they were.
void choosePicture(QWidget *parent, QLineEdit *path, QLabel *box);

} // namespace platform
