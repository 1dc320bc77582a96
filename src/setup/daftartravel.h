#pragma once

#include "platform/listwindow.h"
#include "platform/widgetsfwd.h"

namespace setup {

// "Contract Rate List": the listed partners, searched by name, added and
// edited in isitravel, deleted with their contract rates, and the partner
// picker of the reservation entry (Command5), the deposit entry (Command7)
// and the dummy folio (Command9 "Submit"). A select hands the caller a
// handoffs::daftartravelChosen. The main menu opens it with
// handoffs::daftartravelSetup{showReset = true}. Add, Edit and Delete need
// the partner right (R13); Reset needs none and shows in every mode, picker
// openings included.
class daftartravel : public platform::ListWindow {
public:
    static const QString Name;
    explicit daftartravel(QWidget *parent = nullptr);

    void load() override;
    // Search by name (Command6, Enter in Text1): every partner, listed or
    // not. Hits fill the grid, the first becomes the selection and the grid
    // takes the focus; none: "Data Tidak Ditemukan!", the grid unchanged.
    void cari();
    void resetAllotment();

    QLabel *Label1;           // title band
    platform::Grid *FlexGrid; // every column of travel
    QLineEdit *Text1;         // search text
    QPushButton *Command6;    // Search
    QPushButton *Command5, *Command7, *Command9; // Select, one per caller
    QPushButton *Command1, *Command3, *Command4, *Command8, *Command2; // Add, Edit, Delete, Reset, Exit

protected:
    platform::Rows listRows() override;
    bool fillEntry(int row) override;
    bool deleteRow(int row) override;
    bool tableIsEmpty() override;
};

} // namespace setup
