#pragma once

#include "accounting/accountingfile.h"
#include "platform/listwindow.h"
#include "platform/widgetsfwd.h"

#include <optional>

namespace accounting {

// "Chart Of Account": the detail accounts of the accounting database, from
// which a caller picks one (handoffs::Dperkiraan_sokChosen; the Back Office
// Link gets LinkAccountChosen for the kind whose Select it showed). A borderless
// window: a Select or Exit closes it. Its load opens the accounting
// connection; the hotel connection stays as it is, so the caller's saves
// still reach the hotel file while the picker is open.
//
// The chosen account is the highlighted row however it got there (click,
// arrows, Page Up/Down, Home, End, typing), the first one after a reload;
// a Select with an empty list does nothing. A Select reads the account
// again and refuses one removed from the chart meanwhile; with several
// Selects shown, Enter and double-click take the first in the order
// cmdPilih, cmdpilihbiaya, cmdpilihpend, cmdpilihtag, cmdpilihtax,
// cmdpilihsvc, cmdpilihpos, CmdPilihDep.
class Dperkiraan_sok : public platform::ListWindow {
public:
    static const QString Name;

    explicit Dperkiraan_sok(QWidget *parent = nullptr);

    void load() override;
    // Refills the list; a list that cannot be read is said and left empty.
    void isi_data() override;

    QFrame *Frame1;
    QLabel *Label1;             // title band
    platform::Grid *ListView1;  // perkiraan, deskripsi, grup
    QPushButton *cmdpilihpos;   // Select for the revenue-account entry
    // Selects for the back-office link, one per kind (kas, bya, pnd, tag,
    // dep, tax, svc): each hands its kind's account to the link window.
    QPushButton *cmdPilih, *cmdpilihbiaya, *cmdpilihpend, *cmdpilihtag, *CmdPilihDep, *cmdpilihtax, *cmdpilihsvc;
    QPushButton *ComExit;

    // The back-office link's Select of a kind (nullptr for another key).
    QPushButton *linkSelect(const QString &kind) const;
    // Shows that one Select and hides every other, so the answer goes to
    // the kind whose pick button opened the list.
    void showOnlySelect(QPushButton *select);

protected:
    platform::Rows listRows() override { return m_rows; }
    // Home and End go to the first and the last account, as in a list.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The chosen account as coa holds it now; nullopt, said to the clerk,
    // when it is gone or cannot be read.
    std::optional<Account> pickedAccount();

    platform::Rows m_rows;
};

} // namespace accounting
