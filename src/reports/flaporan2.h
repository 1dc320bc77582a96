#pragma once

#include "platform/form.h"
#include "platform/widgetsfwd.h"
#include "reports/historyreports.h"

#include <QString>
#include <QWidget>

namespace reports {

// "Pilih Tanggal dan User": the date-and-cashier dialog. The catalogue sets
// it up for one report: one cashier's bill history (b8) or cash history
// (b9), with the users listed, or a guest group's room bills (b12), whose
// groups "Refresh" lists.
class Flaporan2 : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;

    enum class Mode { CashierBills, CashierCash, GroupBills };

    explicit Flaporan2(QWidget *parent = nullptr);

    void load() override;

    // Sets the dialog up for one report alone: its buttons, Label7 and its
    // list (the users, the first chosen, or an empty group list). False when
    // a cashier report finds no user; a list that cannot be read is reported
    // here.
    bool prepare(Mode mode);

    Period period() const;

    // The steps of the window.
    void refreshGroups();   // Command5 "Refresh"
    void cashierBills();    // Command1
    void cashierCash();     // Command3
    void groupBills();      // Command4

    QLabel *Label5; // the banner
    QLabel *Label4, *Label1, *Label2, *Label3;
    QLineEdit *Text1, *Text2;
    QDateEdit *DTPicker1, *DTPicker2;
    QLabel *Label7;
    QComboBox *Combo1;
    QLineEdit *Text3; // the chosen user's id, never seen
    QPushButton *Command5; // Refresh
    QPushButton *Command1, *Command3, *Command4; // Tampilkan
    QPushButton *Command2; // Keluar

private:
    Mode m_mode = Mode::CashierBills;
    QString m_cashierId; // the chosen cashier's user id; Text3 shows it
    Cashier chosenCashier() const;
};

// Shows the dialog set up for the report; for b8 and b9 without a user,
// "Belum ada data !" once the dialog shows.
void showCashierDialog(Flaporan2::Mode mode);

} // namespace reports
