#pragma once

#include "platform/listwindow.h"
#include "platform/widgetsfwd.h"

namespace setup {

// "Setup Room": the rooms of the hotel, all of them, of one type or at one
// location, or those whose number holds a searched text. Adds and edits
// rooms through isikamar and deletes a vacant clean room with its lock row.
// In the set-up of a new database its "Revenue Account Setup " (Command5,
// offered by the hotel identity window) leads on to the revenue
// accounts; it stays disabled while no window "pospendapatan" is registered.
class setupkamar : public platform::ListWindow {
public:
    static const QString Name;
    explicit setupkamar(QWidget *parent = nullptr);

    void load() override;
    // Shows "Revenue Account Setup ", for the set-up of a new database.
    void offerRevenueAccountSetup();
    // The All view.
    void isi_data() override;
    // The Type view for Combo1's code, the Location view for Combo2's.
    void isi_dataa();
    void isi_datab();
    // The search by the text of Text2.
    void cari();

    QLabel *Label1, *Label4;
    QRadioButton *Option1, *Option2, *Option3; // All, Type, Location
    QComboBox *Combo1, *Combo2;                // type codes, location codes of the rooms
    platform::Grid *FlexGrid;                  // id, nomor, tipe, smoking, lokasi
    QLineEdit *Text2;                          // search text
    QPushButton *Command6;                     // Cari...
    QLineEdit *Text1;                          // number of rooms listed
    QPushButton *Command1, *Command3, *Command4, *Command2; // Add, Edit, Delete, Exit
    QPushButton *Command5;                     // Revenue Account Setup

protected:
    platform::Rows listRows() override;
    bool fillEntry(int row) override;
    bool deleteRow(int row) override;
    bool deleteWithoutRow() override;
    bool tableIsEmpty() override;

private:
    void showRows(const platform::Rows &rows);
    void chooseTypeView();
    void chooseLocationView();
    void revenueAccountSetup();
    void refuseDelete();

    int m_rooms = 0; // the rooms listed; Text1 shows the count
};

} // namespace setup
