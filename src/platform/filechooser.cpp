/*
 * Asks the user for a file path through a replaceable function, falling back to Qt's own file
 * dialogs while none is set.
 */
#include "platform/filechooser.h"

#include <QFileDialog>

#include <utility>

namespace platform {

namespace {
OpenFileChooser &chooser()
{
    // Made on the first call and kept until the program ends, so setter and caller share one
    // object. It starts empty, which tests false and selects the real dialog.
    static OpenFileChooser c;
    return c;
}
SaveFileChooser &saveChooser()
{
    static SaveFileChooser c;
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

QString chooseFileToSave(QWidget *parent, const QString &suggested, const QString &filter)
{
    if (saveChooser())
        return saveChooser()(parent, suggested, filter);
    return QFileDialog::getSaveFileName(parent, QString(), suggested, filter);
}

void setSaveFileChooser(SaveFileChooser c)
{
    saveChooser() = std::move(c);
}

} // namespace platform
