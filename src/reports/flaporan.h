#pragma once

#include "platform/form.h"
#include "platform/money.h"
#include "platform/widgetsfwd.h"
#include "reports/cashierreports.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <optional>

namespace reports {

// "Pilih": the cashier dialog. The catalogue sets it up for one report
// (the room bills or the cash report of one cashier) and lists the cashier
// ids; choosing one shows the cashier's name, and "Tampilkan" previews
// that cashier's report. It stays open until "Keluar".
//
// The opening balance is the value read from what the clerk typed, taken at
// Enter or at the print and kept until the clerk changes the box again; the
// box then shows it formatted, and the print takes the value, never the
// shown text. A balance that cannot be read is refused, never taken as 0.
class Flaporan : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;

    explicit Flaporan(QWidget *parent = nullptr);

    void load() override;

    // Offers one report: Command1 (room bills, the opening balance covered
    // by Frame2) or Command3 (cash, Frame2 hidden).
    void offer(CashierLines report);
    // Replaces the cashier list and chooses the first id, if any.
    void setCashiers(const QStringList &ids);

    // The steps of the window.
    void chooseCashier();     // Combo1 choice: Text1 := the cashier's name
    void enterOpeningBalance(); // Enter in txtsaldoKas
    void showRoomBills();     // Command1
    void showCash();          // Command3

    QLabel *Label1;
    QLabel *Label2;
    QComboBox *Combo1;
    QLineEdit *Text1;
    QLabel *lblSaldo;
    QLineEdit *txtsaldoKas;
    QFrame *Frame2;
    QPushButton *Command1;
    QPushButton *Command3;
    QPushButton *Command2;

private:
    // Reads the box into m_opening, unless it holds the value already;
    // false (said to the clerk) when the box cannot be read.
    bool takeOpeningBalance();
    void showOpeningBalance();

    QString m_cashierName;                  // of the chosen id; Text1 shows it
    std::optional<platform::Money> m_opening = platform::Money(); // none: the box was edited since
    bool m_showing = false;                 // the window writes txtsaldoKas itself
};

// What the catalogue does for b4 (Charges) and b5 (Cash): shows the dialog
// offering that report, then lists the cashiers of the un-audited lines of
// that kind; none: "Belum ada data !" with the dialog open and its list
// empty.
void showCashierDialog(QWidget *catalogue, CashierLines report);

} // namespace reports
