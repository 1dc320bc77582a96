#pragma once

// The controls the report dialogs share: their square "Tampilkan" buttons,
// the date boxes, and the bold captions.

#include <QString>

#include <cstdint>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace reports {

// The tool tip of every "Tampilkan" button.
inline const QString ShowTip = QStringLiteral(" Tombol untuk menampilkan laporan ");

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

} // namespace reports
