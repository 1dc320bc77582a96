#pragma once

#include "platform/listwindow.h"
#include "platform/widgetsfwd.h"

namespace setup {

// "Travel Agent": the active customers of the accounting database, from
// which the partner entry picks the partner's customer
// (handoffs::Dpelanggan2Chosen: code, name, account number, description).
// A borderless window; Select or Exit closes it. It reads the accounting
// database through its own connection: the hotel connection stays where it
// is, so every other window keeps working on the hotel file meanwhile.
//
// The chosen customer is the first one after a load or a search, then the
// clicked row or the one reached with Up or Down.
class Dpelanggan2 : public platform::ListWindow {
public:
    static const QString Name;

    explicit Dpelanggan2(QWidget *parent = nullptr);

    void load() override;
    // Search (Command3, Enter in Text1): active customers whose code or name
    // holds the text; an empty text lists them all. Hits fill the grid, the
    // first becomes the choice and the grid takes the focus; none: "Data
    // Tidak Ditemukan!", focus back in Text1 with its text selected, the
    // grid and the choice unchanged.
    void cari1();

    QFrame *Frame1;
    QLabel *Label1;          // title band
    platform::Grid *FlexGrid; // batas_kredit (hidden), kode, nama, perkiraan, deskripsi
    QLineEdit *Text1;        // search text
    QPushButton *Command3;   // Search
    QPushButton *cmdPilih;   // Select
    QPushButton *cmdKeluar;  // Exit

protected:
    platform::Rows listRows() override;
};

} // namespace setup
