#pragma once

#include <QString>

class QColor;
class QHBoxLayout;
class QWidget;

namespace platform {

// A legend entry added to the line: a swatch painted in the colour, then
// its caption; either carries its name when one is given.
void addLegend(QHBoxLayout *line, QWidget *parent, const QColor &colour, const QString &caption,
               const char *swatchName = nullptr, const char *captionName = nullptr);

} // namespace platform
