#include "platform/legend.h"

#include "platform/controls.h"
#include "platform/twips.h"

#include <QBoxLayout>
#include <QColor>
#include <QLabel>
#include <QPalette>

namespace platform {

void addLegend(QHBoxLayout *line, QWidget *parent, const QColor &colour, const QString &caption,
               const char *swatchName, const char *captionName)
{
    auto *swatch = new QLabel(parent);
    if (swatchName)
        swatch->setObjectName(QString::fromLatin1(swatchName));
    swatch->setAutoFillBackground(true);
    swatch->setFixedSize(twipsSize(255, 255));
    QPalette p = swatch->palette();
    p.setColor(QPalette::Window, colour);
    swatch->setPalette(p);
    line->addWidget(swatch);
    line->addWidget(label(parent, caption, captionName));
}

} // namespace platform
