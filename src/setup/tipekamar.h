#pragma once

#include "platform/listwindow.h"
#include "platform/widgetsfwd.h"

namespace setup {

// "Tipe Kamar": the list of room types, and the room-type picker of the
// revenue-account entry (cmdPilih, caller "isipos"), the room entry
// (Command5, "isikamar") and the deposit entry (Command6, "isiDeposito").
// A select hands the caller a handoffs::tipekamarChosen.
class tipekamar : public platform::ListWindow {
public:
    static const QString Name;
    explicit tipekamar(QWidget *parent = nullptr);

    QLabel *Label1;           // title band
    platform::Grid *FlexGrid; // id, kode, tipe, Harga, fasilitas, Group
    QPlainTextEdit *Text1;    // facilities of the selected type
    QPushButton *Command1, *Command3, *Command4, *Command2; // Add, Edit, Delete, Exit
    QPushButton *cmdPilih, *Command5, *Command6;            // Select, one per caller

protected:
    platform::Rows listRows() override;
    bool fillEntry(int row) override;
    bool deleteRow(int row) override;
    bool tableIsEmpty() override;
    void selectionTaken(int row) override;
};

} // namespace setup
