/*
 * Runs the check-out of one guest stay, with the printouts and key card windows that go with it.
 * The setup handed to the window names a stay; apply reads it from the hotel database into m_stay,
 * and the boxes, the check-out request, the printouts and the key card handoffs are filled from
 * that copy. load supplies the date the request carries and picks the key card button. The buttons
 * carry the order of work: Command2 opens up when the balance allows it, and a completed check-out
 * shuts it and enables Command41 for the card print.
 */
#include "cashier/lunas.h"

#include "cashier/cashierhandoffs.h"
#include "cashier/checkout.h"
#include "cashier/daftartamu.h"
#include "cashier/guestcard.h"
#include "cashier/invoices.h"
#include "cashier/keycardbuttons.h"
#include "cashier/postingentry.h"
#include "core/connection.h"
#include "core/loginstate.h"
#include "core/settings.h"
#include "handoffs/dldlock.h"
#include "handoffs/dleguard.h"
#include "handoffs/dlguardy8.h"
#include "handoffs/dlonindo.h"
#include "handoffs/dlxeeder.h"
#include "handoffs/lunas.h"
#include "handoffs/windows.h"
#include "platform/controls.h"
#include "platform/dates.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/windowregistry.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace cashier {

const QString lunas::Name = QStringLiteral("lunas");

using platform::button;
using platform::field;

namespace {

// A reference rather than a copy: DaftarTamu::Name is a static defined outside this file and may
// not be constructed yet when this one is initialised, so copying its text here could read an
// unbuilt string.
const QString &CashierList = DaftarTamu::Name;

// An invalid date gives an empty text, so a stay without a departure date, or the blank stay left
// by a failed read, shows an empty box.
QString dateText(const QDate &date)
{
    return date.isValid() ? platform::shortDateText(date) : QString();
}

} // namespace

// The order of the steps matters. stayForm places boxes that buildStayBoxes must have created, and
// connectControls needs both the buttons of buttonRow and the print frame's Command10 and
// Command11, which nothing but the bind call provides here.
lunas::lunas(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Check Out"));

    buildStayBoxes();

    Label6 = platform::label(this, QString(), "Label6");
    Label7 = platform::label(this, QString(), "Label7");
    Label11 = platform::label(this, QString(), "Label11");
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    QFormLayout *fields = stayForm();
    auto *clock = new QHBoxLayout;
    clock->addWidget(Label6);
    clock->addWidget(Label7);
    clock->addWidget(Label11);
    clock->addStretch();

    QHBoxLayout *buttons = buttonRow();

    Frame7 = new StartLineFrame(this, QStringLiteral("Cetak mulai baris ke  :"));
    Frame7->bind(TBaris, Command11, Command10);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(clock);
    layout->addWidget(Frame7);
    layout->addLayout(buttons);
    // The carried boxes join the layout as well, but a hidden widget takes up no room in it.
    for (QWidget *hidden : {static_cast<QWidget *>(Text1), static_cast<QWidget *>(Text6),
                            static_cast<QWidget *>(txtRate)})
        layout->addWidget(hidden);

    connectControls();
}

// The stay's boxes: those shown, and the stay number, folio number and
// daily rate carried unseen.
void lunas::buildStayBoxes()
{
    Text1 = field(this, "Text1", QString());
    Text2 = field(this, "Text2", QString());
    Text3 = field(this, "Text3", QString());
    Text4 = field(this, "Text4", QString());
    Text7 = field(this, "Text7", QString());
    Text6 = field(this, "Text6", QString());
    Text5 = field(this, "Text5", QStringLiteral("0.00"));
    txtRate = field(this, "txtRate", QString());
    txtfeed = field(this, "txtfeed");
    // txtfeed is left out because the clerk types the feedback there and CheckOutGuest reads it.
    for (QLineEdit *shown : {Text2, Text3, Text4, Text7, Text5})
        shown->setReadOnly(true);
    // Stay number, folio number and daily rate are carried, not shown.
    for (QLineEdit *hidden : {Text1, Text6, txtRate})
        hidden->hide();
}

QFormLayout *lunas::stayForm()
{
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Room"), Text2);
    fields->addRow(QStringLiteral("Name"), Text3);
    fields->addRow(QStringLiteral("Check In"), Text4);
    fields->addRow(QStringLiteral("Check Out"), Text7);
    fields->addRow(QStringLiteral("Balance"), Text5);
    fields->addRow(QStringLiteral("Guest Feedback"), txtfeed);
    return fields;
}

