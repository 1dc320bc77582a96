#pragma once

#include "platform/listwindow.h"
#include "platform/widgetsfwd.h"

namespace setup {

// "Member List": the guest members, their search, Edit and Delete, and the
// member picker of the reservation entry (Select, always offered; also
// double-click and Enter on the grid). Opens with headings only: members
// appear after Resfresh or a search.
//
// Select hands the selection (the first row after a reload or a search with
// hits, else the row last clicked or reached with Up/Down) to isireservasi
// as a handoffs::MemberListChosen, loading that window unseen when it is not
// open, and closes the list.
class MemberList : public platform::ListWindow {
public:
    static const QString Name;
    explicit MemberList(QWidget *parent = nullptr);

    void load() override;
    // Every member by number.
    void isi_data() override;
    // The members holding the search text. Hits: shown, the first one
    // selected, the focus in the grid. None: "Data Tidak Ditemukan!", the
    // grid and its rows stay, the search text selected.
    void cari();

    // Set while the list shows a search started by a click in the search box
    // (the printout names the search then).
    bool searchMarked() const;

    // Print: the members the grid shows on the member layout, headed by the
    // search while it is marked ("Nomor" and the search text), else "Semua"
    // "Data"; the logo unless the header switches it off with "n".
    void printList();
    // Excel: every member by number into a workbook the user names.
    void exportToExcel();

    QLabel *Label1;           // title
    QGroupBox *Frame4;           // "Data Search"
    QLabel *lblDataSearch;
    QLineEdit *Text4;         // search text
    QPushButton *Command5;    // Search
    QPushButton *Command6;    // Resfresh
    QRadioButton *Option1;    // search marker, never shown
    platform::Grid *FlexGrid1; // every member column in table order
    QPushButton *Command3;    // Select
    QPushButton *Command1, *Command2, *Command7; // Add, Edit, Delete
    QPushButton *Command8, *cmdExcel;            // Print, Excel
    QPushButton *Command4;    // Exit
    QProgressBar *P1;         // shown while Print fills the work table

protected:
    platform::Rows listRows() override;
    bool fillEntry(int row) override;
    bool deleteRow(int row) override;
    bool tableIsEmpty() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paintBands();
    void handOver();
};

} // namespace setup
