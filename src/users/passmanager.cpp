/*
 * Runs the supervisor-password window for two actions, taking a room out of order and cancelling a
 * check-out. A handoff reaches apply, which clears the window, keeps the setup in m_setup and
 * shows the one save button that fits the action. Enter in the password box tests the text and
 * moves on, but each save tests it again before it calls the database function for its action. The
 * outcome then decides whether the window stays open for another try or closes, and whether the
 * list window behind it is told.
 */
#include "users/passmanager.h"

#include "core/connection.h"
#include "core/loginstate.h"
#include "handoffs/daftarkamar.h"
#include "handoffs/passmanager.h"
#include "handoffs/windows.h"
#include "platform/colors.h"
#include "platform/controls.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/entrykeys.h"
#include "platform/messages.h"
#include "platform/stalerow.h"
#include "platform/texts.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "users/passmanageractions.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace users {

const QString PassManager::Name = QStringLiteral("PassManager");

namespace {

using platform::texts::Pesan;
const QString WrongPassword = QStringLiteral(" Password salah ... ");
const QString PasswordNotSet =
    QStringLiteral(" Password otoritas manager belum diisi, silahkan isi di Setup Properties ... ");
// Shared by the refused cancel and the out-of-order success message; its leading blank separates
// it from the room number placed before it.
const QString OutOfOrderState = QStringLiteral(" Out Of Order (tidak bisa dipakai)");

// A cancel refused for the room's state: the room, its state, and that the
// check-out stands.
QString cancelRefusedText(const QString &room, const QString &state)
{
    // Each state text starts with its own blank, so the trimmed room and the state join cleanly:
    // room "101 " blocked for "R7" gives " Status kamar : 101 sudah di Block untuk reservasi R7,
    // tidak bisa cancel Check Out".
    return QStringLiteral(" Status kamar : ") + room.trimmed() + state +
           QStringLiteral(", tidak bisa cancel Check Out");
}

// Meant for the four room refusals that saveCancelCheckOut passes in. RoomOccupied is served by
// the default branch, so a new refusal outcome needs its own case here or it will read as an
// occupied room.
QString roomStateText(const CancelCheckOutResult &refused)
{
    switch (refused.outcome) {
    case CancelCheckOutOutcome::RoomOutOfOrder:
        return OutOfOrderState;
    case CancelCheckOutOutcome::RoomNotRegistered:
        return QStringLiteral(" ENR-Escape / Not Registered (tidak bisa dipakai)");
    case CancelCheckOutOutcome::RoomBlocked:
        return QStringLiteral(" sudah di Block untuk reservasi ") + refused.block.trimmed();
    default:
        return QStringLiteral(" Occupied (terisi)");
    }
}

} // namespace

PassManager::PassManager(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Password"));
    // No title bar; as a dialog of the main window it stays off the task bar.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    Label1 = platform::label(this, QStringLiteral("Password"), "Label1");
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setAutoFillBackground(true);
    Label1->setFont(platform::layoutFont(QStringLiteral("Calibri"), 12, true));
    QPalette band = Label1->palette();
    band.setColor(QPalette::Window, platform::bgrColor(0x800080));
    band.setColor(QPalette::WindowText, Qt::white);
    Label1->setPalette(band);
    Label1->setMinimumHeight(platform::twipsToPixels(405));

    Label7 = platform::label(this, QStringLiteral("Input Password"), "Label7");
    Text8 = platform::field(this, "Text8", QString());
    Text8->setEchoMode(QLineEdit::Password);
    Text8->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    Label3 = platform::label(this, QStringLiteral("Description"), "Label3");
    Text10 = platform::field(this, "Text10", QString());
    Command1 = platform::button(this, "Command1", QStringLiteral("Save"));
    Command11 = platform::button(this, "Command11", QStringLiteral("Save"));
    Command10 = platform::button(this, "Command10", QStringLiteral("Exit"));
    for (QPushButton *b : {Command1, Command11, Command10}) {
        b->setAutoDefault(false);
        b->setMinimumSize(platform::twipsSize(1335, 435));
    }
    Text6 = platform::field(this, "Text6", QString());
    Text2 = platform::field(this, "Text2", QString());
    Text1 = platform::field(this, "Text1", QString());
    for (QLineEdit *hidden : {Text6, Text2, Text1})
        hidden->setVisible(false);

    auto *fields = new QGridLayout;
    fields->addWidget(Label7, 0, 0);
    fields->addWidget(Text8, 0, 1);
    fields->addWidget(Label3, 1, 0);
    fields->addWidget(Text10, 1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1); // the two "Save" buttons share one place
    buttons->addWidget(Command11);
    buttons->addWidget(Command10);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    platform::resizeTwips(this, 5400, 2400);

    setTabOrder(Text8, Text10);
    setTabOrder(Text10, Command1);
    setTabOrder(Command1, Command11);
    setTabOrder(Command11, Command10);

    // Text8 gets its own filter instead of joining the enterMovesOn list below, because Enter
    // there must test the password before the focus moves.
    Text8->installEventFilter(this);
    platform::EntryKeys::of(this).enterMovesOn({Text10});

    connect(Command1, &QPushButton::clicked, this, &PassManager::saveOutOfOrder);
    connect(Command11, &QPushButton::clicked, this, &PassManager::saveCancelCheckOut);
    connect(Command10, &QPushButton::clicked, this, &QWidget::close);

    // The setup arrives after construction, so the constructor cannot know the action. Until apply
    // runs, the reset below leaves both save buttons hidden.
    onHandoff<handoffs::PassManagerSetup>([this](const handoffs::PassManagerSetup &s) { apply(s); });
    resetToLoadState();
}

