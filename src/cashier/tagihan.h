#pragma once

#include "cashier/cashierhandoffs.h"
#include "cashier/invoices.h"
#include "cashier/postingentry.h"
#include "platform/form.h"
#include "platform/widgetsfwd.h"
#include "records/postingcodes.h"

#include <QDate>
#include <QString>
#include <QWidget>

#include <optional>

class QGridLayout;
class QHBoxLayout;

namespace handoffs {
struct aDepositApplied;
struct tagihanSetup;
}

namespace cashier {

class ConfirmedSplit;

// "Guest Folio": one stay's running bill. The openers (Payment in the
// Cashier list and in the reservation window) name the folio in a
// handoffs::tagihanSetup; the window reads the stay that holds it, keeps it
// as a GuestFolioStay and shows that in its header boxes, which it never
// reads back. It shows the folio's lines newest first (component lines
// hidden, package lines green), offers the revenue and payment codes,
// splits a typed amount on Enter and rebuilds balances.
class tagihan : public QWidget, public platform::Form {
    Q_OBJECT
public:
    inline static const QString Name = QStringLiteral("tagihan");

    explicit tagihan(QWidget *parent = nullptr);

    void load() override;
    // Reads the stay again and reloads the folio grid, then the Cashier list.
    void isi_data() override;
    // Refills the code list for the mode in force and chooses its first code.
    void tampillist();
    // Resets the entry: the next BL number, amount "0.00", focus on the codes.
    void clear();
    // Reads the named folio's stay, shows it, loads the grid (without the
    // Cashier list), sets the entry mode asked for and refills the code
    // list; frames stay as they are.
    void applySetup(const handoffs::tagihanSetup &setup);

    // Inputs.
    QLineEdit *Text1, *Text2, *Text3, *Text5, *Text6, *Text7, *Text8, *Text9, *Text10, *Text11, *Text13;
    QLineEdit *txtCi, *txtCo, *txtDaily, *txtLos;
    QLabel *Label26;
    // Work fields.
    QLabel *Label12, *Label13, *Label16, *lblangka2;
    QLineEdit *txtnomor, *txtNomor1, *kodePel1, *tData, *tkode;
    QTimer *Timer1;
    // Entry.
    QPushButton *Command13;
    QGroupBox *Frame2;
    QLabel *lblContractRate;
    QComboBox *Combo1;
    QLineEdit *tketerangan, *Text4, *txttax, *txtservice;
    QPushButton *Command1;
    // Grid and buttons.
    QLabel *Label6;
    platform::Grid *FlexGrid;
    QPushButton *Command3, *Command5, *Command7, *Command6, *cmdhitulap, *Command14;
    // Start-line frame of Print Bill.
    StartLineFrame *Frame7;
    QLineEdit *TBaris;
    QPushButton *Command11, *Command10;
    // Split-bill frame.
    QFrame *Frame3;
    platform::Grid *FlexGrid1;
    QLineEdit *Text12;
    QPushButton *cmdDetail, *Command12, *Command8, *Command9;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The constructor's steps, in the order the controls are made.
    QGridLayout *buildHeader();
    void buildWorkFields();
    PostingEntryPanel *buildEntry();
    QHBoxLayout *buildGrid();
    QHBoxLayout *buildButtons();
    void buildPrintFrames();
    void layOut(QGridLayout *header, QHBoxLayout *legend, QHBoxLayout *buttons);
    void wireEvents(PostingEntryPanel *panel);

    bool paymentMode() const;
    void setPaymentMode(bool payment);
    // The mode the codes are offered in, held here: the button's caption
    // only shows it.
    bool m_payment = true;
    // Reads the stay of the folio shown again and shows it.
    void readStay();
    void showStay();
    void loadGrid();
    void setLoadLayout();
    void setReloadHeadings();
    // The code choice; the chosen code, or nullopt when pos has none.
    std::optional<records::PostingCode> chooseCode();
    void toggleMode();
    void lineSelected(int row);
    void lineDoubleClicked(int row);
    void echoAmount(const QString &text);
    void amountEnter();
    void amountEquals();
    void showRecalculation();
    void recalculate();
    void recalculateAll();
    void printBill();
    void cancelPrint();
    // "OK" of the start-line frame: the guest-card pass.
    void printOnCard();
    void closePrintFrame();
    // "Header": the head of a guest bill sheet.
    void printHeader();
    void advanceDeposit();
    // A deposit applied to this folio: the entry dropped, the stay and the
    // lines read again. One for another folio is dropped.
    void depositApplied(const handoffs::aDepositApplied &applied);
    void applyRights();
    // "Add": posts the prepared line, then reloads, offers the receipt and clears.
    void postEntry();
    bool receivableConfirmed(); // a receivable code: the cashier's yes, or the refusal said
    // The saved line's cash receipt in a preview; false when it could not be
    // read (said as a read after the save: the payment stays saved).
    bool printReceipt(const QString &nobill);

    // Split bill: opening the frame, collecting a line, the three prints.
    bool splitAllowed(); // K22, or the refusal said
    void openSplit();
    void collectSplitLine(int row);
    void reloadSplitGrid();
    void printSplitSimple();
    void printSplitDetail();
    void printSplitCard();
    InvoiceInput splitInput() const;

    GuestFolioStay m_stay;             // the stay whose folio is shown
    QString m_accountingFile;          // from Lokasi2.txt at load; tData shows it
    ConfirmedSplit *m_split = nullptr; // what Enter split, the only figures Add posts
    EntryChoice m_choice;              // the code chosen and the amount shown for it
    QDate m_date;              // the window's date (Label12)
};

} // namespace cashier
