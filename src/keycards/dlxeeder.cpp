/*
 * Drives a key encoder service over a socket with text commands. The user connects, a button has a
 * command sent, and the answer comes back through replied. The radio buttons mark the kind of
 * command, and replied parses card data only in read mode. A log entry waits in m_pendingLog until
 * a success reply writes it; a failure reply, dropped or the next send discards it. Erase and day
 * use need a card number, which only a card read supplies.
 */
#include "keycards/dlxeeder.h"

#include "core/connection.h"
#include "core/loginstate.h"
#include "handoffs/dlxeeder.h"
#include "keycards/headings.h"
#include "keycards/xeedersettings.h"
#include "platform/controls.h"
#include "platform/database.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/windowregistry.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

namespace keycards {

const QString DLXeeder::Name = QStringLiteral("DLXeeder");

namespace {

const QString Disconnect = QStringLiteral("Disconnect");
const QString ConnectKanDahulu = QStringLiteral(" Connect kan dahulu... ");
const QString BacaKartuDahulu = QStringLiteral(" Pastikan Anda Baca kartunya dahulu... ");

} // namespace

DLXeeder::DLXeeder(QWidget *parent) : XeederSocketWindow(Name, QStringLiteral("Door Lock Xeeder"), parent)
{
    Label1 = heading(this, "Label1", QStringLiteral("Door Lock Xeeder"), 18);

    const QString none = QStringLiteral("-");
    m_status = Disconnect;
    // The dash held as card number is one character long, so cardGuard treats it as no card. The
    // handoff handler leaves kind D and type 04 as they are; a card read can replace them.
    m_card = Card{none, none, QStringLiteral("D"), QStringLiteral("04"), none, none, none};
    m_address = QStringLiteral("127.0.0.1");
    m_port = QStringLiteral("8000");
    Text1 = platform::readOnlyField(this, "Text1", m_status);
    Text2 = platform::readOnlyField(this, "Text2", m_card.number);
    Text3 = platform::readOnlyField(this, "Text3", m_card.room);
    Text4 = platform::readOnlyField(this, "Text4", m_card.kind);
    Text5 = platform::readOnlyField(this, "Text5", m_card.type);
    Text6 = platform::readOnlyField(this, "Text6", m_card.checkIn);
    Text7 = platform::readOnlyField(this, "Text7", m_card.checkOut);
    Text8 = platform::readOnlyField(this, "Text8", m_card.name);
    Text9 = platform::readOnlyField(this, "Text9", QStringLiteral("-"));
    Text10 = platform::readOnlyField(this, "Text10", m_address);
    Text11 = platform::readOnlyField(this, "Text11", m_port);
    Text12 = platform::readOnlyField(this, "Text12", QStringLiteral("-"));

    Command4 = platform::button(this, "Command4", QStringLiteral("Tulis Ke Kartu"));
    Command3 = platform::button(this, "Command3", QStringLiteral(" Baca Kartu"));
    Command1 = platform::button(this, "Command1", QStringLiteral("Day Use"));
    Command2 = platform::button(this, "Command2", QStringLiteral("Hapus"));
    Command5 = platform::button(this, "Command5", QStringLiteral("Keluar"));
    Command6 = platform::button(this, "Command6", QStringLiteral("Connect"));
    Command7 = platform::button(this, "Command7", QStringLiteral("Disconnect"));
    Command4->setEnabled(false);
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    Command7->setEnabled(false);

    Option1 = platform::named(new QRadioButton(this), "Option1");
    Option2 = platform::named(new QRadioButton(this), "Option2");
    Option3 = platform::named(new QRadioButton(this), "Option3");
    // Sibling radio buttons exclude each other, so checking one clears the other two and leaves a
    // single mode for replied to test.
    Option1->setChecked(true);

    auto *fields = new QGridLayout;
    addRows(fields, this,
            {{"Status", Text1},
             {"Nomor Kartu", Text2},
             {"Room No", Text3},
             {"Card Kind", Text4},
             {"Card Type", Text5},
             {"C/I Date", Text6},
             {"C/O ", Text7},
             {"Name", Text8}});
    fields->addWidget(Text9, 8, 1);
    // Uncaptioned rows: the lock's reply and the command sent to it.
    Text9->setAccessibleName(QStringLiteral("Reply"));
    Text12->setAccessibleName(QStringLiteral("Command"));
    addRows(fields, this, {{"IP Address", Text10}, {"Port", Text11}}, 9);
    fields->addWidget(Text12, 11, 1);

    auto *options = new QHBoxLayout;
    for (QRadioButton *o : {Option1, Option2, Option3})
        options->addWidget(o);
    options->addStretch();

    auto *cardButtons = new QHBoxLayout;
    for (QPushButton *b : {Command4, Command3, Command1, Command2, Command5})
        cardButtons->addWidget(b);
    auto *connectionButtons = new QHBoxLayout;
    connectionButtons->addWidget(Command6);
    connectionButtons->addWidget(Command7);
    connectionButtons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(fields);
    layout->addLayout(options);
    layout->addLayout(connectionButtons);
    layout->addLayout(cardButtons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Command4, &QPushButton::clicked, this, &DLXeeder::Command4_Click);
    connect(Command3, &QPushButton::clicked, this, &DLXeeder::Command3_Click);
    connect(Command1, &QPushButton::clicked, this, &DLXeeder::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &DLXeeder::Command2_Click);
    connect(Command5, &QPushButton::clicked, this, &QWidget::close);
    connect(Command6, &QPushButton::clicked, this, &DLXeeder::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &DLXeeder::Command7_Click);

    onHandoff<handoffs::DLXeederSetup>([this](const handoffs::DLXeederSetup &setup) {
        holdIfGiven(m_card.room, Text3, setup.Text3);
        holdIfGiven(m_card.checkIn, Text6, setup.Text6);
        holdIfGiven(m_card.checkOut, Text7, setup.Text7);
        holdIfGiven(m_card.name, Text8, setup.Text8);
        if (setup.enableCommand4)
            Command4->setEnabled(true);
        if (setup.enableCommand2)
            Command2->setEnabled(true);
    });
}

void DLXeeder::load()
{
    try {
        // If this throws, neither value has been replaced yet, so the constructor's address and
        // port stay in use together.
        const XeederService service = readXeederService(core::hotelDb());
        holdIfGiven(m_port, Text11, service.port);
        holdIfGiven(m_address, Text10, service.address);
    } catch (const platform::DbError &e) {
        platform::reportFailure(this, e, QString(), QString());
    }
}

// Resets the held card together with its boxes, because commands are built from m_card and not
// from what the boxes show. The emptied number makes cardGuard refuse until another card is read.
void DLXeeder::ClearCardFields()
{
    for (QLineEdit *b : {Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9})
        b->clear();
    m_card = Card{};
}

void DLXeeder::setStatus(const QString &status)
{
    hold(m_status, Text1, status);
}

bool DLXeeder::connectionGuard()
{
    if (m_status != Disconnect)
        return true;
    platform::notice(ConnectKanDahulu, QString(), this);
    return false;
}

bool DLXeeder::cardGuard()
{
    // Both placeholder states fail this test: the starting dash has length 1 and a cleared number
    // has length 0.
    if (m_card.number.size() >= 2)
        return true;
    platform::notice(BacaKartuDahulu, QString(), this);
    return false;
}

// There is one slot for a waiting log entry. It is emptied before sending, so a success reply is
// not credited to an older command, and filled only if sendCommand returned true, so a refused
// send leaves nothing to log.
bool DLXeeder::send(const QString &command, std::optional<core::ActivityEntry> logOnSuccess)
{
    m_pendingLog.reset();
    if (!sendCommand(command))
        return false;
    m_pendingLog = std::move(logOnSuccess);
    return true;
}

// Shared by write and day use. Option1 keeps replied from parsing the answer as card data. The
// name passes through safeName for the command only; m_card keeps it as given. An incomplete card
// is refused before send, so a log entry already waiting is untouched.
void DLXeeder::issueCard(const QString &checkOut, core::activity::KeyAction action)
{
    Option1->setChecked(true);
    const xeeder::CardData card{m_card.room, m_card.type, m_card.checkIn, checkOut, xeeder::safeName(m_card.name)};
    if (!xeeder::isCompleteCard(card)) {
        platform::notice(Incomplete, QString(), this);
        return;
    }
    const QString command = xeeder::issueCommand(card);
    Text12->setText(command);
    // The remark shows the card as held now; for a day use its check-out,
    // not the day-use time.
    send(command, core::activity::keyCard(action, m_card.number, m_card.room, m_card.checkIn, m_card.checkOut));
}

void DLXeeder::Command4_Click()
{
    if (!connectionGuard())
        return;
    issueCard(m_card.checkOut, core::activity::KeyAction::Write);
}

// Option2 has to be set before the reply arrives, because replied fills the card only in that
// mode. A read passes no log entry. Writing is then disabled, whether or not the send succeeded,
// until a handoff enables it.
void DLXeeder::Command3_Click()
{
    if (!connectionGuard())
        return;
    Option2->setChecked(true);
    Text9->clear();
    send(xeeder::ReadCommand, std::nullopt);
    Command4->setEnabled(false);
}

// The log entry is built with the card number before ClearCardFields empties the held card.
// Option3 keeps the success reply from being parsed as a card. Erase stays disabled until a
// handoff enables it.
void DLXeeder::Command2_Click()
{
    if (!connectionGuard() || !cardGuard())
        return;
    const QString card = m_card.number;
    Option3->setChecked(true);
    Command2->setEnabled(false);
    send(xeeder::EraseCommand, core::activity::keyCardErased(card));
    ClearCardFields();
    platform::notice(QStringLiteral(" Proses Hapus..., Tunggu bunyi Beep..."), QString(), this);
}

// The setting is read before the guards, so a database error ends the click first. With a day-use
// time of 1800, a 12-character check-out ending in 1200 is sent ending in 1800, while m_card keeps
// 1200.
void DLXeeder::Command1_Click()
{
    std::optional<QString> dayUse;
    try {
        dayUse = readDayUseTime(core::hotelDb());
    } catch (const platform::DbError &e) {
        platform::reportFailure(this, e, QString(), QString());
        return;
    }
    if (!connectionGuard() || !cardGuard())
        return;
    // Without the setting the check-out is incomplete and the card refused.
    issueCard(m_card.checkOut.left(8) + dayUse.value_or(QString()), core::activity::KeyAction::DayUse);
}

void DLXeeder::Command6_Click()
{
    if (!connectTo(m_address, m_port, QStringLiteral("Xeeder")))
        return;
    Command7->setEnabled(true);
    Command6->setEnabled(false);
    setStatus(QStringLiteral("Connect"));
}

void DLXeeder::Command7_Click()
{
    closeSocket();
    close();
}

void DLXeeder::connected()
{
    setStatus(QStringLiteral("Connect..."));
}

void DLXeeder::closed()
{
    setStatus(QStringLiteral(" Disconnect..."));
}

void DLXeeder::failed()
{
    // Command6_Click disabled this button, so a failed attempt has to give it back for the user to
    // retry.
    Command6->setEnabled(true);
}

void DLXeeder::dropped()
{
    // Clearing the entry keeps a later success reply from logging a command that was dropped.
    m_pendingLog.reset();
}

void DLXeeder::replied(const QString &reply)
{
    Text9->setText(reply);
    Text9->setCursorPosition(int(reply.size()));
    if (xeeder::replyStatus(reply) != xeeder::ReplyStatus::Success) {
        m_pendingLog.reset();
        ClearCardFields();
        return;
    }
    setStatus(QStringLiteral("Sucsess.. "));
    // std::exchange empties the slot before the database is touched, so a second success reply
    // cannot log the same action again, even when this append throws.
    if (const std::optional<core::ActivityEntry> confirmed = std::exchange(m_pendingLog, std::nullopt)) {
        try {
            core::AppendActivityLog(core::hotelDb(), core::LoginState::instance().actor(), *confirmed);
        } catch (const platform::DbError &e) {
            platform::reportFailure(this, e, QString(), QString());
        }
    }
    if (!Option2->isChecked())
        return;
    // This is the one place where the held card takes its number from a real card, which is what
    // lets cardGuard pass for erase and day use.
    const xeeder::CardRead card = xeeder::parseCard(reply);
    holdIfGiven(m_card.number, Text2, card.card);
    holdIfGiven(m_card.room, Text3, card.room);
    holdIfGiven(m_card.kind, Text4, card.kind);
    holdIfGiven(m_card.type, Text5, card.type);
    holdIfGiven(m_card.checkIn, Text6, card.checkIn);
    holdIfGiven(m_card.checkOut, Text7, card.checkOut);
    holdIfGiven(m_card.name, Text8, card.name);
}

} // namespace keycards
