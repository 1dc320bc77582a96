/*
 * Asks for a file to open through a replaceable function: the one given to setOpenFileChooser() if
 * set, otherwise Qt's own dialog.
 */
#include "setup/filechooser.h"

#include <QFileDialog>

#include <utility>

namespace setup {

namespace {
OpenFileChooser &chooser()
{
    static OpenFileChooser c;
    return c;
}
} // namespace

QString chooseFileToOpen(QWidget *parent, const QString &filter)
{
    if (chooser())
        return chooser()(parent, filter);
    return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}

void setOpenFileChooser(OpenFileChooser c)
{
    chooser() = std::move(c);
}

} // namespace setup
