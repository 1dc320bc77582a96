#include "platform/filechooser.h"

#include <QFileDialog>

#include <utility>

namespace platform {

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

} // namespace platform
