/*
 * Builds a word-wrapping label that belongs to the given parent widget.
 */
#include "setup/wrappedlabel.h"

#include <QLabel>

namespace setup {

QLabel *wrappedLabel(QWidget *parent, const QString &caption)
{
    auto *l = new QLabel(caption, parent);
    l->setWordWrap(true);
    return l;
}

} // namespace setup
