#pragma once

#include "platform/form.h"
#include "platform/widgetsfwd.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QWidget>

namespace platform {
class Grid;
struct PagedKeys;
}

namespace reports {

using GuestHistoryKeys = platform::PagedKeys;

// "Select Guest": the checked-out stays of the guest history, all of them,
// those of one travel name, check-in or check-out date, or those a search
// finds by name or room. The grid reads a view's stays a page at a time as
// they are shown, so the picker opens at once at any size of the archive. A double-click, or a key that types a character in
// the grid, hands the current row's folio number to an open Flaporan3 and
// closes the picker.
class pilihtamu : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;

    explicit pilihtamu(QWidget *parent = nullptr);

    void load() override;
    void isi_data() override; // every stay

    void chooseAll();
    void chooseGroup();
    void chooseCheckIn();
    void chooseCheckOut();
    void isi_dataa(); // the stays of ComboGroup's name
    void isi_datab(); // of ComboCI's date
    void isi_datac(); // of ComboCO's date
    void search();    // Text4: Enter or "Search"
    void select();    // the current row's folio into Flaporan3

    QLabel *lblSelectRoom;
    QRadioButton *OptionSemua, *OptionGroup, *OptionCI, *OptionCO;
    QComboBox *ComboGroup, *ComboCI, *ComboCO;
    platform::Grid *FlexGrid;
    QLineEdit *Text4;
    QPushButton *cmdCari, *cmdPilih, *cmdKeluar;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The grid shows the stays of the keys, read a page at a time.
    void show(const GuestHistoryKeys &keys);
    void enableLists(QComboBox *enabled);
    QList<QDate> m_checkIn, m_checkOut; // the dates behind ComboCI, ComboCO
    int m_fills = 0;                     // lists shown so far
};

} // namespace reports
