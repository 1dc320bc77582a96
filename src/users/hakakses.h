#pragma once

#include "platform/form.h"
#include "platform/widgetsfwd.h"
#include "users/accounts.h"
#include "users/userforms.h"

#include <QList>
#include <QWidget>

namespace users {

// "User Authority": lists the users who can log in and rewrites the chosen
// user's rights. The list is read at load; changed boxes are dropped when
// another user is chosen.
class hakakses : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;

    explicit hakakses(QWidget *parent = nullptr);

    void load() override;

    // The shown user, with the rights string of the boxes.
    UserRights record() const;
    // Shows a user: the name and the rights boxes by its flag.
    void setRecord(const UserRights &user);

    QLabel *Label1;             // title band
    QLabel *Label2;             // "User List"
    platform::Grid *MSHFlexGrid1;
    QLineEdit *txtuser;         // "Name", read-only
    QTabWidget *SSTab1;
    RightsCheckBoxes chkMelihatLog; // chkMelihatLog(0)..chkMelihatLog(58)
    QPushButton *Command1;      // "Submit"
    QPushButton *Command2;      // "Exit"

    void Command1_Click();

private:
    // Shows the user of the grid's current row.
    void ShowSelectedUser();

    QList<UserRights> m_users; // as read at load, with the rights saved since
    QString m_shownId;         // the id of the shown user; empty when none
};

} // namespace users