// Check out, the prints, the key card buttons and Exit.
QHBoxLayout *lunas::buttonRow()
{
    Command2 = button(this, "Command2", QStringLiteral("Check Out"));
    Command3 = button(this, "Command3", QStringLiteral("Exit"));
    Command41 = button(this, "Command41", QStringLiteral("Cetak"));
    cmdPrintSimple = button(this, "cmdPrintSimple", QStringLiteral("Simple Invoice"));
    Command8 = button(this, "Command8", QStringLiteral("Detail Invoice"));
    // Both start disabled: apply decides on Command2 once a stay has been read, and Command41
    // waits for a completed check-out.
    Command2->setEnabled(false);
    Command41->setEnabled(false);
    // The printouts are wired by the print routines; until then they stay off.
    Command8->hide();

    // The five "Key Card" buttons share one place; the load shows one.
    Command5 = button(this, "Command5", QStringLiteral("Key Card"));
    Command6 = button(this, "Command6", QStringLiteral("Key Card"));
    Command7 = button(this, "Command7", QStringLiteral("Key Card"));
    EguardCmd = button(this, "EguardCmd", QStringLiteral("Key Card"));
    EGuardY8Cmd = button(this, "EGuardY8Cmd", QStringLiteral("Key Card"));
    auto *keyCards = new QHBoxLayout;
    keyCards->setContentsMargins(0, 0, 0, 0);
    for (QPushButton *b : {Command5, Command6, Command7, EguardCmd, EGuardY8Cmd}) {
        keyCards->addWidget(b);
        b->hide();
    }
    // One disabled button holds the place until setUpKeyCardButtons has run. If reading the
    // settings fails there, this is what the clerk keeps seeing.
    EguardCmd->show();
    EguardCmd->setEnabled(false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command2);
    buttons->addWidget(Command41);
    buttons->addWidget(Command8);
    buttons->addWidget(cmdPrintSimple);
    buttons->addLayout(keyCards);
    buttons->addStretch();
    buttons->addWidget(Command3);
    return buttons;
}

void lunas::connectControls()
{
    connect(Timer1, &QTimer::timeout, this,
            [this] { Label7->setText(platform::longTimeText(platform::Clock::time())); });
    connect(Command2, &QPushButton::clicked, this, &lunas::CheckOutGuest);
    connect(Command3, &QPushButton::clicked, this, &QWidget::close);
    connect(Command41, &QPushButton::clicked, this, &lunas::openPrintFrame);
    connect(Command10, &QPushButton::clicked, this, &lunas::closePrintFrame);
    connect(Command11, &QPushButton::clicked, this, &lunas::printOnCard);
    // clicked passes its checked flag on as the argument simple. The button is not checkable, so
    // the flag is false and the detail invoice is printed; making it checkable would switch the
    // printout. The simple invoice needs the lambda below to pass true.
    connect(Command8, &QPushButton::clicked, this, &lunas::printDetailInvoice);
    connect(cmdPrintSimple, &QPushButton::clicked, this, [this] { printDetailInvoice(true); });
    connect(Command5, &QPushButton::clicked, this, &lunas::openXeeder);
    connect(Command6, &QPushButton::clicked, this, &lunas::openOnindo);
    connect(Command7, &QPushButton::clicked, this, &lunas::openDLock);
    connect(EguardCmd, &QPushButton::clicked, this, &lunas::openEguard);
    connect(EGuardY8Cmd, &QPushButton::clicked, this, &lunas::openGuardY8);

    // Each setup handed to this window goes through apply, which replaces the stay held so far.
    onHandoff<handoffs::lunasSetup>([this](const handoffs::lunasSetup &s) { apply(s); });
}

void lunas::load()
{
    // Kept as a member because CheckOutGuest sends this date, the one Label6 shows, and does not
    // take a new one for it when the window has stayed open past midnight.
    m_loadDate = platform::Clock::today();
    Label6->setText(platform::shortDateText(m_loadDate));
    Label7->setText(platform::longTimeText(platform::Clock::time()));
    Timer1->start();
    platform::guarded(this, [this] { setUpKeyCardButtons(); });
}

