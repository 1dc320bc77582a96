#pragma once

#include "platform/form.h"
#include "platform/widgetsfwd.h"
#include "users/accounts.h"

#include <QWidget>

namespace users {

// "Change Password": replaces a user's password after the old one is
// given. On success the window closes without a message.
class gantipass : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;

    explicit gantipass(QWidget *parent = nullptr);

    PasswordChange record() const;
    void setRecord(const PasswordChange &change);

    QLabel *Label1;          // title band
    QLineEdit *txtuser;      // the user's name
    QLineEdit *txtPassword;  // the old password
    QLineEdit *baru1;        // the new password
    QLineEdit *baru2;        // the new password again
    QPushButton *Command1;   // "Submit"
    QPushButton *Command2;   // "Exit"

    void Command1_Click();

private:
    void baru2_Enter();
};

} // namespace users
