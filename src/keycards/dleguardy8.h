#pragma once

#include "keycards/guardy8window.h"
#include "platform/widgetsfwd.h"

namespace keycards {

// "USB": the service window of the E-Guard Y8 USB encoder. It calls each
// function of VKYMRF.so on values typed into its boxes and shows every
// result raw, with the lock maker's own texts: writes a test card, reads a
// card's guest data or kind, its hotel code and its chip id, clears a card,
// sounds the beeper. It shares Module3 with the other E-Guard windows and
// keeps nothing in the database. No menu or window opens it.
class DlEguardY8 : public GuardY8Window {
    Q_OBJECT
public:
    static const QString Name;

    explicit DlEguardY8(QWidget *parent = nullptr);

    QGroupBox *Frame1; // "card info"
    QPushButton *cmdExit; // close
    QGroupBox *Frame2;    // "最常用函数[base function]"
    QPushButton *Command3; // Check Card
    QPushButton *Command7; // Read
    QPushButton *Command2; // clear card
    QPushButton *Command1; // FLAG: the chip id

private:
    void writeCard();
    void readCard();
    void checkCard();
    void clearCard();
    void chipId();
};

} // namespace keycards