void lunas::apply(const handoffs::lunasSetup &s)
{
    // After a failed read the stay is emptied, so the boxes go blank and the stay number test
    // below keeps Command2 disabled. Otherwise a stay from an earlier setup could still be checked
    // out.
    if (!platform::guardedRead(this, [&] { m_stay = readCheckOutStay(core::hotelDb(), s.stay); }))
        m_stay = records::Stay{};
    showStay();
    Command8->setVisible(s.showDetailInvoice);
    // Needs both a stay that was found and a balance that checkOutAllowed accepts. It tests the
    // same shownBalance figure that Text5 displays, so the button and the box cannot disagree.
    Command2->setEnabled(!m_stay.notamu.isEmpty() && checkOutAllowed(shownBalance(m_stay)));
}

void lunas::showStay()
{
    Text1->setText(m_stay.notamu);
    Text2->setText(m_stay.nokamar);
    Text3->setText(m_stay.nama);
    Text4->setText(dateText(m_stay.tanggal_CI));
    Text5->setText(shownBalance(m_stay).standard());
    Text6->setText(m_stay.notagihan);
    Text7->setText(dateText(m_stay.Tanggal_CO));
    txtRate->setText(m_stay.harian.standard());
}

// A setting that is not on file reads as an empty text, the same as one stored empty, so callers
// need no separate case for it.
QString lunas::setting(const QString &code) const
{
    const std::optional<core::SettingRow> row = core::readSetting(core::hotelDb(), code);
    return row ? row->nilai2.toString() : QString();
}

void lunas::setUpKeyCardButtons()
{
    // The choice rests on three things: whether the login uses key cards, the two lock settings,
    // and which windows are registered. The lambda lets the rule ask about windows without
    // depending on the registry itself.
    const KeyCardButtonState state =
        keyCardButtonState(core::LoginState::instance().keyCardsInUse(), setting(QStringLiteral("key")),
                           setting(QStringLiteral("eguardy8")).trimmed(),
                           [](const QString &name) { return platform::windows().isRegistered(name); });
    const std::pair<KeyCardFamily, QPushButton *> buttons[] = {{KeyCardFamily::Xeeder, Command5},
                                                               {KeyCardFamily::Onindo, Command6},
                                                               {KeyCardFamily::Dlock, Command7},
                                                               {KeyCardFamily::EGuard, EguardCmd},
                                                               {KeyCardFamily::EGuardY8, EGuardY8Cmd}};
    // The buttons share one place, so at most the one whose family matches is visible. A state
    // that names none of the five families hides them all.
    for (const auto &[family, b] : buttons) {
        b->setVisible(family == state.shown);
        b->setEnabled(family == state.shown && state.enabled);
    }
}

void lunas::CheckOutGuest()
{
    // The right is tested at the click, before any question is asked; the button itself is enabled
    // by stay and balance alone.
    if (!core::LoginState::instance().mayCheckOut()) {
        platform::notice(platform::texts::NoRight, platform::texts::Pesan, this);
        return;
    }
    Label7->setText(platform::longTimeText(platform::Clock::time()));
    if (!platform::question(QStringLiteral("Check Out kamar") + m_stay.nokamar + QStringLiteral("?"),
                            platform::texts::Konfirmasi, this))
        return;
    // Taken once the clerk has confirmed and kept in a member, because printOnCard prints it
    // later, when the clock has moved on.
    m_checkOutTime = platform::Clock::time();
    Label11->setText(platform::longTimeText(m_checkOutTime));

    platform::guarded(
        this,
        [this] {
            const QSqlDatabase db = core::hotelDb();
            const QDate today = platform::Clock::today();
            const std::optional<QDate> departure = bookedDeparture(db, m_stay.notagihan);
            // Asks again only when a valid booked departure lies after today: booked for the 12th
            // and leaving on the 10th asks, booked for the 10th or earlier does not. A folio
            // without a departure date goes straight on. Answering no leaves before anything is
            // written.
            if (departure && departure->isValid() && *departure > today &&
                !platform::question(QStringLiteral("Proses Early Check Out ? "), platform::texts::Konfirmasi, this))
                return;
            const CheckOut request{m_stay.notagihan, m_stay.nokamar, m_loadDate, platform::Clock::time(),
                                   txtfeed->text(), today};
            // Any outcome but Done ends here with Command2 still enabled, so the clerk can try
            // again, and with Command41 still disabled.
            if (checkOutGuest(db, core::LoginState::instance().actor(), request) != CheckOutOutcome::Done) {
                platform::critical(platform::texts::ProcessFailed, platform::texts::Pesan, this);
                return;
            }
            // Reached only after a completed check-out. Disabling the button keeps a second click
            // from closing the same stay twice.
            Command2->setEnabled(false);
            Command41->setEnabled(true);
            // The focus has to follow the enabling, since Qt gives no focus to a disabled widget.
            Command41->setFocus();
            platform::windows().reload(CashierList);
        },
        platform::texts::ProcessFailed);
}

