#pragma once

#include "platform/form.h"
#include "platform/widgetsfwd.h"

#include <QString>
#include <QWidget>

namespace frontoffice {

// "Room Transfer": moves an in-house stay to another room.
//
// Opened with handoffs::pindahkamarSetup{notamu} once the caller has checked
// the stay (transferStay). Each opening starts with no target room and reads
// the stay afresh; should it be gone or checked out by then, the window says
// so and closes.
//
// Select opens the room picker in transfer mode, which refuses occupied and
// out-of-order rooms and hands back the room and its key number. Process
// asks, asks again for a vacant dirty target (refused there when dirty
// rooms are barred), then moves the stay (TransferStayRoom), reloads the
// Guest In House list and closes. A failure keeps the window open with
// nothing written. Exit closes without writing.
class pindahkamar : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;

    explicit pindahkamar(QWidget *parent = nullptr);

    void selectRoom();       // "Select"
    void TransferStayRoom(); // "Process"

    QLabel *Label1;   // title band
    QLineEdit *Text1; // stay number
    QLineEdit *Text2; // guest name
    QLineEdit *Text3; // room now
    QLineEdit *Text4; // target room, from the picker
    QLineEdit *Text5; // hidden: the stay's key number, then the target's
    QPushButton *Command1; // "Select"
    QPushButton *Command5; // "Process"
    QPushButton *Command3; // "Exit"

private:
    void open(const QString &notamu);

    // The stay as it was read when the window opened, and the room the
    // picker handed back; the boxes only show them.
    QString m_notamu;
    QString m_room;
    QString m_target;
};

} // namespace frontoffice
