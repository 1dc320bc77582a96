#pragma once

#include "platform/listwindow.h"
#include "platform/widgetsfwd.h"

namespace setup {

// "Segmentation": the listed market segments, and the segment picker of the
// guest record editor (Command3, caller "isitamu"), the member entry
// (Command5, "isiMember") and the reservation entry (Command7,
// "isireservasi"). A select hands the caller a handoffs::daftarsegmenChosen.
// The main menu opens it with handoffs::daftarsegmenSetup.
class daftarsegmen : public platform::ListWindow {
public:
    static const QString Name;
    explicit daftarsegmen(QWidget *parent = nullptr);

    QLabel *Label1;           // title band
    platform::Grid *FlexGrid; // every column of segmen
    QPushButton *Command3, *Command5, *Command7; // Select, one per caller
    QPushButton *Command1, *Command4, *Command2; // Add, Delete, Exit

protected:
    platform::Rows listRows() override;
    bool deleteRow(int row) override;
    bool tableIsEmpty() override;
};

} // namespace setup
