/*
 * Runs the dialog that prints one cashier's room bills or cash report. showCashierDialog() picks
 * the report, shows the window and then fills the list; choosing an id looks up the name, and the
 * print takes both. The opening balance moves between two states: m_opening holds a value, or an
 * edit has emptied it and takeOpeningBalance() must read the box again. Code that writes the box
 * itself raises m_showing, so its own text does not count as an edit.
 */
#include "reports/flaporan.h"

#include "core/connection.h"
#include "platform/controls.h"
#include "platform/entrykeys.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/money.h"
#include "platform/texts.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "reports/dialogcontrols.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace reports {

const QString Flaporan::Name = QStringLiteral("Flaporan");

namespace {

const QString NoData = QStringLiteral("Belum ada data !");

} // namespace

Flaporan::Flaporan(QWidget *parent) : QWidget(parent)
{
    setUpDialog(this, Name, QStringLiteral("Pilih"), 4800, 2700);

    Label1 = platform::titleBand(this, "Label1", QStringLiteral("Pilih User"));
    platform::setGeometryTwips(Label1, 0, 0, 4800, 420);
    Label2 = platform::label(this, QStringLiteral("User "), "Label2");
    platform::setGeometryTwips(Label2, 240, 600, 1300, 300);
    Combo1 = platform::dropDown(this, "Combo1", {});
    platform::setGeometryTwips(Combo1, 1560, 570, 1200, 330);
    Text1 = platform::field(this, "Text1", QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setAccessibleName(QStringLiteral("User Name")); // the chosen user's name, under the list
    platform::setGeometryTwips(Text1, 1560, 960, 3000, 330);

    lblSaldo = platform::label(this, QStringLiteral("Saldo Awal Kas"), "lblSaldo");
    platform::setGeometryTwips(lblSaldo, 180, 1410, 1375, 300);
    txtsaldoKas = platform::field(this, "txtsaldoKas", QStringLiteral("0"));
    txtsaldoKas->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    platform::setGeometryTwips(txtsaldoKas, 1560, 1380, 1800, 330);
    // The panel covers the opening balance, which only the cash report uses.
    Frame2 = platform::named(new QFrame(this), "Frame2");
    Frame2->setFrameShape(QFrame::NoFrame);
    Frame2->setAutoFillBackground(true);
    platform::setGeometryTwips(Frame2, 0, 1320, 4800, 480);
    // The panel spans 1320 to 1800 twips from the top and the box 1380 to 1710, so the panel hides
    // it as long as it lies above it in the stacking order.
    Frame2->raise();

    Command1 = platform::button(this, "Command1", QStringLiteral("Tampilkan"));
    Command3 = platform::button(this, "Command3", QStringLiteral("Tampilkan"));
    Command2 = platform::button(this, "Command2", QStringLiteral("Keluar"));
    // Both buttons share one spot and stay hidden until offer() shows the one for the report.
    for (QPushButton *b : {Command1, Command3}) {
        b->setToolTip(ShowTip);
        platform::setGeometryTwips(b, 1560, 1980, 1400, 420);
        b->hide();
    }
    platform::setGeometryTwips(Command2, 3120, 1980, 1400, 420);

    platform::EntryKeys::of(this).selectOnFocus({txtsaldoKas}).acceptDigits({txtsaldoKas}, QStringLiteral("-."));

    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { chooseCashier(); });
    connect(txtsaldoKas, &QLineEdit::returnPressed, this, &Flaporan::enterOpeningBalance);
    // textChanged also fires for setText(), so without the flag showOpeningBalance() would discard
    // the value it is showing.
    connect(txtsaldoKas, &QLineEdit::textChanged, this, [this] {
        if (!m_showing)
            m_opening.reset();
    });
    connect(Command1, &QPushButton::clicked, this, &Flaporan::showRoomBills);
    connect(Command3, &QPushButton::clicked, this, &Flaporan::showCash);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void Flaporan::load()
{
    platform::centreOnScreen(this);
}

void Flaporan::offer(CashierLines report)
{
    const bool cash = report == CashierLines::Cash;
    Command1->setVisible(!cash);
    Command3->setVisible(cash);
    Frame2->setVisible(!cash);
}

void Flaporan::setCashiers(const QStringList &ids)
{
    {
        // Unblocked, clearing and refilling would run chooseCashier() through the signal as well,
        // with a database read for it; the call below does it once.
        const QSignalBlocker block(Combo1);
        Combo1->clear();
        Combo1->addItems(ids);
    }
    if (!ids.isEmpty())
        chooseCashier();
}

void Flaporan::chooseCashier()
{
    if (Combo1->currentIndex() < 0)
        return;
    platform::guarded(this, [&] {
        // No user with the id: no name, so no other cashier's name prints.
        m_cashierName = cashierName(core::hotelDb(), Combo1->currentText()).value_or(QString());
        Text1->setText(m_cashierName);
    });
}

bool Flaporan::takeOpeningBalance()
{
    // A value already taken is used again, so the formatted text is not parsed. A new dialog
    // starts with Money() beside a box reading 0, so printing without typing passes here.
    if (m_opening)
        return true;
    if (platform::refuseAmountAboveCeiling(txtsaldoKas, this))
        return false;
    // An unreadable text leaves m_opening empty, so the next Enter or print tries the box again.
    m_opening = platform::Money::parse(txtsaldoKas->text());
    if (!m_opening) {
        platform::notice(platform::texts::AmountRequired, platform::texts::Pesan, this);
        txtsaldoKas->setFocus();
        return false;
    }
    return true;
}

void Flaporan::showOpeningBalance()
{
    // Callers must have a value in m_opening, which is dereferenced here; the flag keeps it alive
    // through setText().
    m_showing = true;
    txtsaldoKas->setText(cashBalanceText(*m_opening));
    m_showing = false;
}

void Flaporan::enterOpeningBalance()
{
    if (takeOpeningBalance())
        showOpeningBalance();
}

void Flaporan::showRoomBills()
{
    PrintCashierRoomBillReport(this, Combo1->currentText(), m_cashierName);
}

void Flaporan::showCash()
{
    if (!takeOpeningBalance())
        return;
    showOpeningBalance();
    PrintCashierCashReport(this, Combo1->currentText(), m_cashierName, *m_opening);
}

void showCashierDialog(QWidget *catalogue, CashierLines report)
{
    auto *dialog = platform::windows().get<Flaporan>(Flaporan::Name);
    if (!dialog)
        return;
    // The button is chosen before the window shows; the list is read after, so a notice has the
    // open dialog as its parent.
    dialog->offer(report);
    platform::windows().show(Flaporan::Name);
    platform::guarded(catalogue, [&] {
        const QStringList ids = unauditedCashiers(core::hotelDb(), report);
        dialog->setCashiers(ids);
        if (ids.isEmpty())
            platform::notice(NoData, platform::texts::Pesan, dialog);
    });
}

} // namespace reports
