#pragma once

// The controls the report dialogs share: their window set-up, their
// "Tampilkan" buttons' spot, and the two rows of a period.

#include "platform/widgetsfwd.h"
#include "reports/historyreports.h"

#include <QDate>
#include <QString>

#include <initializer_list>
#include <tuple>

namespace reports {

// The tool tip of every "Tampilkan" button.
inline const QString ShowTip = QStringLiteral(" Tombol untuk menampilkan laporan ");

// Makes `dialog` a dialog of fixed size (in twips) with its window name and
// title.
void setUpDialog(QWidget *dialog, const QString &name, const QString &title, int widthTwips, int heightTwips);

// Readies "Tampilkan" buttons (squareButton) that share one spot: their
// tip, the spot at `left`, `top` twips, and each hidden until its report is
// chosen.
void readyShowButtons(std::initializer_list<QPushButton *> buttons, int left, int top);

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
