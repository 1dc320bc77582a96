#pragma once

#include "platform/listwindow.h"
#include "platform/widgetsfwd.h"

namespace setup {

// What the location list hands the room entry that opened it as a picker.
struct lokasiChosen {
    QString kode;
};

// "Room Location": the list of locations, and the location picker of the
// room entry (Command5, caller isikamar).
class lokasi : public platform::ListWindow {
public:
    static const QString Name;
    explicit lokasi(QWidget *parent = nullptr);

    QLabel *Label1;           // title band
    platform::Grid *FlexGrid; // id, kode, lokasi
    QPushButton *Command5;    // Select
    QPushButton *Command1, *Command3, *Command4, *Command2; // Add, Edit, Delete, Exit

protected:
    platform::Rows listRows() override;
    bool fillEntry(int row) override;
    bool deleteRow(int row) override;
    bool tableIsEmpty() override;
};

} // namespace setup
