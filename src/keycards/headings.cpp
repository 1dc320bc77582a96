/*
 * Makes the heading labels of the key-card windows; banner() starts from heading() and adds only
 * the colours.
 */
#include "keycards/headings.h"

#include "platform/controls.h"

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPalette>

namespace keycards {

QLabel *heading(QWidget *parent, const char *name, const QString &text, double pointSize)
{
    QLabel *l = platform::label(parent, text, name);
    QFont font = l->font();
    font.setBold(true);
    font.setPointSizeF(pointSize);
    l->setFont(font);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QLabel *banner(QWidget *parent, const char *name, const QString &text, double pointSize)
{
    QLabel *l = heading(parent, name, text, pointSize);
    platform::fillBackground(l, QColor(64, 64, 64));
    // Start from the label's current palette and change the text role alone, so the other roles
    // keep their colours.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(255, 255, 0));
    l->setPalette(p);
    return l;
}

} // namespace keycards
