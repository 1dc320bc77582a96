#pragma once

#include "cashier/depositapply.h"
#include "platform/listwindow.h"
#include "platform/widgetsfwd.h"

#include <functional>
#include <optional>

namespace cashier {

// "Advance Deposit": the deposits not yet applied, with their total and the
// details of the chosen one. The main menu and the dashboard open it
// (handoffs::aDepositSetup) to add and change deposits; the Guest Folio
// opens it for "Pilih" and the dummy folio for "Submit", which apply the
// chosen deposit to that folio. One selection serves every button: each
// refill chooses the first deposit, a click or the arrow keys another.
class aDeposit : public platform::ListWindow {
    Q_OBJECT
public:
    static const QString Name;

    explicit aDeposit(QWidget *parent = nullptr);

    void load() override;
    // Refills the list, the total, the colours and the first deposit's details.
    void isi_data() override;

    // The Guest Folio's "Advance Deposit": applies to that folio with Pilih.
    void openForGuestFolio(const GuestFolioTarget &target);
    // The dummy folio's "Adv Deposit": applies to that folio with Submit.
    void openForDummyFolio(const DummyFolioTarget &target);

    platform::Grid *FlexGrid;
    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6;
    QLabel *Label1;
    QPushButton *Command7, *Command1, *Command4, *Command3, *Command10;

protected:
    platform::Rows listRows() override;
    void selectionTaken(int row) override;

private:
    void setDepositGridLayout();
    void setDepositGridHeadings();
    bool rightGranted(bool granted);
    // The chosen deposit when it may be applied and the user agrees to
    // apply it to `folio`; else nullopt, having said why.
    std::optional<QString> confirmedDeposit(const QString &folio);
    void addDeposit();
    void editDeposit();
    void applyToGuestFolio();
    void applyToDummyFolio();
    void applyFailed();
    // Runs `apply`; when the deposit went onto the folio, hands the folio
    // window the news, says so and closes; else says it failed.
    void applyAndHandOver(const QString &window, const QString &folio, const QString &nomor,
                          const std::function<DepositApplied()> &apply);

    std::optional<GuestFolioTarget> m_guest;
    std::optional<DummyFolioTarget> m_dummy;
};

} // namespace cashier
