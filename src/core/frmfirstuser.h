#pragma once

#include "platform/form.h"
#include "platform/widgetsfwd.h"

#include <QWidget>

namespace core {

// "User Pertama": shown at start instead of the login while the user table
// has no user who may log in. It creates that first user with every right
// (createFirstUser), then hands over to the login window. Cancel ends the
// program.
class frmFirstUser : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;
    explicit frmFirstUser(QWidget *parent = nullptr);

    QLineEdit *txtuser;
    QLineEdit *txtid;
    QLineEdit *txtpassword;
    QLineEdit *txtpassword2;
    QPushButton *Command1;
    QPushButton *Command2;

public slots:
    void Command1_Click();
    void Command2_Click();

protected:
    // Closing the window before a user exists ends the program.
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_done = false;
};

} // namespace core
