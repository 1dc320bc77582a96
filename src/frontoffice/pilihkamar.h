#pragma once

#include "platform/listwindow.h"
#include "platform/widgetsfwd.h"

#include <QString>

namespace frontoffice {

// "Select Room": the rooms of kamar, narrowed by vacancy, type, location or
// part of the number, from which one room is chosen for the window that
// opened the picker:
// - block mode (handoffs::pilihkamarSetup): Command5 blocks the room for
//   the reservation, reloads an open Booking List and repaints an open
//   density chart; a reservation blocked into a room on another desk since
//   the picker opened is refused (platform::ChangedElsewhereText) and the
//   Booking List reloaded;
// - reservation mode (platform::PickFor{"isireservasi"}, CmdPlhResv) and
//   transfer mode (PickFor{"pindahkamar"}, Command1): the room number and
//   key number go back as handoffs::pilihkamarChosen, after occupied and
//   out-of-order rooms (OOO, OD, OC) were refused; the answer names the
//   record the caller named in its PickFor.
// "Room Layout" (Command6) opens the site plan and closes the picker.
// Each opening shows the Select of its own mode only.
//
// The chosen room is the list's selection: the first room of every fill,
// the first match of a search, the row clicked or reached with the arrow
// keys. A fill without rooms leaves none chosen, and a Select then does
// nothing.
class pilihkamar : public platform::ListWindow {
    Q_OBJECT
public:
    inline static const QString Name = QStringLiteral("pilihkamar");

    explicit pilihkamar(QWidget *parent = nullptr);

    void load() override;
    // The vacant rooms (VC, VD).
    void isi_data() override;
    // The vacant rooms of the type in Combo1, of the location in Combo2.
    void isi_dataa();
    void isi_datab();
    // The headings and widths of the seven columns.
    void SetRoomPickerHeadings();
    // Every room whose number holds the text of Text4; a miss says so and
    // changes nothing.
    void SearchRoomByNumber();

    QString chosenRoom() const;
    QString chosenKey() const;

    QLabel *Label1;
    QGroupBox *Frame2;                         // filter: All, Type, Location
    QRadioButton *Option1, *Option2, *Option3;
    QComboBox *Combo1, *Combo2;                // room types, locations in use
    platform::Grid *FlexGrid;
    QLineEdit *Text2;                          // the opener's reservation number (block mode)
    QLineEdit *Text4;                          // search text
    QPushButton *Command4;                     // Search
    QGroupBox *Frame3;                         // range: All, Vacant Only
    QRadioButton *Option5, *Option4;
    QPushButton *Command1, *Command5, *CmdPlhResv; // the three Selects: transfer, block, reservation
    QPushButton *Command6, *Command3;          // Room Layout, Room Maping
    QPushButton *Command2;                     // Exit

protected:
    platform::Rows listRows() override;

private:
    // The window's parts, built in the order they stand (and are tabbed).
    void buildFilters();
    void buildSearch();
    void buildButtons();
    void layOutWindow();
    void connectControls();

    enum class List { Vacant, Every, OfType, AtLocation };
    void fillList(List list);
    void filterAll();
    void filterType();
    void filterLocation();
    void rangeVacant();
    void rangeAll();
    void search();
    void openFor(QPushButton *select, bool roomMaping, bool roomLayout, bool range);
    bool handTo(const QString &caller);
    bool blockChosen();

    List m_list = List::Vacant;
    QString m_callerRecord; // the record the picker's caller named in its PickFor
    QString m_blockFor;     // the reservation a block opening is for; Text2 shows it
};

} // namespace frontoffice
