/*
 * Paints the program's icon in code, one pixmap per size, so no image file is needed. Installing
 * it needs the application object to exist, as painting pixmaps does.
 */
#include "platform/programicon.h"

#include "platform/colors.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace platform {

QIcon programIcon()
{
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128}) {
        QPixmap pm(side, side);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(bgrColor(0x00800080));
        p.drawRoundedRect(QRectF(0, 0, side, side), side / 8.0, side / 8.0);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setBold(true);
        // Whole-number division: 16 gives 7 pixels, 128 gives 57.
        font.setPixelSize(side * 9 / 20);
        p.setFont(font);
        p.setPen(bgrColor(0x00FFC0FF));
        p.drawText(QRect(0, 0, side, side), Qt::AlignCenter, QStringLiteral("CH"));
        // Painting ends before the icon takes its copy of the pixmap.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

void installProgramIcon()
{
    QApplication::setWindowIcon(programIcon());
}

} // namespace platform
