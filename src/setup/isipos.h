#pragma once

#include "platform/entrywindow.h"
#include "platform/widgetsfwd.h"
#include "setup/revenueaccounts.h"

#include <optional>

namespace setup {

// "Add Revenue Account": adds single posting codes to pos one after
// another, or updates the one the list's Edit hands it.
//
// The four tax and service boxes keep each other consistent: a box set by
// another box's rule runs its own rule in turn, but only when its state
// changes, whether a person or the program sets it:
//   "Add Tax 11%" ticked: ticks service, clears "Add Tax 10%", ticks itself again;
//   "Add Service 10%" ticked: clears "Included "; cleared: clears "Add Tax 11%";
//   "Included " ticked: clears the three, ticks itself again, offers its kinds
//     (Frame10); cleared: hides them;
//   "Add Tax 10%" ticked or cleared: clears "Add Tax 11%" and "Included ".
//
// Packages (setup/packages.h): "Package (Paket)" empties the work table and
// shows the package frame (Frame9), where items are added one by one under
// the code in Text1 and "Submit" stores the package. A stored package
// opened by the list's Edit shows its items, read-only, and its "Update"
// (Command6) rewrites code, name, sort and active flag only.
class isipos : public platform::EntryWindow {
public:
    static const QString Name;

    explicit isipos(QWidget *parent = nullptr);

    // The boxes as an account; the rate is nullopt when text4 reads as no
    // number, the travel is Label13's.
    RevenueAccount record() const;
    // Edit: shows the account (its flags set in the stored order, each box's
    // rule running as a click's would), the "Active" box, hides the choice
    // of kind; Label13 takes the account's travel.
    void setRecord(const RevenueAccount &account);
    // Add: new codes for the list of the partner code ("" the publish list).
    void startAdd(const QString &travel);

    void load() override;
    // The item grid and its totals from the items composed under Text1.
    void isi_data() override;
    // The same from the package's stored items.
    void isi_dataasli();

    QLabel *Label1; // title band
    QLineEdit *Text1;    // "Id": kode
    QLineEdit *Text2;    // "Name": keterangan
    QLineEdit *tposkode, *tposdesc; // account number and name, from the chart-of-accounts picker
    QPushButton *Command4; // Select (account)
    QLineEdit *Text3;    // "Sort": urut
    QCheckBox *Check3;   // "Active"
    QGroupBox *Frame8;   // kind of a new code
    QRadioButton *Option11, *Option12; // "Single Pos", "Package (Paket)"
    QLineEdit *txtTypeRoom; // room-type group
    QPushButton *cmdType;   // Select (room type)
    QGroupBox *Frame4;   // "Revenue Group"
    QRadioButton *Option5, *Option13, *Option6; // Room, FB, Other
    QGroupBox *Frame2;   // "Transaction Type"
    QRadioButton *Option1, *Option2; // Plus, Minus
    QGroupBox *Frame3;   // "Payment"
    QRadioButton *Option4, *Option3; // Yes, No
    QGroupBox *Frame5;   // "Account Receivable"
    QRadioButton *Option7, *Option8;
    QGroupBox *Frame6;   // "Point Of Sales"
    QRadioButton *Option9, *Option10;
    QGroupBox *Frame7;   // "Rate, Tax and Service"
    QLineEdit *text4;    // "Rate": nilai
    QCheckBox *Check6, *Check1, *Check2, *Check4, *Check5; // Tax 10%, Tax 11%, Service, Included, Lock
    QGroupBox *Frame10;  // the inclusive kinds
    QRadioButton *Option14, *Option15; // "Tax + Srv  21%", "Tax 10%"
    QLabel *Label13;     // hidden: the list's partner code, stored as travel
    QPushButton *Command1, *Command2, *Command3; // Add, Update, Exit

    // The package frame.
    QGroupBox *Frame9;   // "Add Package"
    QLabel *Label8;      // its heading
    QComboBox *Combo1;   // component: the active single codes
    QLineEdit *tkode;    // hidden: the chosen component's code
    QLineEdit *tketerangan, *tnilai; // the item's remark and amount
    QCheckBox *CheckPriority;        // "Priority": a fixed component
    QLineEdit *ttax, *tservice, *ttotal; // hidden: the last item's split
    platform::Grid *FlexGrid;        // the items
    QLineEdit *txtnilai, *txtservice, *txttax, *txttot; // their sums
    QPushButton *Command5, *Command6, *Command8, *Command7; // Add, Update, Submit, Exit

protected:
    bool saveNew() override;
    bool saveChanges() override;
    void resetForNext() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildAccountBoxes();
    void buildRateFrame();
    void buildLayout();
    void connectControls();
    void wireInterlocks();
    void checkCode();
    void formatRate();
    void chooseAccount();
    void buildPackageFrame();
    void packageMode(bool on);
    void chooseComponent();
    void addItem();
    void submitPackage();
    void updatePackage();
    void showItems(bool stored);
    // A save refused because the partner of the list, or the account picked,
    // is no longer on file (records::recordGoneText).
    void sayPartnerGone(const QString &travel);
    void sayAccountGone(const QString &perkiraan);

    // The account as Edit handed it: Update writes only while it is stored so.
    std::optional<RevenueAccount> m_loaded;
    QString m_travel;    // the partner a travel package is for; Label13 shows it
    QString m_component; // the package item's code chosen in Combo1; tkode shows it
    // The accounting account and the room type's group as picked or
    // loaded; tposkode, tposdesc and txtTypeRoom show them.
    QString m_perkiraan = QStringLiteral("-"), m_deskripsi = QStringLiteral("-"), m_roomType = QStringLiteral("-");
};

} // namespace setup
