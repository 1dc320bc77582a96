#pragma once

#include "handoffs/dlguardy8.h"
#include "platform/form.h"

#include <QWidget>

#include <initializer_list>
#include <memory>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace keycards {

class GuardY8Lock;
struct GuardY8Card;

// "Door Lock E-Guard Y8": writes, reads and clears guest key cards of the
// E-Guard Y8 lock on a USB encoder through VKYMRF.so (folder:
// LockLibraryFolder), sharing the result and card buffers of Module3 with
// the other E-Guard windows. The guest list, the check-in form and the
// check-out form fill it with handoffs::DlGuardY8Setup and show it; the
// check-out form also disables "Write Card", which then stays disabled
// until the window closes. The hotel code is the one a caller handed or a
// card gave; the window keeps nothing in the database.
class DlGuardY8 : public QWidget, public platform::Form {
    Q_OBJECT
public:
    static const QString Name;

    explicit DlGuardY8(QWidget *parent = nullptr);
    ~DlGuardY8() override;

    void load() override;

    QLabel *Label1; // title band
    QLineEdit *txtCoID;
    QLineEdit *txtLockNo;
    QLineEdit *txtNama;
    QLineEdit *txtCi;
    QLineEdit *txtETime;
    QGroupBox *Frame1; // "card info"
    QComboBox *Combo2; // encoder
    QLineEdit *Text2;  // dai
    QLineEdit *Text3;  // card number
    QRadioButton *Option4; // can open a deadlocked door
    QRadioButton *Option3; // cannot
    QPushButton *cmdreset;
    QLineEdit *txtStrHex; // card data
    QGroupBox *Frame2;    // "最常用函数[base function]"
    QPushButton *cmdbuzzer;
    QPushButton *Command7; // info
    QPushButton *Command1; // FLAG
    QPushButton *cmdwritecard;
    QPushButton *Command4;  // Read Card
    QPushButton *Command2;  // Clear Card
    QPushButton *Command12; // Keluar

private:
    void apply(const handoffs::DlGuardY8Setup &setup);
    void reset();
    std::uint8_t usbflag() const;
    // The library, with every function of the list reachable; null after
    // saying why not.
    GuardY8Lock *lock(std::initializer_list<const char *> functions);

    void writeCard();
    void readCard();
    // ReadGuestCardY8: the guest data of the card on the encoder under the
    // hotel code of txtCoID.
    void readGuestCard();
    void clearCard();
    void flag();
    void buzzer();
    void detail();

    std::unique_ptr<GuardY8Lock> m_lock;
};

} // namespace keycards
