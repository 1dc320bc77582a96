#pragma once

#include "frontoffice/bookinglist.h"
#include "platform/form.h"
#include "platform/rows.h"

#include "platform/widgetsfwd.h"
#include "records/reservations.h"

#include <QString>
#include <QWidget>

#include <optional>

class QHBoxLayout;

namespace frontoffice {

// "Booking List": every reservation in one grid painted by its state, with
// the number of rows and of guests, a filter bar, a search by name or
// number, and the buttons that start the actions on the current row.
//
// The grid's columns are the columns of reservasi in table order (see
// records::ReservationCol); the actions read the current row's number and
// look that reservation up again.
//
// Other folders reload an open list with windows().reload(Name); windows of
// this folder may call isi_data() or isi_dataTanpaWarna() on the open list
// (windows().find<daftarReservasi>(Name)). A closed list is never loaded by
// a reload: its next opening loads it fresh.
class daftarReservasi : public QWidget, public platform::Form {
    Q_OBJECT
public:
    inline static const QString Name = QStringLiteral("daftarReservasi");

    explicit daftarReservasi(QWidget *parent = nullptr);

    void load() override;
    // Every reservation, painted; the second one the current row. The grid
    // shows the first screen's rows, read in one statement, and reads the
    // others a page at a time as they are shown; the totals follow once
    // that screen is painted, so the list opens at once whatever its size.
    // A reload that fails is reported and leaves the grid and the totals as
    // they were.
    void isi_data() override;
    // The same without colours.
    void isi_dataTanpaWarna();
    // After a check-in: the list reloaded, as isi_data() (painted) or
    // isi_dataTanpaWarna() leaves it, whatever filter or search it showed,
    // so it shows what another desk changed meanwhile too.
    void refreshReservation(const QString &norsv, bool painted);
    // The filtered reloads of Combo4 (arrival date), Combo1 (travel),
    // Combo2 (group) and Combo3 (status), painted; the last row current.
    void isi_dataa();
    void isi_datab();
    void isi_datac();
    void isi_datad();
    // "All" chosen (the filters released) and the list reloaded, painted or not.
    void showAllRows(bool painted);
    // The search by the text of Text4.
    void cari();
    // "Room Number": releases the room of the current row's reservation
    // (and offers to pick another), or opens the room picker in block mode
    // for a reservation without one. Reads the reservation as stored.
    void ToggleRoomBlock();
    // "Print": the rows the grid shows on the reservation layout, headed by
    // the filter option in force; the logo only when the header says "y".
    // Needs the print right. Any failure, an empty list, a missing hotel or
    // 'logo' row, or a logo that does not load: " Preview gagal, Kode :
    // Temporary Report " and no preview; a scratch file of the print that
    // cannot be made or written says its cause (platform::ScratchFileError).
    void printList();
    // Check In (Command3): the current row's reservation checked in.
    void checkIn();
    // Add (command1): a new reservation in isireservasi; needs the right R08.
    void addReservation();
    // Edit (Command2, a double-click on a row): the current row's
    // reservation in isireservasi, for reading only without the right R09.
    void editReservation();

    QLabel *Label1;                                      // title band; double-click reloads
    QGroupBox *Frame3;                                   // "Cari Data"
    QRadioButton *Option7, *Option6, *Option5, *Option4, *Option3; // All, Check In, Travel, Group, Status
    QComboBox *Combo4, *Combo1, *Combo2, *Combo3;
    platform::Grid *FlexGrid1;
    QProgressBar *P1;
    QLineEdit *Text1; // rows listed
    QLineEdit *Text2; // guests (pax) listed
    QPushButton *command1, *Command7, *Command6, *Command12, *Command3, *Command13, *Command8;
    QPushButton *Command2, *Command9; // Edit, Delete: never shown
    QFrame *Frame4;                  // the search panel
    QLineEdit *Text4;
    QPushButton *Command5, *Command11; // Search, Exit of the panel
    // Proposed stay, folio and folio-line numbers of the next check-in.
    QLineEdit *txtnomor, *txtnomort, *txtnobill;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The constructor's steps, in the order the controls are made.
    void buildSearchBar();
    void buildGrid();
    QHBoxLayout *buildLegend();
    QHBoxLayout *buildButtons();
    void createHiddenFields();
    void buildSearchPanel();
    void layOut(QHBoxLayout *legend, QHBoxLayout *buttons);
    void wireEvents();

    enum class Painting { None, All, WithoutArrivals };
    // The grid shows the reservations of the keys, read a page at a time.
    void showRows(const BookingKeys &keys, Painting painting);
    // Shows the view's totals; pending totals show empty until
    // countLater's count comes.
    void showTotals(const BookingKeys &keys);
    // Counts every reservation once the first screen has shown, unless the
    // totals or the grid moved on to another view meanwhile.
    void countLater();
    void reload(bool painted);
    void filterBy(QComboBox *list);
    void chooseFilter(QRadioButton *option);
    void showAll();
    void openSearch();
    void closeSearch();
    void rowClicked(int row);
    void applyRights();
    // Daily Rate (Command12) and Adv Deposit (Command13) of the current row.
    void openDailyRate();
    void openAdvanceDeposit();
    std::optional<records::Reservation> currentReservation() const;
    void openRoomPicker(const QString &reservation);

    BookingKeys m_shown; // the view the grid shows, which the print reads
    int m_fills = 0;     // grid fills so far
    int m_totalsShown = 0; // totals shown so far
};

} // namespace frontoffice
