#pragma once

#include "platform/form.h"
#include "platform/widgetsfwd.h"

#include <QWidget>

namespace core {

struct LoginResult;

// The login window "Login": the program's first window. Its load opens the
// hotel database and shows the splash on top; OK checks the name and
// password and, when they match, opens the main window with the dashboard,
// writes the login state and closes itself. Cancel ends the program.
class frmuser : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;
    explicit frmuser(QWidget *parent = nullptr);

    void load() override;

    QLabel *Label1;
    QLabel *Label2;
    QLineEdit *txtuser;
    QLineEdit *txtpassword;
    QPushButton *Command1;
    QPushButton *Command2;

public slots:
    void Command1_Click();
    void Command2_Click();

protected:
    void paintEvent(QPaintEvent *event) override;
    // Closing the window without a granted login ends the program.
    void closeEvent(QCloseEvent *event) override;

private:
    void succeed(const LoginResult &granted);
    bool m_granted = false;
};

} // namespace core
