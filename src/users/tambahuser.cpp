/*
 * Runs the window that adds a user. The entry boxes and the rights check boxes are gathered by
 * record into one core::NewUser, which Command3_Click passes to core::createUser. That function
 * decides whether the entries are acceptable; the window shows its message and puts the focus
 * where the clerk should go on. The check-all buttons work on the rights boxes through
 * m_checkedAll and save nothing.
 */
#include "users/tambahuser.h"

#include "core/connection.h"
#include "platform/controls.h"
#include "platform/entrykeys.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/texts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

namespace users {

namespace {
using platform::texts::Pesan;
// Both texts also serve as captions of Command1, which changes between them at each click.
const QString CheckAll = QStringLiteral("Check All");
const QString UncheckAll = QStringLiteral("Uncheck All");
} // namespace

const QString tambahuser::Name = QStringLiteral("tambahuser");

tambahuser::tambahuser(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Tambah User"));

    Label1 = platform::titleBand(this, "Label1", QStringLiteral("Add User"));
    txtuser = platform::textEntry(this, "txtuser", core::UserNameMaxLength);
    txtid = platform::textEntry(this, "txtid", core::UserIdMaxLength);
    baru1 = platform::textEntry(this, "baru1", core::PasswordMaxLength, true);
    baru2 = platform::textEntry(this, "baru2", core::PasswordMaxLength, true);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Username"), txtuser);
    form->addRow(QStringLiteral("User ID"), txtid);
    form->addRow(QStringLiteral("Password"), baru1);
    form->addRow(QStringLiteral("RePassword"), baru2);

    auto *heading = new QLabel(QStringLiteral("User Authority"), this);
    // Check1 is handed in to receive the check boxes, so this has to run before Check1[0] is used
    // in the tab order below.
    SSTab1 = rightsTabControl(this, "Check1", RightsCaptions::AddUser, Check1);

    Command1 = platform::button(this, "Command1", CheckAll);
    Command4 = platform::button(this, "Command4", UncheckAll);
    Command3 = platform::button(this, "Command3", QStringLiteral("Submit"));
    Command2 = platform::button(this, "Command2", QStringLiteral("Exit"));
    for (QPushButton *b : {Command1, Command4, Command3, Command2})
        b->setAutoDefault(false);
    // Uncheck All stands over Check All, a little narrower, and shows only
    // after a Check All.
    auto *checkButtons = new QGridLayout;
    checkButtons->addWidget(Command1, 0, 0);
    checkButtons->addWidget(Command4, 0, 0, Qt::AlignCenter);
    Command4->setFixedWidth(Command1->sizeHint().width() - 8);
    Command4->hide();
    auto *buttons = new QHBoxLayout;
    buttons->addLayout(checkButtons);
    buttons->addStretch();
    buttons->addWidget(Command3);
    buttons->addWidget(Command2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(form);
    layout->addWidget(heading);
    layout->addWidget(SSTab1);
    layout->addLayout(buttons);

    setTabOrder(txtuser, txtid);
    setTabOrder(txtid, baru1);
    setTabOrder(baru1, baru2);
    setTabOrder(baru2, Check1[0]);

    // baru2 is left out of enterMovesOn because Enter there has its own handler, connected next.
    platform::EntryKeys::of(this)
        .enterMovesOn({txtuser, txtid, baru1})
        .selectOnFocus({txtuser, txtid, baru1, baru2});
    connect(baru2, &QLineEdit::returnPressed, this, &tambahuser::baru2_Enter);
    connect(Command1, &QPushButton::clicked, this, &tambahuser::Command1_Click);
    connect(Command4, &QPushButton::clicked, this, &tambahuser::Command4_Click);
    connect(Command3, &QPushButton::clicked, this, &tambahuser::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

// Collects the entries as they stand, untrimmed and unchecked. Both passwords are passed on, so
// that createUser can compare them. The rights boxes become one string, which setRecord turns back
// into box states.
core::NewUser tambahuser::record() const
{
    return {txtuser->text(), txtid->text(), baru1->text(), baru2->text(), core::rightsString(boxStates(Check1))};
}

void tambahuser::setRecord(const core::NewUser &user)
{
    txtuser->setText(user.name);
    txtid->setText(user.id);
    baru1->setText(user.password);
    baru2->setText(user.repeated);
    setBoxStates(Check1, core::rightsBoxes(user.flag));
}

// Goes by m_checkedAll and not by the boxes. If it is false and the clerk has ticked three boxes
// by hand, a click ticks all of them, shows Command4 and turns the caption to "Uncheck All"; the
// next click clears them all, the three included.
void tambahuser::Command1_Click()
{
    const bool check = !m_checkedAll;
    m_checkedAll = check;
    core::RightsBoxes states{};
    states.fill(check);
    setBoxStates(Check1, states);
    if (check)
        Command4->show();
    Command1->setText(check ? UncheckAll : CheckAll);
}

void tambahuser::Command4_Click()
{
    // The same toggle serves here: with m_checkedAll set, it clears the boxes and puts back the
    // "Check All" caption.
    Command1_Click();
    Command4->hide();
}

// A check while typing. Submitting does not depend on it, since createUser gets both texts and can
// answer PasswordsDiffer itself.
void tambahuser::baru2_Enter()
{
    enterRepeatedPassword(baru1, baru2, this);
}

void tambahuser::Command3_Click()
{
    core::NewUserResult r;
    try {
        r = core::createUser(core::hotelDb(), record());
    } catch (const std::exception &e) {
        // The window stays open with its entries, so the clerk can submit again without retyping.
        platform::reportFailure(this, e, QString(), Pesan);
        return;
    }
    switch (r.outcome) {
    case core::NewUserOutcome::Incomplete:
        platform::beep();
        platform::information(r.message, Pesan, this);
        txtuser->setFocus();
        return;
    case core::NewUserOutcome::PasswordsDiffer:
        platform::notice(r.message, Pesan, this);
        // Both boxes are emptied, so the password has to be typed twice again, starting from the
        // first box.
        baru2->clear();
        baru1->clear();
        baru1->setFocus();
        return;
    // Both outcomes send the clerk back to the user name, while a taken id leads to the id box.
    // The other entries are kept.
    case core::NewUserOutcome::NameTaken:
    case core::NewUserOutcome::AlreadyHasUser:
        platform::notice(r.message, Pesan, this);
        txtuser->setFocus();
        return;
    case core::NewUserOutcome::IdTaken:
        platform::notice(r.message, Pesan, this);
        txtid->setFocus();
        return;
    case core::NewUserOutcome::Created:
        break;
    }
    // Only Created gets here; every other outcome has returned with the window still open.
    platform::notice(r.message, QString(), this);
    close();
}

} // namespace users
