#pragma once

// The headings across the top of the key-card windows.

#include "platform/widgetsfwd.h"

#include <QString>

namespace keycards {

// A heading: bold, centred, `pointSize` points.
QLabel *heading(QWidget *parent, const char *name, const QString &text, double pointSize);
// A heading in yellow on a dark grey band.
QLabel *banner(QWidget *parent, const char *name, const QString &text, double pointSize);

} // namespace keycards
