#pragma once

#include "cashier/dummyposting.h"
#include "cashier/postingentry.h"
#include "platform/form.h"
#include "platform/widgetsfwd.h"
#include "records/taxservice.h"

#include <QDate>
#include <QWidget>

#include <optional>

class QGridLayout;
class QHBoxLayout;

namespace cashier {

class ConfirmedSplit;
struct DummyFolioHead;

// "Dummy Folio": the bill of a payer without a room. Lines are entered with
// their tax and service and collected in the connection's own tagihanns
// until the folio is posted or parked. The NS and TN numbers shown are
// previews; "Add" takes the line's real NS number.
class tagihannonstay : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;

    explicit tagihannonstay(QWidget *parent = nullptr);

    void load() override;
    // Reloads the grid from tagihanns.
    void isi_data();
    // Readies the line entry for the next line.
    void clear();
    // Takes the parked folio `nomor` up again: its lines back as posted
    // working lines, its parked row as it now stands kept and shown. False
    // when refused (said why): work in progress, or a folio another desk
    // closed meanwhile.
    bool resume(const QString &nomor);
    // Whether a deposit may be applied to `folio`: it is the folio in work
    // and has no deposit applied yet.
    bool takesDeposit(const QString &folio) const;

    // Header.
    QLineEdit *Text1, *Text2, *Text3, *Text5, *Text6, *Text7, *Text8, *Text11, *Text12, *Text13;
    QLineEdit *tdata, *TxtNomor1;
    QLabel *Label12, *Label13, *Label16;
    // Line entry.
    QComboBox *Combo1;
    QLineEdit *tkode, *tketerangan, *txtnomor, *Text4, *txttax, *txtservice;
    QPushButton *Command1;
    platform::Grid *FlexGrid;
    // Buttons.
    QPushButton *Command3, *Command9, *Command4, *Command5, *Command8, *Command6, *Command12, *Command7;
    // Card-print frame.
    StartLineFrame *Frame7;
    QLineEdit *TBaris;
    QPushButton *Command11, *Command10;
    QTimer *Timer1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The constructor's steps, in the order the controls are made.
    void buildHeader();
    QGridLayout *layOutHeader();
    PostingEntryPanel *buildEntry(QGroupBox *entryFrame);
    void buildList();
    QHBoxLayout *buildButtons();
    void layOut(QGridLayout *header, QGroupBox *entryFrame, QHBoxLayout *buttons);
    void setEntryOrder(PostingEntryPanel *panel);
    void wireEntry();
    // The prints, the postings, the partner list and the deposit.
    void wireActions();

    void setGridHeader();
    void setGridTitles();
    void fillCodeList();
    void chooseCode();
    void amountEnter();
    void addLine();
    bool receivableCleared();
    void lineClicked(int row);
    void lineDoubleClicked(int row);
    void entryChanged();
    void openPrintFrame();
    void cancelPrintFrame();
    // The header of the folio's prints, as the boxes hold it.
    DummyFolioHead folioHead() const;
    // Whether there is anything to print: else says so.
    bool hasPrintableData();
    void printOnCard();
    void printHeader();
    void printInvoice();
    // After a card or invoice print: the settlement said, the posting
    // buttons on, the line entry locked, the print logged.
    void afterPrint(const QString &notSettledText);
    // "Post N Close Bill" and "Post N Pending".
    void post(DummyPostMode mode);
    void showPending();
    // "Adv Deposit" and the undo of an applied deposit at unload.
    void wireAdvanceDeposit();
    void advanceDeposit();
    // A deposit applied to the folio in work: kept for the undo, the entry
    // locked, the stored balance shown. One for another folio is dropped.
    void depositApplied(const QString &folio, const QString &deposit);
    void undoAppliedDeposit();
    // The folio's balance as stored, kept for every action; Text6 and Text5
    // only show it.
    void showBalance(platform::Money balance);
    // The folio in work: its number (Text1 shows it) and, for a parked
    // folio taken up again, its parked row as resumed (Text13 shows "P",
    // else "N"). Every action reads these, never the boxes.
    void setFolio(const QString &folio, const std::optional<ParkedDummyFolio> &resumed = std::nullopt);
    // The partner the folio is for (Text7 and Text8 show it), "-" for none.
    void setPartner(const QString &code, const QString &name);

    QString m_folio = QStringLiteral("PTNS"); // until load() takes a number
    std::optional<ParkedDummyFolio> m_resumed; // the parked folio as resumed; the posting checks it
    QDate m_date;
    platform::Money m_balance;
    QString m_partnerCode = QStringLiteral("-"), m_partnerName = QStringLiteral("-");
    QString m_accountingFile; // from Lokasi2.txt at load; tdata shows it
    QString m_deposit;        // the advance deposit applied, empty for none; Text11 shows it
    // What the last Enter computed; "Add" stores exactly this.
    ConfirmedSplit *m_split = nullptr;               // what Enter split; Add waits for it
    EntryChoice m_choice;                            // the code chosen and the amount shown for it
    std::optional<records::LineAmounts> m_entered; // its figures as Add stores them
    bool m_filling = false;
};

} // namespace cashier
