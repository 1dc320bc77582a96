/*
 * Lists the login users in a grid and shows the chosen one's rights as check boxes, which Submit
 * turns back into a rights string and saves. The list m_users ties the parts together: load()
 * fills it, a grid row is an index into it, and it keeps the flag each user had when read.
 * setRecord spreads a flag over the boxes and record() gathers it again, with m_shownId
 * remembering whose boxes they are. The save passes both the kept flag and the new one to
 * saveUserRights, so that a change made elsewhere is detected.
 */
#include "users/hakakses.h"

#include "core/connection.h"
#include "core/login.h"
#include "platform/controls.h"
#include "platform/database.h"
#include "platform/grid.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/rows.h"
#include "platform/texts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

namespace users {

namespace {
using platform::texts::Pesan;
// Said when a save would leave no login user who can open this window.
const QString LastRightsEditor =
    QStringLiteral(" Hak Edit Hak Akses tidak bisa dihapus: tidak ada user lain yang memilikinya ... ");
} // namespace

const QString hakakses::Name = QStringLiteral("hakakses");

hakakses::hakakses(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("User Authority"));

    Label1 = platform::titleBand(this, "Label1", QStringLiteral("Setup User Authority"));
    Label2 = new QLabel(QStringLiteral("User List"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    MSHFlexGrid1 = new platform::Grid(this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setHeadings({QStringLiteral("No."), QStringLiteral(" Nama User"), QStringLiteral(" ID")});
    // The number column is narrower than a header section usually gets.
    MSHFlexGrid1->horizontalHeader()->setMinimumSectionSize(1);
    MSHFlexGrid1->setColumnWidthsTwips({300, 1800, 400});

    txtuser = platform::textEntry(this, "txtuser", core::UserNameMaxLength);
    txtuser->setReadOnly(true);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Name"), txtuser);
    SSTab1 = rightsTabControl(this, "chkMelihatLog", RightsCaptions::Editor, chkMelihatLog);

    // Both button pointers are set here, ahead of the connections that use them.
    QHBoxLayout *buttons = submitExitRow(this, Command1, Command2);

    auto *list = new QVBoxLayout;
    list->addWidget(Label2);
    list->addWidget(MSHFlexGrid1);
    auto *rights = new QVBoxLayout;
    rights->addLayout(form);
    rights->addWidget(SSTab1);
    auto *body = new QHBoxLayout;
    body->addLayout(list);
    // The stretch of 1 gives spare width to the rights side, while the user list stays at its own
    // width.
    body->addLayout(rights, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(body);
    layout->addLayout(buttons);

    // Mouse and keyboard choices end in the same slot, which asks the grid for its current row.
    connect(MSHFlexGrid1, &platform::Grid::rowClicked, this, &hakakses::ShowSelectedUser);
    connect(MSHFlexGrid1, &platform::Grid::rowKeyed, this, &hakakses::ShowSelectedUser);
    connect(Command1, &QPushButton::clicked, this, &hakakses::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
}

void hakakses::load()
{
    try {
        m_users = authorityUsers(core::hotelDb());
    } catch (const platform::DbError &e) {
        platform::reportFailure(this, e, QString(), Pesan);
        m_users.clear();
    }
    platform::Rows rows;
    rows.columns = {QStringLiteral("No."), QStringLiteral("user"), QStringLiteral("user_id")};
    // Grid row i must stay m_users[i], since ShowSelectedUser uses the row as an index; the first
    // column shows i + 1, so row 0 reads 1. Sorting or filtering the grid alone would show the
    // wrong user's rights.
    for (int i = 0; i < m_users.size(); ++i)
        rows.data.append({i + 1, m_users[i].name, m_users[i].id});
    MSHFlexGrid1->fill(rows);
    if (!m_users.isEmpty())
        setRecord(m_users.first());
}

UserRights hakakses::record() const
{
    return {txtuser->text(), m_shownId, core::rightsString(boxStates(chkMelihatLog))};
}

void hakakses::setRecord(const UserRights &user)
{
    m_shownId = user.id;
    txtuser->setText(user.name);
    setBoxStates(chkMelihatLog, core::rightsBoxes(user.flag));
}

void hakakses::ShowSelectedUser()
{
    const int row = MSHFlexGrid1->currentRow();
    // A row outside the list, such as -1 for no current row, leaves the shown user and its boxes
    // as they are.
    if (row >= 0 && row < m_users.size())
        setRecord(m_users[row]);
}

void hakakses::Command1_Click()
{
    const UserRights shown = record();
    // Without a shown user there is no row to write, so the button does nothing.
    if (shown.id.isEmpty())
        return;
    // The flag as read comes from m_users, because the boxes already hold the user's edits.
    // Passing the boxes' string for both would make an edit here look like a change made
    // elsewhere.
    QString loadedFlag;
    for (const UserRights &u : m_users)
        if (u.id == shown.id)
            loadedFlag = u.flag;
    RightsSave outcome = RightsSave::NoUser;
    try {
        outcome = saveUserRights(core::hotelDb(), shown.id, loadedFlag, shown.flag);
    } catch (const std::exception &e) {
        platform::reportFailure(this, e, QString(), Pesan);
        return;
    }
    switch (outcome) {
    case RightsSave::NoUser:
        platform::notice(platform::texts::UserNotRegistered, Pesan, this);
        return;
    case RightsSave::LastRightsEditor:
        platform::notice(LastRightsEditor, Pesan, this);
        return;
    // The flag kept in the list is renewed below, and the next save needs that too: with the old
    // one left in place, a second save of the same user would no longer match the stored Flag and
    // would be refused as changed elsewhere.
    case RightsSave::Saved:
        break;
    }
    // Choosing the user again shows the saved rights.
    for (UserRights &u : m_users)
        if (u.id == shown.id)
            u.flag = shown.flag;
    platform::notice(QStringLiteral("Data sudah disimpan !"), Pesan, this);
}

} // namespace users
