#pragma once

#include "platform/widgetsfwd.h"

#include <QString>

namespace setup {

// A caption that wraps its words onto more lines: the settings windows'
// explanations above what they set.
QLabel *wrappedLabel(QWidget *parent, const QString &caption);

} // namespace setup
