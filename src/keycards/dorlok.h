#pragma once

#include "keycards/xeedersocketwindow.h"
#include "platform/widgetsfwd.h"

namespace keycards {

// The console for trying the Xeeder encoder service by hand: connect to an
// address and port typed in, send a raw command, read, write or erase a
// card, and see the raw reply and the fields of a card read. It writes
// nothing to the database.
class DorLok : public XeederSocketWindow {
    Q_OBJECT
public:
    static const QString Name;

    explicit DorLok(QWidget *parent = nullptr);

    void load() override;

    // Empties the card boxes Text7 to Text15.
    void ClearCardFields();

    QLabel *Label1; // heading
    QLineEdit *Text1;      // service address
    QLineEdit *Text2;      // service port
    QLineEdit *Text3;      // raw command for Send
    QPlainTextEdit *Text4; // last reply
    QLineEdit *Text5;      // issue command built by Write
    QLineEdit *Text6;      // status of the last reply
    QLineEdit *Text7;      // card number
    QLineEdit *Text8;      // room field
    QLineEdit *Text9;      // card kind
    QLineEdit *Text10;     // card type
    QLineEdit *Text11;     // check-in date, 8 digits
    QLineEdit *Text12;     // check-in time, 4 digits
    QLineEdit *Text13;     // check-out date
    QLineEdit *Text14;     // check-out time
    QLineEdit *Text15;     // name
    QGroupBox *Frame1;     // "Data"
    QPushButton *Command1; // Connection
    QPushButton *Command3; // Disconnection
    QPushButton *Command2; // Send
    QPushButton *Command4; // Read
    QPushButton *Command5; // Write
    QPushButton *Command6; // Erase
    QRadioButton *Option1; // Send
    QRadioButton *Option2; // Read
    QRadioButton *Option3; // Clear

private:
    void Command1_Click();
    void Command3_Click();
    void Command2_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void connected() override;
    void closed() override;
    void failed() override;
    void replied(const QString &reply) override;

    // Selects the option, empties the reply box and sends when connected.
    void command(QRadioButton *option, const QString &text);
};

} // namespace keycards