// Puts the window back to its state before a handoff. The password box and m_setup are emptied
// too, so a second handoff to the same window does not inherit the earlier password, room or stay.
void PassManager::resetToLoadState()
{
    for (QLineEdit *box : {Text8, Text10, Text6, Text2, Text1})
        box->clear();
    m_setup = handoffs::PassManagerSetup{};
    // The casts give the braced list one element type; labels, line edits and buttons side by side
    // would not let the loop deduce one.
    for (QWidget *w : {static_cast<QWidget *>(Label3), static_cast<QWidget *>(Text10),
                       static_cast<QWidget *>(Command1), static_cast<QWidget *>(Command11)})
        w->setVisible(false);
    Command1->setEnabled(true);
    Command11->setEnabled(true);
    Text8->setFocus();
}

// The reset must come first: it clears m_setup and hides both save buttons, and would undo the
// assignments below if it ran later. Any action other than OutOfOrder is handled as a cancelled
// check-out.
void PassManager::apply(const handoffs::PassManagerSetup &setup)
{
    resetToLoadState();
    m_setup = setup;
    if (setup.action == handoffs::PassManagerSetup::Action::OutOfOrder) {
        Command1->setVisible(true);
        Label3->setVisible(true);
        Text10->setVisible(true);
        Text6->setText(setup.room);
    } else {
        Command11->setVisible(true);
        Text1->setText(setup.stay);
        Text2->setText(setup.room);
        // Text6 holds the folio here but the room in the branch above, so its meaning depends on
        // the action. The saves read m_setup and not these boxes.
        Text6->setText(setup.folio);
    }
    Text8->setFocus();
}

bool PassManager::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Text8 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Key_Return is the main key and Key_Enter the one on the keypad. Returning true ends the
        // key press here, so the line edit does not handle it as well.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            passwordEntered();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Handles Enter in the password box. The result is not kept: the text can still be edited
// afterwards, so passwordAccepted tests it again when a save button is clicked. A failed test
// leaves the focus in Text8 for another try.
void PassManager::passwordEntered()
{
    SupervisorPassword result;
    try {
        result = testSupervisorPassword(core::hotelDb(), Text8->text());
    } catch (const platform::DbError &) {
        platform::notice(platform::texts::ProcessFailed, Pesan, this);
        Text8->setFocus();
        return;
    }
    if (result != SupervisorPassword::Accepted) {
        platform::notice(result == SupervisorPassword::NotSet ? PasswordNotSet : WrongPassword, QString(), this);
        Text8->setFocus();
        return;
    }
    // isVisibleTo asks whether the button would show along with this window, so the choice does
    // not depend on the window itself being on screen. When Command1 is hidden, Command11 is
    // taken.
    QPushButton *save = Command1->isVisibleTo(this) ? Command1 : Command11;
    save->setEnabled(true);
    platform::focusNextField(Text8);
}

