#pragma once

#include "platform/form.h"
#include "platform/rows.h"
#include "platform/widgetsfwd.h"
#include "rooms/housekeeping.h"

#include <QString>
#include <QWidget>

class QButtonGroup;
class QGridLayout;
class QHBoxLayout;

namespace rooms {

// "Housekeeping": every room with its status, dirty and out-of-order rooms
// painted, a legend counting the listed rooms by status, a filter by
// status, type or location, the manual status change and the worksheet
// print.
//
// The chosen room is the grid's highlighted row (click or arrow keys),
// held by the window and shown in the hidden Text6 ("-" when none); a reload highlights it
// again while it is listed and drops it otherwise.
//
// Status change: a double-click proposes the new status the room's status
// calls for and locks the grid until "Chage Status" or "Cancel". Clean
// states are written here; out of order goes to PassManager, which hands
// back handoffs::DaftarKamarOutOfOrderSaved once it has saved.
//
// Other folders reload an open list with windows().reload(Name).
class DaftarKamar : public QWidget, public platform::Form {
    Q_OBJECT
public:
    inline static const QString Name = QStringLiteral("DaftarKamar");

    explicit DaftarKamar(QWidget *parent = nullptr);

    void load() override;
    // Every room, with "All" chosen in the filter bar. A failed reload is
    // reported and leaves the list as it was.
    void isi_data() override;
    // The rooms of the status in Combo1, the type in Combo2, the location
    // in Combo3.
    void isi_dataa();
    void isi_datab();
    void isi_datac();

    // The actions behind the buttons and the grid.
    void propose(int row);   // double-click on a line
    void changeStatus();     // "Chage Status"
    void cancelChange();     // "Cancel"
    void printWorksheet();   // "Print"

    platform::Grid *FlexGrid;
    QGroupBox *Frame2; // "Filter"
    QRadioButton *Option1, *Option2, *Option8, *Option3; // All, Status, Type, Location
    QComboBox *Combo1, *Combo2, *Combo3;                 // statuses, types, locations
    // Legend: VC, OC, OD, VD, out of order and the rest, total.
    QLineEdit *Text4, *Text2, *Text3, *Text5, *Text1, *Text8;
    QLineEdit *Text6; // hidden: the chosen room, "-" when none
    QGroupBox *Frame3; // the status change
    QLabel *lblNewStatus;
    QRadioButton *Option4, *Option5, *Option6, *Option7; // OC, VC, OOO, ENR
    QPushButton *Command1; // "Chage Status"
    QPushButton *Command2; // "Cancel"
    QPushButton *Command4; // "Print"
    QPushButton *ComPrint; // "Exit"
    QProgressBar *P1;

private:
    // The constructor's steps, in the order the controls are made.
    QHBoxLayout *buildHint();
    QGridLayout *buildLegend();
    void buildFilterBar();
    void buildStatusChange();
    void layOut(QHBoxLayout *hint, QGridLayout *legend);
    void wireEvents();

    void list(RoomFilter filter, const QString &value);
    void showRows(const platform::Rows &rows, RoomFilter filter, const QString &value);
    void chooseFilter(RoomFilter filter);
    void chooseAll();
    void takeRoom(int row);
    void resetOptions();
    void outOfOrderSaved();

    QButtonGroup *m_newStatus;
    platform::Rows m_rows;
    void showChosenRoom(const QString &room);
    QString m_chosenRoom = QStringLiteral("-");
    QString m_shownStatus; // the chosen room's status as the list showed it
    RoomFilter m_listFilter = RoomFilter::All;
    QString m_listValue;
};

} // namespace rooms
