#pragma once

#include "platform/entrywindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace setup {

// "Add Room Location": adds a location, or updates the one the list's Edit
// filled in.
class isilokasi : public platform::EntryWindow {
public:
    explicit isilokasi(QWidget *parent = nullptr);

    QLabel *Label1;         // title band
    QLineEdit *Text1;       // code ("Id")
    QLineEdit *Text2;       // name ("Location")
    QLineEdit *Text3;       // floor-plan picture path ("Image")
    QPushButton *ComSelect; // Select (picture)
    QLabel *Image1;
    QLabel *Label5;         // size hint
    QPushButton *Command1, *Command3, *Command2; // Add, Update, Exit

protected:
    bool saveNew() override;
    bool saveChanges() override;
    void resetForNext() override;

private:
    void choosePicture();
};

} // namespace setup
