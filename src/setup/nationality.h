#pragma once

#include "platform/listwindow.h"
#include "platform/widgetsfwd.h"

namespace setup {

// "Nationality": the country picker of the reservation entry (Command6,
// caller "isireservasi"), the member entry (Command3, "isiMember") and the
// stay record editor (Command1, "isitamu"). A select hands the caller a
// handoffs::nationalityChosen with the selection's code and name. The
// selection starts as "IDN" / "INDONESIA" and stays so while the table is
// empty.
class nationality : public platform::ListWindow {
public:
    static const QString Name;

    explicit nationality(QWidget *parent = nullptr);

    // Fills the list; the first country becomes the selection.
    void isi_data() override;
    // The countries whose name holds the search text. Found: the grid shows
    // them and takes the focus, the selection stays. None: "Data Tidak
    // Ditemukan!", the list stays and the search text is selected.
    void cari();

    QLabel *Label1;           // title band
    platform::Grid *FlexGrid; // id, nama, kode2, KODE3, kodenum, dial
    QLineEdit *Text1;         // search text
    QPushButton *Command6, *Command3, *Command1; // Select, one per caller
    QPushButton *Command2;                       // Exit

protected:
    platform::Rows listRows() override;
};

} // namespace setup
