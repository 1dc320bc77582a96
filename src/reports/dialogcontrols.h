#pragma once

// The controls the report dialogs share: their window set-up, their square
// "Tampilkan" buttons, the date boxes, the bold captions, and the two rows
// of a period.

#include "platform/widgetsfwd.h"
#include "reports/historyreports.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <tuple>

namespace reports {

// The tool tip of every "Tampilkan" button.
inline const QString ShowTip = QStringLiteral(" Tombol untuk menampilkan laporan ");

// Makes `dialog` a dialog of fixed size (in twips) with its window name and
// title.
void setUpDialog(QWidget *dialog, const QString &name, const QString &title, int widthTwips, int heightTwips);

QPushButton *squareButton(QWidget *parent, const char *name, const QString &caption, std::uint32_t backBgr);
// A date box showing its date (platform::dateBox).
QDateEdit *picker(QWidget *parent, const char *name);
// Puts the date box where its text box stands, reaching over the gap and
// the drop-down button's room right of it, at least as high as the date
// needs, and hides the text box, which keeps the date's text for the
// print.
void placeOverTextBox(QDateEdit *picker, QLineEdit *text);
// A bold MS Sans Serif 9.75 caption, 285 twips high.
QLabel *caption(QWidget *parent, const char *name, const QString &text, int left, int top, int width);

// The period's two rows on `parent`, "Dari" at `firstTop` and "Sampai" at
// `secondTop`: Label4, Label1, Text1, DTPicker1, then Label2, Label3, Text2,
// DTPicker2. The boxes show the pickers' dates: a new first day makes a
// one-day period; a new last day is taken as it comes, before the first day
// or not.
std::tuple<QLabel *, QLabel *, QLineEdit *, QDateEdit *, QLabel *, QLabel *, QLineEdit *, QDateEdit *>
periodRows(QWidget *parent, int firstTop, int secondTop);
// Both pickers and both boxes on `day`.
void startPeriod(QDateEdit *first, QDateEdit *last, QLineEdit *firstText, QLineEdit *lastText, const QDate &day);
// The pickers' dates with the texts the boxes show.
Period periodOf(const QDateEdit *first, const QDateEdit *last, const QLineEdit *firstText, const QLineEdit *lastText);

} // namespace reports
