#pragma once

#include <QString>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace setup {

// Small builders for the setup windows' controls: each control carries its
// given name as objectName.

template <class W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption);
QLineEdit *field(QWidget *parent, const char *name, const QString &text = QStringLiteral("-"));
QLabel *label(QWidget *parent, const QString &caption, const char *name = nullptr);

// The band across the top of a window: white bold caption, centred, on
// &H00800080 (purple).
QLabel *titleBand(QWidget *parent, const char *name, const QString &caption,
                  const QString &family = QStringLiteral("Calibri"), double pointSize = 15.75);

// A button of the segment windows: white bold Calibri 11.25 on a back colour
// given as &HBBGGRR&.
void colourButton(QPushButton *button, std::uint32_t backBgr);

// Shows the picture file in the box, stretched. "-", an empty path or a file
// that is no readable picture clears the box.
void showPicture(QLabel *box, const QString &path);

// Asks for a type or floor-plan picture; a chosen file's path goes into the
// path box and its picture into the box. Cancelled, both stay as they were.
void choosePicture(QWidget *parent, QLineEdit *path, QLabel *box);

} // namespace setup
