#pragma once

// The controls the report dialogs share: their square "Tampilkan" buttons,
// the date pickers beside the date boxes, and the bold captions.

#include <QString>

#include <cstdint>

class QDateEdit;
class QLabel;
class QPushButton;
class QWidget;

namespace reports {

// The tool tip of every "Tampilkan" button.
inline const QString ShowTip = QStringLiteral(" Tombol untuk menampilkan laporan ");

QPushButton *squareButton(QWidget *parent, const char *name, const QString &caption, std::uint32_t backBgr);
// A calendar drop-down whose own text stays hidden: the box beside it
// carries the date.
QDateEdit *picker(QWidget *parent, const char *name);
// A bold MS Sans Serif 9.75 caption, 285 twips high.
QLabel *caption(QWidget *parent, const char *name, const QString &text, int left, int top, int width);

} // namespace reports
