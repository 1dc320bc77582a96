#pragma once

// The look of the report dialogs' own controls.

#include "platform/widgetsfwd.h"

#include <QString>

#include <cstdint>

namespace reports {

// A flat button of a dialog: bold MS Sans Serif 8.25 on a back colour
// given as &HBBGGRR&; Enter passes it by.
QPushButton *squareButton(QWidget *parent, const char *name, const QString &caption, std::uint32_t backBgr);

// A bold MS Sans Serif 9.75 caption, 285 twips high, placed at `left`,
// `top` and `width` twips.
QLabel *placedCaption(QWidget *parent, const char *name, const QString &text, int left, int top, int width);

} // namespace reports