// Both saves call this before they touch any data. It reads Text8 as it stands at the click, so a
// save without a previous Enter is tested just the same.
bool PassManager::passwordAccepted()
{
    SupervisorPassword result;
    try {
        result = testSupervisorPassword(core::hotelDb(), Text8->text());
    } catch (const platform::DbError &) {
        // A database failure says nothing about the typed text, so the focus and selection are
        // left as they are, unlike after a wrong or unset password.
        platform::notice(platform::texts::ProcessFailed, Pesan, this);
        return false;
    }
    if (result == SupervisorPassword::Accepted)
        return true;
    platform::notice(result == SupervisorPassword::NotSet ? PasswordNotSet : WrongPassword, QString(), this);
    Text8->setFocus();
    platform::selectWholeText(Text8);
    return false;
}

// Writes with the room and shown status from the handoff; the description is the one value taken
// from a box. A database failure or a missing room returns early and keeps the window and its
// entries open.
void PassManager::saveOutOfOrder()
{
    if (!passwordAccepted())
        return;
    const QString room = m_setup.room;
    OutOfOrderOutcome outcome;
    try {
        const core::Actor actor = core::LoginState::instance().actor();
        outcome = putRoomOutOfOrder(core::hotelDb(), actor, room, m_setup.shownStatus, Text10->text(),
                                    platform::Clock::today());
    } catch (const platform::DbError &) {
        platform::notice(platform::texts::ProcessFailed, Pesan, this);
        return;
    }
    switch (outcome) {
    case OutOfOrderOutcome::NoSuchRoom:
        platform::notice(platform::texts::ProcessFailed, Pesan, this);
        return;
    case OutOfOrderOutcome::ChangedElsewhere:
        // The list shows the room's status as it now stands; the clerk chooses again.
        platform::notice(platform::texts::RoomStatusChangedElsewhere, Pesan, this);
        break;
    case OutOfOrderOutcome::Saved:
        platform::notice(QStringLiteral(" Status kamar ") + room + OutOfOrderState + QStringLiteral(" ... "), QString(),
                         this);
        break;
    }
    // Reached after a save and also after ChangedElsewhere. In both cases the list may hold an
    // outdated status, so the same message goes to it.
    close();
    platform::windows().deliver(handoffs::windows::DaftarKamar, handoffs::DaftarKamarOutOfOrderSaved{});
}

// Only Cancelled gets to the end of this method. A database failure or NoCheckedOutStay leaves the
// window open, while a refusal over the room or a changed room closes it without reloading the
// guest list.
void PassManager::saveCancelCheckOut()
{
    if (!passwordAccepted())
        return;
    CancelCheckOutResult result;
    try {
        result = cancelCheckOut(core::hotelDb(), core::LoginState::instance().actor(), m_setup.room, m_setup.stay,
                                m_setup.folio);
    } catch (const platform::DbError &) {
        platform::notice(platform::texts::ProcessFailed, Pesan, this);
        return;
    }
    switch (result.outcome) {
    case CancelCheckOutOutcome::RoomOccupied:
    case CancelCheckOutOutcome::RoomOutOfOrder:
    case CancelCheckOutOutcome::RoomNotRegistered:
    case CancelCheckOutOutcome::RoomBlocked:
        // The room named is the one handed over. cancelCheckOut gives these four reasons only
        // after it has matched that room with the stay's own, blanks and case aside.
        platform::notice(cancelRefusedText(m_setup.room, roomStateText(result)), QString(), this);
        close();
        return;
    case CancelCheckOutOutcome::NoCheckedOutStay:
        platform::notice(platform::texts::ProcessFailed, Pesan, this);
        return;
    case CancelCheckOutOutcome::ChangedElsewhere:
        // Refused as an occupied room is: the clerk reopens the list and chooses again.
        platform::warning(platform::ChangedElsewhereText, platform::ChangedElsewhereTitle, this);
        close();
        return;
    case CancelCheckOutOutcome::Cancelled:
        break;
    }
    platform::notice(QStringLiteral(" Cancel Check Out Berhasil ... "), QString(), this);
    close();
    platform::windows().reload(handoffs::windows::DaftarTamu);
}

} // namespace users
