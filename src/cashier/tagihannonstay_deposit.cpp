// The dummy folio's advance deposit: "Adv Deposit" opens the deposit list
// for this folio; closing the window, or the end of the program, with a
// deposit applied and not yet posted sets that deposit back to unapplied.
#include "cashier/tagihannonstay.h"

#include "cashier/adeposit.h"
#include "cashier/depositapply.h"
#include "cashier/dummyfolio.h"
#include "core/connection.h"
#include "handoffs/adeposit.h"
#include "core/loginstate.h"
#include "platform/dates.h"
#include "platform/programendsteps.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/windowregistry.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace cashier {

namespace {

const QString NoDeposit = QStringLiteral("-");
const QString AlreadyAppliedText =
    QStringLiteral(" Sudah pernah Applied Advance deposit, silahkan close dahulu atau pending... ");
const QString UndoneText = QStringLiteral(" Undo Aplly Advance Deposit ... ");

} // namespace

// Three paths meet here: the button opens the deposit list, the handoff brings its answer to
// depositApplied, and the program end runs the same undo as closeEvent. Whichever undo comes
// second finds m_deposit empty and returns.
void tagihannonstay::wireAdvanceDeposit()
{
    connect(Command6, &QPushButton::clicked, this, &tagihannonstay::advanceDeposit);
    onHandoff<handoffs::aDepositApplied>(
        [this](const handoffs::aDepositApplied &a) { depositApplied(a.folio, a.deposit); });
    platform::atProgramEnd(this, [this] { undoAppliedDeposit(); });
}

void tagihannonstay::advanceDeposit()
{
    if (!m_deposit.isEmpty()) {
        platform::notice(AlreadyAppliedText, QString(), this);
        return;
    }
    platform::guarded(this, [this] {
        auto *list = platform::windows().get<aDeposit>(aDeposit::Name);
        if (!list)
            return;
        list->openForDummyFolio({m_folio.trimmed(), platform::Clock::time()});
        platform::windows().show(aDeposit::Name);
    });
}

bool tagihannonstay::takesDeposit(const QString &folio) const
{
    return m_folio.trimmed() == folio.trimmed() && m_deposit.isEmpty();
}

// Brings the window in line with a deposit already applied: the stored balance is read again, the
// grid reloaded, and Add switched off while Command8 and Command5 come on.
void tagihannonstay::depositApplied(const QString &folio, const QString &deposit)
{
    if (m_folio.trimmed() != folio.trimmed())
        return;
    // Kept before the balance is read, so a failing read still leaves the number for
    // undoAppliedDeposit to work with.
    m_deposit = deposit;
    Text11->setText(deposit);
    Command1->setEnabled(false);
    platform::guarded(this, [&] { showBalance(dummyFolioBalance(core::hotelDb(), folio)); });
    isi_data();
    clear();
    Label16->hide();
    Command8->setEnabled(true);
    Command5->setEnabled(true);
}

void tagihannonstay::undoAppliedDeposit()
{
    const QString nomor = m_deposit;
    if (nomor.isEmpty())
        return;
    bool undone = false;
    const core::Actor actor = core::LoginState::instance().actor();
    // On failure m_deposit and Text11 stay as they are, so a later close or the program end tries
    // the undo again.
    if (!platform::guarded(this, [&] { undone = unapplyDummyFolioDeposit(core::hotelDb(), actor, nomor); }))
        return;
    m_deposit.clear();
    Text11->setText(NoDeposit);
    // A call that ran but undid nothing still clears the deposit from the window; it just passes
    // without the notice.
    if (undone)
        platform::notice(UndoneText, QString(), this);
}

void tagihannonstay::closeEvent(QCloseEvent *event)
{
    undoAppliedDeposit();
    QWidget::closeEvent(event);
}

} // namespace cashier
