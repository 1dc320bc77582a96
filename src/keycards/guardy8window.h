#pragma once

#include "keycards/keycardwindow.h"
#include "platform/widgetsfwd.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <utility>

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
    // The hotel code of txtCoID; nullopt after saying the data is incomplete.
    std::optional<std::int32_t> hotelCode() const;
    // Writes the card the boxes describe and shows the card data; after a
    // written card the next write takes the next card number. The card and
    // the library's result, or nullopt when the data is incomplete or the
    // library missing (said).
    std::optional<std::pair<GuardY8Card, std::int16_t>> writeCardOfBoxes();
    // Reads the guest data of the card on the encoder under the hotel code
    // of txtCoID into Module3 and shows the card data; the library's
    // result, or nullopt when the code or the library is missing (said).
    std::optional<std::int16_t> readGuestInfo();
    // Reads the hotel code of the card on the encoder into txtCoID (later
    // writes use it), with every function of `functions` bound first. No card
    // answering says `noCardText` and the library's result; an id without
    // a code says "Read Card Failed". nullopt after either.
    std::optional<std::int32_t> takeCardHotelCode(std::initializer_list<const char *> functions,
                                                  const QString &noCardText);
    void buzzer();

private:
    std::unique_ptr<GuardY8Lock> m_lock;
};

} // namespace keycards
