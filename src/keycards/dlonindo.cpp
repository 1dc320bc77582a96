/*
 * Drives an Onity key encoder from a window. Each encoder button asks lockFor for one library
 * function, calls it and passes the result code to showResult; 0 means success, and for calls that
 * change a card it leads on to logCard. A handoff or a card read fills m_card, and the boxes
 * mirror it. Erase and check-out need a card number, so a read or write has to come first. load
 * fetches the database name that connectEncoder passes on.
 */
#include "keycards/dlonindo.h"

#include "core/connection.h"
#include "core/loginstate.h"
#include "core/settings.h"
#include "keycards/dlockcards.h"
#include "keycards/headings.h"
#include "keycards/onitylock.h"
#include "locksdk/locksdk.h"
#include "platform/controls.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace keycards {

const QString DlOnindo::Name = QStringLiteral("DlOnindo");

namespace {

const QString Executing = QStringLiteral("Executing...");
const QString NoCardRead = QStringLiteral(" Pastikan Anda Baca kartunya dahulu... ");

} // namespace

DlOnindo::DlOnindo(QWidget *parent) : KeyCardWindow(Name, QStringLiteral("Door Lock Onindo - Onity"), parent)
{
    Label1 = heading(this, "Label1", QStringLiteral("Door Lock Onindo - Onity"), font().pointSizeF() * 1.5);

    const QString dash = QStringLiteral("-");
    // The number starts absent, not as a dash, which is how cardNumber tells that no card has been
    // read or written; any integer, 0 included, counts as a number.
    m_card = Card{std::nullopt, dash, dash, dash, dash, dash};
    // The boxes start at "-", as the card held does; Text1 and Text5 take their own.
    const std::pair<QLineEdit **, const char *> cardBoxes[] = {
        {&Text1, "Text1"}, {&Text2, "Text2"}, {&Text3, "Text3"}, {&Text4, "Text4"},  {&Text5, "Text5"},
        {&Text6, "Text6"}, {&Text7, "Text7"}, {&Text8, "Text8"}, {&Text9, "Text9"}, {&Text12, "Text12"}};
    for (const auto &[member, name] : cardBoxes)
        *member = platform::readOnlyField(this, name, dash);
    Text1->setText(QStringLiteral("Disconnect"));
    Text5->setText(QStringLiteral("04"));
    DBLocText = platform::readOnlyField(this, "DBLocText", QString());
    DBLocText->hide();
    CK_OVER = platform::check(this, "CK_OVER", QStringLiteral("Overwrite"));

    Command6 = platform::button(this, "Command6", QStringLiteral("Connect"));
    Command7 = platform::button(this, "Command7", QStringLiteral("Disconnect"), false);
    Command4 = platform::button(this, "Command4", QStringLiteral("Tulis Ke Kartu"), false);
    Command3 = platform::button(this, "Command3", QStringLiteral(" Baca Kartu"));
    Command1 = platform::button(this, "Command1", QStringLiteral("Day Use"), false);
    Command2 = platform::button(this, "Command2", QStringLiteral("Hapus"), false);
    Command8 = platform::button(this, "Command8", QStringLiteral("Check Out"), false);
    Command5 = platform::button(this, "Command5", QStringLiteral("Keluar"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    auto *fields = new QGridLayout;
    int row = addRows(fields, this,
                      {{"Status", Text1},
                       {"Nomor Kartu", Text2},
                       {"Room No", Text3},
                       {"Nomor ID", Text4},
                       {"Card Status", Text5},
                       {"C/I Date", Text6},
                       {"C/O Date", Text7},
                       {"Name", Text8}});
    // Uncaptioned: the encoder's result and the card's times.
    Text9->setAccessibleName(QStringLiteral("Result"));
    Text12->setAccessibleName(QStringLiteral("Card Times"));
    fields->addWidget(Text9, row, 0);
    fields->addWidget(Text12, row++, 1);
    fields->addWidget(CK_OVER, row, 1);
    layout->addLayout(fields);
    auto *connection = new QHBoxLayout;
    connection->addWidget(Command6);
    connection->addWidget(Command7);
    layout->addLayout(connection);
    auto *cards = new QHBoxLayout;
    for (QPushButton *b : {Command4, Command3, Command1, Command2, Command8, Command5})
        cards->addWidget(b);
    layout->addLayout(cards);
    setFixedSize(platform::twipsSize(8400, 6600));

    // textChanged also fires for setText, but only when the text differs. Putting Executing in the
    // box before a call therefore matters: two results of 0 in a row would otherwise leave Text1
    // unrefreshed. Connecting after the boxes are filled keeps the starting status.
    connect(Text9, &QLineEdit::textChanged, this,
            [this](const QString &text) { Text1->setText(ShowOnityResult(text)); });
    connect(Command6, &QPushButton::clicked, this, &DlOnindo::connectEncoder);
    connect(Command7, &QPushButton::clicked, this, &DlOnindo::disconnectEncoder);
    connect(Command4, &QPushButton::clicked, this, &DlOnindo::writeCard);
    connect(Command3, &QPushButton::clicked, this, &DlOnindo::readCard);
    connect(Command1, &QPushButton::clicked, this, &DlOnindo::dayUse);
    connect(Command2, &QPushButton::clicked, this, &DlOnindo::eraseCard);
    connect(Command8, &QPushButton::clicked, this, &DlOnindo::checkOutCard);
    connect(Command5, &QPushButton::clicked, this, &QWidget::close);

    onHandoff<handoffs::DlOnindoSetup>([this](const handoffs::DlOnindoSetup &setup) { apply(setup); });
}

// Defined here, where OnityLock is complete: the header only forward-declares it, and
// std::unique_ptr needs the full type to delete it.
DlOnindo::~DlOnindo() = default;

void DlOnindo::load()
{
    platform::guarded(this, [&] {
        const auto row = core::readSetting(core::hotelDb(), QStringLiteral("onindbloc"));
        m_lockDatabase = row ? row->nilai2.toString() : QString();
        DBLocText->setText(m_lockDatabase);
    });
}

void DlOnindo::apply(const handoffs::DlOnindoSetup &setup)
{
    holdIfGiven(m_card.room, Text3, setup.Text3);
    holdIfGiven(m_card.id, Text4, setup.Text4);
    holdIfGiven(m_card.checkIn, Text6, setup.Text6);
    holdIfGiven(m_card.checkOut, Text7, setup.Text7);
    holdIfGiven(m_card.name, Text8, setup.Text8);
    // The flags only switch buttons on; a later handoff with a flag unset leaves an already
    // enabled button as it is.
    if (setup.enableWrite)
        Command4->setEnabled(true);
    if (setup.enableErase)
        Command2->setEnabled(true);
    if (setup.enableCheckOut)
        Command8->setEnabled(true);
}

// The wrapper is created on first use and kept for the window's life, so a folder setting changed
// later is not picked up by this window. The bind runs on each call; if it fails, the wrapper
// stays and the next click tries again with the same folder.
OnityLock *DlOnindo::lockFor(const char *function)
{
    if (!m_lock) {
        QString folder;
        if (!platform::guarded(this, [&] { folder = LockLibraryFolder(core::hotelDb()); }))
            return nullptr;
        m_lock = std::make_unique<OnityLock>(folder);
    }
    if (const auto failure = m_lock->bind(function)) {
        locksdk::ShowLockLibraryFailure(*failure);
        return nullptr;
    }
    return m_lock.get();
}

void DlOnindo::connectEncoder()
{
    OnityLock *lock = lockFor("StartSession");
    if (!lock)
        return;
    Text9->setText(Executing);
    if (showResult(lock->StartSession(m_lockDatabase, QStringLiteral("DllUser"))) == 0) {
        // Has to follow showResult, whose change of Text9 has just put the result's text into
        // Text1; this line replaces it.
        Text1->setText(QStringLiteral(" Connected ... "));
        Command7->setEnabled(true);
    }
}

void DlOnindo::disconnectEncoder()
{
    OnityLock *lock = lockFor("EndSession");
    if (!lock)
        return;
    Text9->setText(Executing);
    if (showResult(lock->EndSession()) == 0)
        Text1->setText(QStringLiteral(" Disconnect..."));
}

// Shared by the plain write and day use; times is check-in followed by check-out, 12 characters
// each. The library fills cardNo, which is held before logCard runs because logCard takes the
// number from m_card. On a nonzero result the earlier number stays.
void DlOnindo::writeKey(const QString &times, bool overwrite, core::activity::KeyAction action)
{
    OnityLock *lock = lockFor("NewKey");
    if (!lock)
        return;
    Text9->setText(Executing);
    std::int32_t cardNo = 0;
    const std::int32_t result =
        showResult(lock->NewKey(m_card.room, times, m_card.name, m_card.id, overwrite, cardNo));
    if (result != 0)
        return;
    holdCardNumber(cardNo);
    logCard(action);
}

void DlOnindo::writeCard()
{
    writeKey(m_card.checkIn + m_card.checkOut, CK_OVER->isChecked(), core::activity::KeyAction::Write);
}

// Overwrites whatever CK_OVER says. With a limit of 1800, a 12-character check-out ending in 1200
// is sent ending in 1800, while m_card keeps 1200 and logCard is given that unchanged value.
void DlOnindo::dayUse()
{
    QString limit;
    if (!platform::guarded(this, [&] { limit = DayUseLimit(core::hotelDb()); }))
        return;
    // The check-out keeps its date and takes the day-use time.
    writeKey(m_card.checkIn + m_card.checkOut.left(8) + limit, true, core::activity::KeyAction::DayUse);
}

void DlOnindo::readCard()
{
    OnityLock *lock = lockFor("ReadKeyCard");
    if (!lock)
        return;
    OnityCard card;
    // The held card changes only after a result of 0, so a failed read leaves the data handed over
    // in place.
    if (showResult(lock->ReadKeyCard(card)) != 0)
        return;
    // The card read becomes the card the window holds.
    holdCardNumber(card.cardNo);
    Text5->setText(QString::number(card.status));
    hold(m_card.room, Text3, card.room);
    hold(m_card.name, Text8, card.name);
    hold(m_card.id, Text4, card.id);
    Text12->setText(card.times);
    // The times string is check-in, then check-out: characters 0 to 11 and 12 to 23. If the text
    // ends early, mid gives a shorter or empty string.
    hold(m_card.checkIn, Text6, card.times.mid(0, 12));
    hold(m_card.checkOut, Text7, card.times.mid(12, 12));
}

std::int32_t DlOnindo::showResult(std::int32_t result)
{
    // The handler connected to textChanged runs inside setText, so Text1 is already updated when
    // the caller tests the returned code.
    Text9->setText(OnityResultText(result));
    return result;
}

void DlOnindo::holdCardNumber(std::int32_t cardNo)
{
    m_card.number = cardNo;
    Text2->setText(QString::number(cardNo));
}

bool DlOnindo::cardNumber(std::int32_t &cardNo)
{
    // Without a card read or written there is no card to name: the lock
    // system is never asked to erase card 0.
    if (!m_card.number) {
        platform::warning(NoCardRead);
        return false;
    }
    cardNo = *m_card.number;
    return true;
}

void DlOnindo::eraseCard()
{
    std::int32_t cardNo = 0;
    // Checked before lockFor, so without a card number the user gets the hint and the library is
    // not touched.
    if (!cardNumber(cardNo))
        return;
    OnityLock *lock = lockFor("EraseKeyCard");
    if (!lock)
        return;
    Text9->setText(Executing);
    if (showResult(lock->EraseKeyCard(cardNo)) == 0)
        logCard(core::activity::KeyAction::Erase);
}

void DlOnindo::checkOutCard()
{
    std::int32_t cardNo = 0;
    if (!cardNumber(cardNo))
        return;
    OnityLock *lock = lockFor("CheckOut");
    if (!lock)
        return;
    Text9->setText(Executing);
    if (showResult(lock->CheckOut(m_card.room, cardNo)) == 0)
        logCard(core::activity::KeyAction::CheckOut);
}

// Runs after the encoder has finished, so a database failure here costs the log row but does not
// undo the card. An absent number is passed as an empty string.
void DlOnindo::logCard(core::activity::KeyAction action)
{
    platform::guarded(this, [&] {
        core::AppendActivityLog(
            core::hotelDb(), core::LoginState::instance().actor(),
            core::activity::keyCard(action, m_card.number ? QString::number(*m_card.number) : QString(),
                                    m_card.room, m_card.checkIn, m_card.checkOut));
    });
}

} // namespace keycards
