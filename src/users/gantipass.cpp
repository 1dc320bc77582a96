/*
 * Shows four text boxes for a password change and passes their contents, as typed, to
 * changePassword, which does all the checking and the writing. Submit runs Command1_Click: it
 * packs the boxes with record(), then turns the outcome into a message, a change of focus or the
 * closing of the window. Enter moves through the first three boxes, and in the last one it is
 * handled by baru2_Enter. A refusal or a failure leaves the window open for another try.
 */
#include "users/gantipass.h"

#include "core/connection.h"
#include "core/login.h"
#include "platform/controls.h"
#include "platform/entrykeys.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "users/userforms.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

namespace users {

namespace {
using platform::texts::Pesan;
} // namespace

const QString gantipass::Name = QStringLiteral("gantipass");

gantipass::gantipass(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Change Password"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    Label1 = platform::titleBand(this, "Label1", QStringLiteral("Change Password"));
    txtuser = platform::textEntry(this, "txtuser", core::UserNameMaxLength);
    txtPassword = platform::textEntry(this, "txtPassword", core::PasswordMaxLength, true);
    baru1 = platform::textEntry(this, "baru1", core::PasswordMaxLength, true);
    baru2 = platform::textEntry(this, "baru2", core::PasswordMaxLength, true);
    auto *form = new QFormLayout;
    form->addRow(
        QStringLiteral("Masukkan Nama User (pemakai ) yang ingin di ganti passwordnya   :"), txtuser);
    form->addRow(QStringLiteral("Tuliskan password sebelumnya (yang ingin diganti)                     :"),
                 txtPassword);
    form->addRow(QStringLiteral("Masukkan password baru  (pengganti)                                :"), baru1);
    form->addRow(QStringLiteral("Ulangi  lagi penulisan password Baru diatas                                :"),
                 baru2);

    // The row sets Command1 and Command2, so it has to come before the tab order and the
    // connections below, which use both pointers.
    QHBoxLayout *buttons = submitExitRow(this, Command1, Command2);

    auto *layout = new QVBoxLayout(this);
    // The window takes its size from the layout's size hint and cannot be resized, so longer
    // captions widen it by themselves.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(Label1);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // Each call links one pair, and the pairs must run in this order to form a single chain from
    // the name to the Exit button.
    setTabOrder(txtuser, txtPassword);
    setTabOrder(txtPassword, baru1);
    setTabOrder(baru1, baru2);
    setTabOrder(baru2, Command1);
    setTabOrder(Command1, Command2);

    // baru2 is left out of enterMovesOn because its Enter key has a handler of its own, connected
    // below.
    platform::EntryKeys::of(this)
        .enterMovesOn({txtuser, txtPassword, baru1})
        .selectOnFocus({txtuser, txtPassword, baru1, baru2});
    connect(baru2, &QLineEdit::returnPressed, this, &gantipass::baru2_Enter);
    connect(Command1, &QPushButton::clicked, this, &gantipass::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

PasswordChange gantipass::record() const
{
    return {txtuser->text(), txtPassword->text(), baru1->text(), baru2->text()};
}

void gantipass::setRecord(const PasswordChange &change)
{
    txtuser->setText(change.name);
    txtPassword->setText(change.oldPassword);
    baru1->setText(change.newPassword);
    baru2->setText(change.repeated);
}

void gantipass::baru2_Enter()
{
    enterRepeatedPassword(baru1, baru2, this);
}

void gantipass::Command1_Click()
{
    PasswordChangeResult r;
    try {
        r = changePassword(core::hotelDb(), record());
    } catch (const std::exception &e) {
        // The boxes keep their text after a failure, so the user can submit again without
        // retyping.
        platform::reportFailure(this, e, QString(), Pesan);
        return;
    }
    switch (r.outcome) {
    case PasswordChangeOutcome::Incomplete:
        platform::beep();
        platform::information(r.message, Pesan, this);
        txtuser->setFocus();
        return;
    case PasswordChangeOutcome::PasswordsDiffer:
        platform::notice(r.message, Pesan, this);
        // Either of the two may hold the typing slip, so both are emptied and typing starts again
        // at the first.
        baru2->clear();
        baru1->clear();
        baru1->setFocus();
        return;
    case PasswordChangeOutcome::NotRegistered:
    case PasswordChangeOutcome::WrongPassword:
        platform::notice(r.message, Pesan, this);
        return;
    case PasswordChangeOutcome::Changed:
        break;
    }
    close();
}

} // namespace users
