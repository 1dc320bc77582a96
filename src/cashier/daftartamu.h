#pragma once

#include "platform/listwindow.h"
#include "platform/rows.h"
#include "platform/widgetsfwd.h"
#include "records/stays.h"

#include <QString>

#include <optional>

class QHBoxLayout;

namespace cashier {

// "Cashier": every stay of tamu (in house, and checked out until the night
// audit) with its daily rate, balance and check-out time, the totals of both
// amounts, the checked-out rows painted, a filter bar, a search and the
// buttons of the actions on the selected stay.
//
// The grid's columns are the columns of tamu in table order (see
// records::StayCol). The selected stay is the ListWindow selection: the
// values of the highlighted row, taken by a click, Up or Down, and by a
// filtered fill (its first row). After every fill or search the highlight
// returns to the selected stay when it is listed; when it is not, the
// selection is dropped, so no action reaches a stay the user cannot see.
// Actions read the stay again by its stay number, selected(StayCol::notamu).
//
// Other windows reload an open list with windows().reload(Name) (isi_data:
// every stay by check-out date, the filter bar as it is), or select "All"
// first with handoffs::DaftarTamuShowAll. A closed list is never loaded by
// either.
//
// Every fill and search runs guarded: a failure is reported and leaves the
// grid, the totals and the selection as they were.
class DaftarTamu : public platform::ListWindow {
    Q_OBJECT
public:
    inline static const QString Name = QStringLiteral("DaftarTamu");

    explicit DaftarTamu(QWidget *parent = nullptr);

    void load() override;
    // Every stay by check-out date.
    void isi_data() override;
    // Every stay by room.
    void isi_datakmr();
    // After a posting on a stay's folio: that stay's row read again in
    // place and the totals added up again, the rest of the list as it is
    // (a posting moves no stay in or out of a view, nor changes its order).
    // A stay not listed leaves the list as it is; a failed read is reported.
    void refreshStay(const QString &stay);
    // The stays of the entry chosen in Combo1 (check-out date), Combo2
    // (partner) or Combo3 (group), by room; the first one selected.
    void isi_dataa();
    void isi_datab();
    void isi_datac();
    // The searches by the text of Text1 (room), Text2 (name), Text3 (folio).
    void cari();
    void cari2();
    void cari3();

    // The actions on the selected stay, each read again from tamu by its
    // stay number (a stay no longer there is no longer selected) and each
    // refused without its right.
    // Payment (Command1, double-click): the Guest Folio of a stay in house;
    // for a checked-out stay the offer to cancel its check-out.
    void OpenGuestFolio();
    // Check Out (Command2): the check-out window, its "Check Out" enabled
    // only for a balance strictly between -2 and 2.
    void OpenCheckOutWindow();
    // Bill Transfer (Command5): the transfer window, empty.
    void OpenBillTransfer();
    // Daily Rate (Command9): the Daily Rate window on the stay, after giving
    // a stay without a charge-to folio its own.
    void OpenDailyRate();
    // Print (Command8): the stays the list shows, in its order, on the
    // cashier list layout with the filter line of the option selected and
    // the list's two totals as shown. Refused without the right.
    void PrintCashierList();

    QLabel *Label1; // title "Cashier"; a double-click lists by room
    QGroupBox *Frame3; // "Cari Data"
    QRadioButton *Option6, *Option5, *Option4, *Option7; // Check Out, Travel, Group, All
    QComboBox *Combo1, *Combo2, *Combo3;
    platform::Grid *FlexGrid;
    QLabel *Label9;            // "Total "
    QLineEdit *Text10, *Text4; // daily rates, balances
    QLabel *Label3;            // birthday banner
    QLabel *Label26, *Label13, *Label2, *Label12; // legend
    QPushButton *Command1, *Command2, *Command5, *Command9, *Command8; // Payment .. Print
    QPushButton *Command7; // opens the search
    QProgressBar *P1;
    QFrame *Frame4; // "Search :"
    QRadioButton *Option1, *Option2, *Option3; // By Room Number, By Name, By Bill Number
    QLineEdit *Text1, *Text2, *Text3;
    QPushButton *Command6, *Command11; // Search, Cancel

protected:
    platform::Rows listRows() override;
    void selectionTaken(int row) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The constructor's steps, in the order the controls are made.
    void buildSearchBar();
    QHBoxLayout *buildTotals();
    QHBoxLayout *buildLegend();
    QHBoxLayout *buildButtons();
    void buildSearchPanel();
    void layOut(QHBoxLayout *totals, QHBoxLayout *legend, QHBoxLayout *buttons);
    void wireEvents();

    enum class After { KeepSelection, SelectFirst };
    // Shows the rows (formats, totals, colours, headings) and puts the
    // highlight on the selected stay, or drops a selection not listed.
    void showRows(const platform::Rows &rows, After after);
    // Runs a fill; a failure is reported and changes nothing.
    void fillWith(const std::function<platform::Rows()> &read, After after);
    void applyRights();
    void SetCashierGridLayout();
    void SetCashierGridHeadings();
    void ShowBirthdayBanner(const QVariant &birthDate);
    void filterBy(QComboBox *list);
    void chooseFilter(QRadioButton *option);
    void showAll();
    void openSearch();
    void search();
    void runSearch(int which);
    // The selected stay as stored, for an action; nullopt when none is
    // selected or it is gone (said), or the read failed (reported).
    std::optional<records::Stay> chosenStay();
    // As chosenStay, refusing (said) a stay already checked out.
    std::optional<records::Stay> chosenOpenStay();
    bool hasRight(bool right);

    platform::Rows m_rows; // what the list shows (what a print prints)
};

} // namespace cashier
