#pragma once

#include "core/login.h"
#include "platform/form.h"
#include "platform/widgetsfwd.h"
#include "users/userforms.h"

#include <QWidget>

namespace users {

// "Tambah User": adds a user account with its first rights. On success the
// account and its document counters are saved together and the window
// closes; a refused entry keeps the window open.
class tambahuser : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;

    explicit tambahuser(QWidget *parent = nullptr);

    // The account as the boxes stand (flag: the rights string of the boxes).
    core::NewUser record() const;
    // Fills the boxes; the rights boxes show the flag.
    void setRecord(const core::NewUser &user);

    QLabel *Label1;          // title band
    QLineEdit *txtuser;      // "Username"
    QLineEdit *txtid;        // "User ID"
    QLineEdit *baru1;        // "Password"
    QLineEdit *baru2;        // "RePassword"
    QTabWidget *SSTab1;
    RightsCheckBoxes Check1; // Check1(0)..Check1(58)
    QPushButton *Command1;   // "Check All" / "Uncheck All"
    QPushButton *Command4;   // "Uncheck All", over Command1 after a Check All
    QPushButton *Command3;   // "Submit"
    QPushButton *Command2;   // "Exit"

    void Command1_Click();
    void Command4_Click();
    void Command3_Click();

private:
    void baru2_Enter();

    // Whether the last of Command1's clicks checked every box: what its next
    // click does, held here; the caption only shows it.
    bool m_checkedAll = false;
};

} // namespace users
