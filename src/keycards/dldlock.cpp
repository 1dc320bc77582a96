/*
 * Runs the D-Lock key-card window: writes, erases and reads guest cards through the lock library
 * and records each card written or erased in the hotel database. Callers hand over the room and
 * times through apply(). checkConnection() then configures the library and opens the card buttons.
 * Card actions share lockSdk() for the library, succeeded() to judge its answer and recordCard()
 * to store the outcome, in that order, so a card that fails is never recorded. The room and times
 * are held in members beside their boxes, and the card actions use the members.
 */
#include "keycards/dldlock.h"

#include "core/connection.h"
#include "core/loginstate.h"
#include "keycards/headings.h"
#include "locksdk/language.h"
#include "locksdk/locksdk.h"
#include "platform/controls.h"
#include "platform/database.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "handoffs/windows.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace keycards {

const QString DLDLock::Name = QStringLiteral("DLDLock");

// Write, Delete and Read start disabled and wait for checkConnection() to succeed. load() fills in
// the starting times, and a caller's values arrive through the handoff registered at the end.
DLDLock::DLDLock(QWidget *parent) : KeyCardWindow(Name, QStringLiteral("D-Lock Keycard"), parent)
{
    Label1 = heading(this, "Label1", QStringLiteral("D-Lock Key Card"), font().pointSizeF() * 1.5);
    Label2 = platform::label(this, QStringLiteral("Room No "), "Label2");
    Label3 = platform::label(this, QStringLiteral("Check In"), "Label3");
    Label4 = platform::label(this, QStringLiteral("Check Out"), "Label4");
    txtroom = platform::readOnlyField(this, "txtroom", QString());
    txtroom->setText(m_room);
    txtInTime = platform::readOnlyField(this, "txtInTime", QString());
    txtOutTime = platform::readOnlyField(this, "txtOutTime", QString());
    // The stay's stored card times. They start empty: a text here would
    // reach the library as a card time.
    citim = platform::readOnlyField(this, "citim", QString());
    cotim = platform::readOnlyField(this, "cotim", QString());
    citim->hide();
    cotim->hide();
    // Hidden carrier of the mode: checked for check-in, unchecked for erase. checkConnection()
    // reads it to choose which card button to enable.
    Check1 = platform::check(this, "Check1", QStringLiteral("CI"));
    Check1->setChecked(true);
    Check1->hide();

    IDD102_1000 = platform::named(new QRadioButton(QStringLiteral("4-T57"), this), "IDD102_1000");
    IDD102_1001 = platform::named(new QRadioButton(QStringLiteral("5-RF50"), this), "IDD102_1001");
    IDD102_1001->setChecked(true);

    IDD102_1002 = platform::button(this, "IDD102_1002", QStringLiteral("Check Connection"));
    IDD102_1003 = platform::button(this, "IDD102_1003", QStringLiteral("Write Card"), false);
    IDD102_1005 = platform::button(this, "IDD102_1005", QStringLiteral("Delete Card"), false);
    IDD102_1009 = platform::button(this, "IDD102_1009", QStringLiteral("Read Card"), false);
    Command2 = platform::button(this, "Command2", QStringLiteral("Day Use"));
    IDD102_1011 = platform::button(this, "IDD102_1011", QStringLiteral("Update Time CI = Now"));
    Command1 = platform::button(this, "Command1", QStringLiteral("C/O Tommorrow"));
    Command5 = platform::button(this, "Command5", QStringLiteral("Exit"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    auto *fields = new QGridLayout;
    fields->addWidget(Label2, 0, 0);
    fields->addWidget(txtroom, 0, 1);
    fields->addWidget(Label3, 1, 0);
    fields->addWidget(txtInTime, 1, 1);
    fields->addWidget(IDD102_1011, 1, 2);
    fields->addWidget(Label4, 2, 0);
    fields->addWidget(txtOutTime, 2, 1);
    fields->addWidget(Command1, 2, 2);
    layout->addLayout(fields);
    auto *types = new QHBoxLayout;
    types->addWidget(IDD102_1000);
    types->addWidget(IDD102_1001);
    types->addWidget(IDD102_1002);
    layout->addLayout(types);
    auto *cards = new QHBoxLayout;
    for (QPushButton *b : {IDD102_1003, IDD102_1005, IDD102_1009, Command2, Command5})
        cards->addWidget(b);
    layout->addLayout(cards);
    setFixedSize(platform::twipsSize(7800, 4200));

    // Qt emits clicked for a user's press but not for setChecked(), so load() can move the mark
    // without changing m_cardType. checkConnection() therefore derives the type from the buttons
    // again before using it.
    connect(IDD102_1000, &QRadioButton::clicked, this, [this] {
        m_cardType = locksdk::CardTypeT57;
        IDD102_1001->setChecked(false);
    });
    connect(IDD102_1001, &QRadioButton::clicked, this, [this] {
        m_cardType = locksdk::CardTypeRF50;
        IDD102_1000->setChecked(false);
    });
    connect(IDD102_1002, &QPushButton::clicked, this, &DLDLock::checkConnection);
    connect(IDD102_1003, &QPushButton::clicked, this, &DLDLock::writeCard);
    connect(IDD102_1005, &QPushButton::clicked, this, &DLDLock::deleteCard);
    connect(IDD102_1009, &QPushButton::clicked, this, &DLDLock::readCard);
    connect(Command2, &QPushButton::clicked, this, &DLDLock::dayUse);
    // Changes the window's in time only. A stay with a stored card in time still gets that one in
    // writeCard() and dayUse().
    connect(IDD102_1011, &QPushButton::clicked, this, [this] { hold(m_inTime, txtInTime, locksdk::NowText()); });
    connect(Command1, &QPushButton::clicked, this, [this] { hold(m_outTime, txtOutTime, locksdk::TomorrowNoon()); });
    connect(Command5, &QPushButton::clicked, this, &QWidget::close);

    onHandoff<handoffs::DLDLockSetup>([this](const handoffs::DLDLockSetup &setup) { apply(setup); });
}

// Defined where locksdk.h is included, because destroying the owned LockSdk needs its complete
// type.
DLDLock::~DLDLock() = default;

void DLDLock::load()
{
    IDD102_1001->setChecked(true);
    IDD102_1000->setChecked(false);
    hold(m_inTime, txtInTime, locksdk::NowText());
    hold(m_outTime, txtOutTime, locksdk::TomorrowNoon());
    locksdk::InitLanguageFilePath();
    locksdk::ApplyFormLanguage(this);
    // The window keeps its own title and button captions over the file's.
    setWindowTitle(QStringLiteral("D-Lock Keycard"));
    IDD102_1002->setText(QStringLiteral("Check Connection"));
    IDD102_1011->setText(QStringLiteral("Update Time CI = Now"));
    IDD102_1009->setText(QStringLiteral("Read Card"));
    IDD102_1005->setText(QStringLiteral("Delete Card"));
    IDD102_1003->setText(QStringLiteral("Write Card"));
    Command2->setText(QStringLiteral("Day Use"));
}

// An unset field keeps the held value, while a given empty text replaces it. A citim of "" thus
// clears m_storedIn, which makes writeCard() treat the next card as the stay's first.
void DLDLock::apply(const handoffs::DLDLockSetup &setup)
{
    m_room = setup.txtroom.value_or(m_room);
    m_storedIn = setup.citim.value_or(m_storedIn);
    m_storedOut = setup.cotim.value_or(m_storedOut);
    setIfGiven(txtroom, setup.txtroom);
    setIfGiven(citim, setup.citim);
    setIfGiven(cotim, setup.cotim);
    holdIfGiven(m_outTime, txtOutTime, setup.txtOutTime);
    if (setup.Check1)
        Check1->setChecked(*setup.Check1);
}

// Creates the library object on first use, since its folder comes from the hotel database, and
// keeps it for later calls. A database failure is reported here and yields null; m_sdk stays
// empty, so the next press tries again. Callers must test for null but need not report it.
locksdk::LockSdk *DLDLock::lockSdk()
{
    if (!m_sdk) {
        try {
            m_sdk = std::make_unique<locksdk::LockSdk>(LockLibraryFolder(core::hotelDb()));
        } catch (const platform::DbError &e) {
            platform::reportFailure(this, e, QString(), QString());
            return nullptr;
        }
    }
    return m_sdk.get();
}

// Call this only after the library has made or erased the card. The guest list is reloaded only
// when times were given and the database accepted them; an erase or a repeated card passes none.
void DLDLock::recordCard(const std::optional<CardTimes> &times, const core::ActivityEntry &row)
{
    try {
        RecordCardAction(core::hotelDb(), core::LoginState::instance().actor(), m_room, times, row);
    } catch (const platform::DbError &e) {
        platform::reportFailure(this, e, QString(), QString());
        return;
    }
    if (times)
        platform::windows().reload(handoffs::windows::datatamu);
}

// Separates a library that could not be reached, where only call.failure may be read, from one
// that answered. An answer is kept in m_result and shown whatever its value, and only 1 counts as
// success.
bool DLDLock::succeeded(const locksdk::LockCall &call)
{
    if (!call.reached()) {
        locksdk::ShowLockLibraryFailure(*call.failure);
        return false;
    }
    m_result = call.result;
    locksdk::ShowLockSdkResult(call.result);
    return call.result == 1;
}

void DLDLock::checkConnection()
{
    if (IDD102_1000->isChecked())
        m_cardType = locksdk::CardTypeT57;
    else if (IDD102_1001->isChecked())
        m_cardType = locksdk::CardTypeRF50;
    locksdk::LockSdk *sdk = lockSdk();
    if (!sdk)
        return;
    const locksdk::LockCall call = sdk->TP_Configuration(m_cardType);
    if (!succeeded(call))
        return;
    if (Check1->isChecked())
        IDD102_1003->setEnabled(true);
    else
        IDD102_1005->setEnabled(true);
    IDD102_1009->setEnabled(true);
    IDD102_1011->setEnabled(true);
}

void DLDLock::writeCard()
{
    // A stay with stored card times gets them again; a first card takes the
    // window's times and stores them once it is made.
    const bool firstCard = m_storedIn.isEmpty();
    const QString inTime = firstCard ? m_inTime : m_storedIn;
    const QString outTime = firstCard ? m_outTime : m_storedOut;
    if (!makeGuestCard(inTime, outTime))
        return;
    // Left empty for a repeated card, whose times are already stored.
    std::optional<CardTimes> times;
    if (firstCard)
        times = CardTimes{inTime, outTime};
    recordCard(times, core::activity::lockKey(core::activity::KeyAction::Write, m_room, m_inTime.left(10),
                                              m_outTime.left(10)));
}

// The null test must come first: it stops the call when lockSdk() has failed and already told the
// user.
bool DLDLock::makeGuestCard(const QString &inTime, const QString &outTime)
{
    locksdk::LockSdk *sdk = lockSdk();
    return sdk && succeeded(sdk->TP_MakeGuestCard(m_room, inTime, outTime));
}

void DLDLock::deleteCard()
{
    locksdk::LockSdk *sdk = lockSdk();
    if (!sdk)
        return;
    const locksdk::LockCall call = sdk->TP_CancelCard();
    if (!succeeded(call))
        return;
    recordCard(std::nullopt, core::activity::lockKey(core::activity::KeyAction::Erase, m_room, m_inTime.left(10),
                                                     m_outTime.left(10)));
}

// Bypasses succeeded(), so the result code is kept but not judged here. Nothing is recorded, as
// reading leaves the card's times alone.
void DLDLock::readCard()
{
    locksdk::LockSdk *sdk = lockSdk();
    if (!sdk)
        return;
    const locksdk::LockCall call = locksdk::ReadCardAndReport(*sdk);
    if (!call.reached()) {
        locksdk::ShowLockLibraryFailure(*call.failure);
        return;
    }
    m_result = call.result;
}

// Makes a card that ends at the day-use limit on the date of the current out time. The limit is
// checked before any held time changes, so an unusable setting leaves the window as it was.
void DLDLock::dayUse()
{
    QString limit;
    try {
        limit = DayUseLimit(core::hotelDb());
    } catch (const platform::DbError &e) {
        platform::reportFailure(this, e, QString(), QString());
        return;
    }
    if (!IsDayUseLimit(limit)) {
        platform::warning(Incomplete);
        return;
    }
    // A limit of "1800" becomes "18:00:00".
    const QString clock = limit.left(2) + QLatin1Char(':') + limit.right(2) + QStringLiteral(":00");
    // The first 11 characters are the date and its separator: "YYYY-MM-DD 12:00:00" with the clock
    // above gives "YYYY-MM-DD 18:00:00". Both m_storedOut and m_outTime take the result, so a
    // later writeCard() uses the same end whether or not the stay has stored times.
    m_storedOut = m_outTime.left(11) + clock;
    cotim->setText(m_storedOut);
    hold(m_outTime, txtOutTime, m_storedOut);

    // A stay without stored card times takes the window's in time: the
    // library never gets an empty one.
    const QString inTime = m_storedIn.isEmpty() ? m_inTime : m_storedIn;
    const QString outTime = m_storedOut;
    if (!makeGuestCard(inTime, outTime))
        return;
    // Times are passed even for a stay that already had some, because the out time has changed;
    // this also reloads the guest list.
    recordCard(CardTimes{inTime, outTime}, core::activity::lockDayUse(m_room, m_outTime));
}

} // namespace keycards
