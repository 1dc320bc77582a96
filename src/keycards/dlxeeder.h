#pragma once

#include "core/activitylog.h"
#include "keycards/xeedersocketwindow.h"
#include "platform/widgetsfwd.h"

#include <optional>

namespace keycards {

// "Door Lock Xeeder": writes, reads and erases a guest's key card on the
// Xeeder encoder service over TCP. The guest list and the check-out window
// fill it (handoffs::DLXeederSetup) and show it; the user connects, then
// writes, reads or erases. A write, day use or erase is logged once the
// service confirms it.
class DLXeeder : public XeederSocketWindow {
    Q_OBJECT
public:
    static const QString Name;

    explicit DLXeeder(QWidget *parent = nullptr);

    void load() override;

    // Empties the card boxes Text2 to Text9.
    void ClearCardFields();

    QLabel *Label1; // heading
    QLineEdit *Text1;  // status
    QLineEdit *Text2;  // card number of the last card read
    QLineEdit *Text3;  // room field
    QLineEdit *Text4;  // card kind
    QLineEdit *Text5;  // card type
    QLineEdit *Text6;  // check-in
    QLineEdit *Text7;  // check-out
    QLineEdit *Text8;  // name
    QLineEdit *Text9;  // last reply
    QLineEdit *Text10; // service address
    QLineEdit *Text11; // service port
    QLineEdit *Text12; // last issue command
    QPushButton *Command4; // Tulis Ke Kartu
    QPushButton *Command3; // Baca Kartu
    QPushButton *Command1; // Day Use
    QPushButton *Command2; // Hapus
    QPushButton *Command5; // Keluar
    QPushButton *Command6; // Connect
    QPushButton *Command7; // Disconnect
    QRadioButton *Option1; // write
    QRadioButton *Option2; // read
    QRadioButton *Option3; // erase

private:
    void Command4_Click();
    void Command3_Click();
    void Command1_Click();
    void Command2_Click();
    void Command6_Click();
    void Command7_Click();
    void connected() override;
    void closed() override;
    void failed() override;
    void replied(const QString &reply) override;
    void dropped() override;

    bool connectionGuard();
    bool cardGuard();
    // Sends the command when connected; otherwise says so. The log entry
    // waits for the service's success reply; any earlier one is dropped.
    bool send(const QString &command, std::optional<core::ActivityEntry> logOnSuccess);
    // Builds, checks and sends an issue command with the given check-out.
    void issueCard(const QString &checkOut, core::activity::KeyAction action);

    void setStatus(const QString &status);

    std::optional<core::ActivityEntry> m_pendingLog;
    // The card as the window holds it (loaded by the caller or read from
    // the card); Text2 to Text8 show it.
    struct Card {
        QString number, room, kind, type, checkIn, checkOut, name;
    };
    Card m_card;
    QString m_status;  // Text1 shows it
    QString m_address; // the service's, from the settings; Text10 shows it
    QString m_port;    // Text11 shows it
};

} // namespace keycards
