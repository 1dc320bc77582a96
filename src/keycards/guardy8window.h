#pragma once

#include "keycards/keycardwindow.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace keycards {

class GuardY8Lock;
struct GuardY8Card;

// The E-Guard Y8 family: the windows over VKYMRF.so and its USB encoder
// (folder: LockLibraryFolder). They share the encoder list, the card
// fields a write takes (hotel code, card number, dai, deadlock option, end
// time, lock number), RESET, the beeper and the library bound at first use.
// Each window builds these controls in its own layout and sets the members.
class GuardY8Window : public KeyCardWindow {
    Q_OBJECT
public:
    ~GuardY8Window() override;

    // The encoders, card number and hotel code 0, then RESET.
    void load() override;

    QComboBox *Combo2 = nullptr;      // encoder
    QLineEdit *txtCoID = nullptr;     // hotel code
    QLineEdit *txtLockNo = nullptr;
    QLineEdit *Text2 = nullptr;       // dai
    QLineEdit *Text3 = nullptr;       // card number
    QLineEdit *txtETime = nullptr;
    QRadioButton *Option4 = nullptr;  // can open a deadlocked door
    QRadioButton *Option3 = nullptr;  // cannot
    QPushButton *cmdreset = nullptr;
    QPushButton *cmdbuzzer = nullptr;
    QPushButton *cmdwritecard = nullptr;
    QLineEdit *txtStrHex = nullptr;   // card data

protected:
    using KeyCardWindow::KeyCardWindow;

    // The deadlock options and RESET, in `frame`.
    void buildCardOptions(QWidget *frame);
    // Connects RESET and the beeper; call once the controls are built.
    void connectShared();

    // A dai of 0, card number 0, lock 010203, tomorrow 14:00, no card data,
    // and the deadlock option on.
    void reset();
    std::uint8_t usbflag() const;
    // The library, with every function of the list reachable; null after
    // saying why not.
    GuardY8Lock *lock(std::initializer_list<const char *> functions);
    // The card the boxes describe; nullopt after saying the data is
    // incomplete.
    std::optional<GuardY8Card> cardOfBoxes() const;
    // The hotel code of txtCoID; nullopt after saying the data is incomplete.
    std::optional<std::int32_t> hotelCode() const;
    // A written card: the next write takes the next card number.
    void cardWritten(const GuardY8Card &card);
    void buzzer();

private:
    std::unique_ptr<GuardY8Lock> m_lock;
};

} // namespace keycards
