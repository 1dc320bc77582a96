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

// The save-file dialog: the full path the user chose (an existing file is
// replaced after the dialog's own question), or an empty string when the
// user cancels. `suggested` is the file name offered.
QString chooseFileToSave(QWidget *parent, const QString &suggested, const QString &filter = QString());

// Replaces the save dialog (tests); an empty function brings it back.
using SaveFileChooser = std::function<QString(QWidget *parent, const QString &suggested, const QString &filter)>;
void setSaveFileChooser(SaveFileChooser chooser);

} // namespace platform
