/*
 * Asks for the name, the id and twice the password of the first user and hands them to
 * createFirstUser(), which makes the checks. A refusal that the user can correct is shown and
 * leaves the window open; once a login user exists, the window closes and the login window opens.
 * m_done carries that difference to closeEvent(), which ends the program when the window closes
 * without it.
 */
#include "core/frmfirstuser.h"

#include "core/connection.h"
#include "core/frmuser.h"
#include "core/login.h"
#include "platform/controls.h"
#include "platform/database.h"
#include "platform/endprogram.h"
#include "platform/entrykeys.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/windowregistry.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace core {

namespace {
using platform::texts::Pesan;

} // namespace

const QString frmFirstUser::Name = QStringLiteral("frmFirstUser");

frmFirstUser::frmFirstUser(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("User Pertama"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    auto *intro = new QLabel(
        QStringLiteral("Belum ada user. Buat user pertama, yang memegang semua hak akses."), this);
    intro->setWordWrap(true);
    txtuser = platform::textEntry(this, "txtuser", UserNameMaxLength);
    txtid = platform::textEntry(this, "txtid", UserIdMaxLength);
    txtpassword = platform::textEntry(this, "txtpassword", PasswordMaxLength, true);
    txtpassword2 = platform::textEntry(this, "txtpassword2", PasswordMaxLength, true);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("User Name"), txtuser);
    form->addRow(QStringLiteral("User ID"), txtid);
    form->addRow(QStringLiteral("Password"), txtpassword);
    form->addRow(QStringLiteral("Ulangi Password"), txtpassword2);

    Command1 = new QPushButton(QStringLiteral("Submit"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command2 = new QPushButton(QStringLiteral("Cancel"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    for (QPushButton *b : {Command1, Command2})
        b->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addLayout(buttons);

    platform::EntryKeys::of(this)
        .enterMovesOn({txtuser, txtid, txtpassword, txtpassword2})
        .selectOnFocus({txtuser, txtid, txtpassword, txtpassword2});
    connect(Command1, &QPushButton::clicked, this, &frmFirstUser::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmFirstUser::Command2_Click);
}

void frmFirstUser::Command1_Click()
{
    NewUserResult r;
    try {
        // hotelDb() is called inside the try as well, so an exception from it or from the creation
        // is reported and the entries stay for another attempt.
        r = createFirstUser(hotelDb(), txtuser->text(), txtid->text(), txtpassword->text(), txtpassword2->text());
    } catch (const std::exception &e) {
        platform::reportFailure(this, e);
        return;
    }
    // The cases that return leave m_done false, so closing the window afterwards still ends the
    // program; only those that break reach the hand-over below.
    switch (r.outcome) {
    case NewUserOutcome::Incomplete:
        platform::beep();
        platform::notice(r.message, Pesan, this);
        return;
    // Both password boxes are emptied, as either could hold the slip; name and id stay as typed.
    case NewUserOutcome::PasswordsDiffer:
        platform::notice(r.message, Pesan, this);
        txtpassword->clear();
        txtpassword2->clear();
        txtpassword->setFocus();
        return;
    case NewUserOutcome::NameTaken:
        platform::notice(r.message, Pesan, this);
        txtuser->setFocus();
        return;
    case NewUserOutcome::IdTaken:
        platform::notice(r.message, Pesan, this);
        txtid->setFocus();
        return;
    // AlreadyHasUser counts as done too: createFirstUser() wrote nothing, but a login user exists,
    // so the login window can take over.
    case NewUserOutcome::Created:
    case NewUserOutcome::AlreadyHasUser:
        platform::notice(r.message, Pesan, this);
        break;
    }
    // Must be set before close(), which runs closeEvent() before it returns; with m_done still
    // false the program would end instead of going on to the login.
    m_done = true;
    close();
    platform::windows().show(frmuser::Name);
}

void frmFirstUser::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (!m_done)
        platform::endProgram(0);
}

void frmFirstUser::Command2_Click()
{
    platform::endProgram(0);
}

} // namespace core
