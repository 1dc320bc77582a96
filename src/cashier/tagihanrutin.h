#pragma once

#include "cashier/cashierhandoffs.h"
#include "cashier/postingentry.h"
#include "platform/form.h"
#include "platform/money.h"
#include "platform/widgetsfwd.h"
#include "records/dailycharges.h"

#include <QString>
#include <QWidget>

#include <optional>

class QCloseEvent;
class QGridLayout;
class QHBoxLayout;

namespace handoffs {
struct TagihanRutinSetup;
}

namespace cashier {

class ConfirmedSplit;
class PostingEntryPanel;

// "Daily Rate": the routine daily charges of one stay, or of one reservation
// before its guest arrives (records/dailycharges.h). It lists the lines
// (single and package lines, newest first; components hidden), offers the
// posting codes that apply to the guest (contract or publish rates) and
// takes the entry of a new line.
//
// Openers hand it handoffs::TagihanRutinSetup (whose lines: a stay or a
// reservation); the window reads that record, keeps it as a
// DailyRateSubject and its boxes only show it. Every opening first returns
// the window to its load state, so no flag of an earlier opening survives.
// Closing it (Exit or the close box) lists every stay on the open Guest In
// House and Cashier lists and reloads an open Night Audit window; a window
// that is not open is left alone.
class TagihanRutin : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;

    explicit TagihanRutin(QWidget *parent = nullptr);

    void load() override;
    // Lists the lines of Text6: money columns in the standard format,
    // package lines painted when there are two lines or more.
    void isi_data() override;
    // Adds the codes of the current rate mode to Combo1 and selects the
    // first one.
    void tampillist();
    // A package of the folio was applied for a new quantity: shows the
    // folio's new daily total and lists the lines again. Another folio's
    // change leaves the window as it is.
    void packageApplied(const QString &folio, platform::Money dailyTotal);
    // Sets the daily total from the stored lines: the stay's harian (none in
    // reservation mode), Text5 and the Add Reservation window's box; hides
    // the two recalculation buttons and logs the recalculation.
    void RecalculateDailyRate();

    // Shown.
    QLineEdit *Text1, *Text2, *Text11, *Text15; // Room, Name, Travel / Corp, Room Type
    QLineEdit *Text5;                           // "Total :"
    QGroupBox *Frame1;                          // charge-to frame, shown in stay mode
    QLineEdit *Text8;                           // charge-to room, "Bill Number"
    QLabel *Label7;                             // names the rates Combo1 offers
    QComboBox *Combo1;
    QLineEdit *tketerangan, *Text4;
    QLabel *lblangka;
    QLabel *Label6; // "Bill Details"
    platform::Grid *FlexGrid;
    QPushButton *Command1, *Command5, *Command6, *cmdhitulap, *cmdhitall, *command4, *Command3, *Command2;

    // Fields never shown.
    QLineEdit *Text3, *Text6, *txtGroupType, *Text12, *Text9, *Text10;
    QLineEdit *tkode, *Text14, *txttax, *txtservice, *txtnomor, *Text7, *Text13;
    QCheckBox *Check1; // "Reservasi": the lines are a reservation's
    QLabel *lblRes;    // "Y" when opened by the Add Reservation window

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The constructor's steps, in the order the controls are made.
    QGridLayout *buildHeader();
    void buildWorkFields();
    void buildChargeTo();
    PostingEntryPanel *buildEntry();
    QHBoxLayout *buildList();
    QHBoxLayout *buildButtons();
    void layOut(QGridLayout *header, PostingEntryPanel *entry, QHBoxLayout *legend, QLabel *note,
                QHBoxLayout *buttons);
    void wireEvents();
    // The opening set-up, and the stay a charge goes to.
    void wireHandoffs();

    void resetToLoadState();
    void apply(const handoffs::TagihanRutinSetup &setup);
    void applyHeadings();
    void chooseCode();
    void toggleMode();
    void echoAmount(const QString &text);
    void lineClicked(int row);
    void lineDoubleClicked(int row);
    void chargeTo();
    bool publishMode() const;
    // The rates the codes are offered for, held here: the button's caption
    // only shows it.
    bool m_publish = false;
    void amountEnter();
    void addCharge();
    void deleteCharge();
    void copyToGroup();
    void recalculateAll();
    void hideRecalculation();
    void deliverTotal();

    // Shows the daily total and keeps it.
    void showTotal(platform::Money total);

    DailyRateSubject m_subject; // whose lines the window shows
    ConfirmedSplit *m_split = nullptr; // what Enter split, the only figures Add stores
    EntryChoice m_choice;              // the code chosen and the amount shown for it
    platform::Money m_gross;           // the gross as typed at that Enter; Text14 shows it
    // The line clicked in the grid, as the grid holds it; Text7 shows its bill.
    std::optional<records::DailyCharge> m_chosenLine;
};

} // namespace cashier
