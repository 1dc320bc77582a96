#pragma once

#include "cashier/postingentry.h"
#include "platform/form.h"
#include "platform/widgetsfwd.h"
#include "records/stays.h"

#include <QDate>
#include <QTime>
#include <QWidget>

class QFormLayout;
class QHBoxLayout;

namespace handoffs {
struct lunasSetup;
}

namespace cashier {

// "Check Out": closes one settled stay that the Cashier list names
// (handoffs::lunasSetup), then stays open for the printouts and the key
// card. The window reads the stay, keeps it and shows it; its boxes are
// never read back. One opening allows one check-out; "Exit" unloads the
// window.
class lunas : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;

    explicit lunas(QWidget *parent = nullptr);

    // Today's date into Label6 (the departure date a check-out writes) and
    // the "Key Card" buttons for the configured lock family.
    void load() override;

    // Asks, checks out the stay shown in one transaction, then enables
    // "Cetak" and reloads the Cashier list.
    void CheckOutGuest();

    QLineEdit *Text1;   // hidden: stay number
    QLineEdit *Text2;   // room
    QLineEdit *Text3;   // name
    QLineEdit *Text4;   // check-in date
    QLineEdit *Text7;   // booked departure date
    QLineEdit *Text6;   // hidden: folio number
    QLineEdit *Text5;   // balance
    QLineEdit *txtRate; // hidden: daily rate
    QLineEdit *txtfeed; // "Guest Feedback"
    QLabel *Label6;     // the load date
    QLabel *Label7;     // the clock
    QLabel *Label11;    // the check-out time
    QTimer *Timer1;
    QPushButton *Command2;       // Check Out
    QPushButton *Command3;       // Exit
    QPushButton *Command41;      // Cetak
    QPushButton *cmdPrintSimple; // Simple Invoice
    QPushButton *Command8;       // Detail Invoice
    QPushButton *Command5;       // Key Card: Xeeder
    QPushButton *Command6;       // Key Card: Onindo
    QPushButton *Command7;       // Key Card: D-Lock
    QPushButton *EguardCmd;      // Key Card: E-Guard
    QPushButton *EGuardY8Cmd;    // Key Card: E-Guard Y8
    StartLineFrame *Frame7;              // the print frame
    QLineEdit *TBaris;           // first line to print on
    QPushButton *Command11;      // OK
    QPushButton *Command10;      // Cancel

private:
    // The window's parts, built in the order they stand (and are tabbed).
    void buildStayBoxes();
    QFormLayout *stayForm();
    QHBoxLayout *buttonRow();
    void connectControls();

    void apply(const handoffs::lunasSetup &setup);
    void setUpKeyCardButtons();
    void openPrintFrame();
    void closePrintFrame();
    // "OK" of the print frame: the guest-card pass with the closing block.
    void printOnCard();
    // "Detail Invoice", or with simple "Simple Invoice".
    void printDetailInvoice(bool simple = false);
    void openXeeder();
    void openOnindo();
    void openDLock();
    void openEguard();
    void openGuardY8();
    QString setting(const QString &code) const;

    void showStay();

    QDate m_loadDate;
    records::Stay m_stay; // the stay to close, as read at the opening
    QTime m_checkOutTime; // when the clerk confirmed the check-out; Label11 shows it, the card prints it
};

} // namespace cashier
