/*
 * Builds a legend entry from a swatch and a label, both given the same parent and appended in that
 * order.
 */
#include "platform/legend.h"

#include "platform/controls.h"

#include <QBoxLayout>
#include <QColor>
#include <QLabel>

namespace platform {

void addLegend(QHBoxLayout *line, QWidget *parent, const QColor &colour, const QString &caption,
               const char *swatchName, const char *captionName)
{
    line->addWidget(colourSwatch(parent, colour, swatchName));
    line->addWidget(label(parent, caption, captionName));
}

} // namespace platform
