#pragma once

#include "platform/form.h"

#include <QWidget>

#include <initializer_list>
#include <memory>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace keycards {

class GuardY8Lock;

// "USB": the service window of the E-Guard Y8 USB encoder. It calls each
// function of VKYMRF.so on values typed into its boxes and shows every
// result raw, with the lock maker's own texts: writes a test card, reads a
// card's guest data or kind, its hotel code and its chip id, clears a card,
// sounds the beeper. It shares Module3 with the other E-Guard windows and
// keeps nothing in the database. No menu or window opens it.
class DlEguardY8 : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;

    explicit DlEguardY8(QWidget *parent = nullptr);
    ~DlEguardY8() override;

    void load() override;

    QGroupBox *Frame1; // "card info"
    QComboBox *Combo2;
    QLineEdit *txtCoID;
    QLineEdit *txtLockNo;
    QLineEdit *Text2; // dai
    QLineEdit *Text3; // card number
    QLineEdit *txtETime;
    QRadioButton *Option4; // can open a deadlocked door
    QRadioButton *Option3; // cannot
    QPushButton *cmdreset;
    QPushButton *cmdExit; // close
    QGroupBox *Frame2;    // "最常用函数[base function]"
    QPushButton *cmdbuzzer;
    QPushButton *Command3; // Check Card
    QPushButton *cmdwritecard;
    QPushButton *Command7; // Read
    QPushButton *Command2; // clear card
    QPushButton *Command1; // FLAG: the chip id
    QLineEdit *txtStrHex;  // card data

private:
    void reset();
    std::uint8_t usbflag() const;
    // The library, with every function of the list reachable; null after
    // saying why not.
    GuardY8Lock *lock(std::initializer_list<const char *> functions);

    void writeCard();
    void readCard();
    void checkCard();
    void clearCard();
    void chipId();
    void buzzer();

    std::unique_ptr<GuardY8Lock> m_lock;
};

} // namespace keycards
