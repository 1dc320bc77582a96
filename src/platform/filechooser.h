#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace platform {

// The system's open-file dialog of the program: the full path of an
// existing file, or an empty string when the user cancels. filter is in Qt's
// form ("JPEG Picture(*.jpg);;Bitmap Picture(*.bmp)"); empty means any file.
QString chooseFileToOpen(QWidget *parent, const QString &filter = QString());

// Replaces the dialog (tests answer in place of the user); an empty function
// brings the real dialog back.
using OpenFileChooser = std::function<QString(QWidget *parent, const QString &filter)>;
void setOpenFileChooser(OpenFileChooser chooser);

} // namespace platform