void lunas::openPrintFrame()
{
    // "Cetak" stays disabled while the frame is open; closePrintFrame, reached by "Cancel" or
    // after a successful print, enables it again.
    Command41->setEnabled(false);
    Frame7->open();
}

void lunas::closePrintFrame()
{
    Command41->setEnabled(true);
    Frame7->hide();
    Command41->setFocus();
}

void lunas::printOnCard()
{
    platform::guarded(
        this,
        [this] {
            const core::LoginState &state = core::LoginState::instance();
            const CardClosing closing{platform::longTimeText(m_checkOutTime), state.userName(), state.guestSignatureColumn()};
            const CardPrint run = PrintCheckOutCard(core::hotelDb(), m_stay.notagihan, TBaris->text(), closing, this);
            // On any outcome but Printed the frame stays open and "OK" stays enabled, so the clerk
            // can correct the start row and print again.
            if (run.outcome != CardPrint::Printed) {
                platform::notice(run.message, platform::texts::Pesan, this);
                return;
            }
            closePrintFrame();
            Command11->setEnabled(false);
        },
        platform::texts::ProcessFailed);
}

// Serves both invoices from the same input and differs only in the print routine called at the
// end. The values come from m_stay, apart from the start row, which is read from the print frame's
// box even if that frame was never opened.
void lunas::printDetailInvoice(bool simple)
{
    platform::guarded(
        this,
        [this, simple] {
            const core::LoginState &state = core::LoginState::instance();
            InvoiceInput in;
            in.folio = m_stay.notagihan;
            in.room = m_stay.nokamar;
            in.stay = m_stay.notamu;
            in.guest = m_stay.nama;
            in.checkIn = dateText(m_stay.tanggal_CI);
            in.checkOut = dateText(m_stay.Tanggal_CO);
            in.dailyRate = m_stay.harian;
            in.startRow = TBaris->text();
            in.userName = state.userName();
            in.guestSignature = state.guestSignatureColumn();
            const CardPrint run = simple ? PrintSimpleInvoice(core::hotelDb(), in, this)
                                         : PrintDetailInvoice(core::hotelDb(), in, this);
            // Only Refused and Failed bring up a message; other outcomes end quietly, whereas
            // printOnCard reports everything but Printed.
            if (run.outcome == CardPrint::Refused || run.outcome == CardPrint::Failed)
                platform::notice(run.message, platform::texts::Pesan, this);
        },
        platform::texts::ProcessFailed);
}

void lunas::openXeeder()
{
    // The key card window is told only whether the balance shown is exactly zero, not the amount.
    platform::windows().show(handoffs::windows::DLXeeder, handoffs::checkOutXeeder(shownBalance(m_stay).isZero()));
}

void lunas::openOnindo()
{
    platform::windows().show(handoffs::windows::DlOnindo, handoffs::checkOutOnindo(shownBalance(m_stay).isZero()));
}

void lunas::openDLock()
{
    platform::windows().show(handoffs::windows::DLDLock, handoffs::checkOutDLock(m_stay.nokamar));
}

void lunas::openEguard()
{
    // The settings are read from the database at the click, so a failure there is reported by
    // guarded and the key card window does not open.
    platform::guarded(this, [this] {
        const handoffs::DlEguardSetup value =
            handoffs::eguardGuest(m_stay.tanggal_CI, m_stay.Tanggal_CO, setting(QStringLiteral("cot")),
                                  m_stay.nama, m_stay.nokamar, setting(QStringLiteral("eguardbloc")));
        platform::windows().show(handoffs::windows::DlEguard, value);
    });
}

void lunas::openGuardY8()
{
    platform::guarded(this, [this] {
        const handoffs::DlGuardY8Setup value =
            handoffs::checkOutGuardY8(m_stay.tanggal_CI, m_stay.Tanggal_CO, m_stay.nama, m_stay.nokamar,
                                      setting(QStringLiteral("eguardy8")).trimmed());
        platform::windows().show(handoffs::windows::DlGuardY8, value);
    });
}

} // namespace cashier
