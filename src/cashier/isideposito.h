#pragma once

#include "platform/form.h"
#include "platform/widgetsfwd.h"
#include "records/deposits.h"

#include <QDate>
#include <QString>
#include <QWidget>

#include <optional>

namespace handoffs {
struct isiDepositoSetup;
}

namespace cashier {

enum class DepositOutcome;

// "Add Deposit": takes, changes and deletes an advance deposit, for a
// reservation or without one ("NoRsv"), and prints its receipt. Openers
// hand it handoffs::isiDepositoSetup; every opening starts from the load
// state. The AV number shown before a save is a preview; the save takes
// the real one.
class isiDeposito : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;

    explicit isiDeposito(QWidget *parent = nullptr);

    void load() override;

    // The deposit as the fields hold it (the amount as typed, read as a number).
    records::Deposit record() const;
    // Shows a deposit in the fields, amount and words included.
    void setRecord(const records::Deposit &deposit);

    QLabel *Label1; // title
    QLineEdit *txtNomor, *Text6, *Text12, *Text8, *Text9, *Text10, *Text11, *Text1, *Text2;
    QLineEdit *Text3, *Text7, *Text4, *Text5;
    QDateEdit *DTPicker1, *DTPicker2;
    QLabel *lblangka, *Label11, *Label17, *Label18;
    QPushButton *Command1, *Command6, *Command7, *Command5, *Command2, *Command4, *Command3;
    QTimer *Timer1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The constructor's steps after the controls are made.
    void layOut();
    void setEntryOrder();
    void wireEvents();

    void resetToLoadState();
    // The booking's terms and its amount, in figures and in words.
    void showTerms(const records::Deposit &deposit);
    void apply(const handoffs::isiDepositoSetup &setup);
    void openReservation(const QString &norsv);
    void setNewMode(bool isNew);
    void amountEnter();
    void save();
    void update();
    // Says the refusal of a save or an update; false for Done.
    bool refused(DepositOutcome outcome);
    void remove();
    void print();
    void reloadLists(bool reservations);

    QDate m_tanggal;
    QDate m_ci;
    QDate m_co;
    // The deposit's number and its reservation's ("-" none chosen yet,
    // records::NoReservation for a non-guest); txtNomor and Text12 show them.
    QString m_nomor;
    QString m_norsv;
    // The stored deposit the window shows, as it read it; Update and Delete
    // act on it and are refused when another desk changed it meanwhile.
    // Empty for a new deposit.
    std::optional<records::Deposit> m_loaded;
};

} // namespace cashier
