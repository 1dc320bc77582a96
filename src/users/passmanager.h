#pragma once

#include "handoffs/passmanager.h"
#include "platform/form.h"
#include "platform/widgetsfwd.h"

#include <QString>
#include <QWidget>

namespace users {

// "Password": asks for the supervisor password before a room goes out of
// order (housekeeping list) or a check-out is cancelled (cashier list). The
// caller hands a handoffs::PassManagerSetup; the window shows that action's
// "Save", writes the change, logs it, closes and has the caller reload.
class PassManager : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;

    explicit PassManager(QWidget *parent = nullptr);

    QLabel *Label1;      // title band
    QLabel *Label7;      // "Input Password"
    QLineEdit *Text8;    // the password typed, masked
    QLabel *Label3;      // "Description"
    QLineEdit *Text10;   // out of order: the reason
    QPushButton *Command1;  // "Save": out of order
    QPushButton *Command11; // "Save": cancel check-out
    QPushButton *Command10; // "Exit"
    QLineEdit *Text6;    // out of order: the room; cancel: the folio (not shown)
    QLineEdit *Text2;    // cancel: the room (not shown)
    QLineEdit *Text1;    // cancel: the stay (not shown)

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply(const handoffs::PassManagerSetup &setup);
    void resetToLoadState();
    // The test that opens each action: false (said, Text8 focused with its
    // text selected) unless the password is right.
    bool passwordAccepted();
    void passwordEntered();
    void saveOutOfOrder();
    void saveCancelCheckOut();

    // What the opener handed over: the room (and for out of order its status
    // as the list showed it), or the stay, room and folio of a cancelled
    // check-out. Text6, Text2 and Text1 only show them.
    handoffs::PassManagerSetup m_setup;
};

} // namespace users
