#pragma once

#include "handoffs/dlguardy8.h"
#include "keycards/guardy8window.h"
#include "platform/widgetsfwd.h"

namespace keycards {

// "Door Lock E-Guard Y8": writes, reads and clears guest key cards of the
// E-Guard Y8 lock on a USB encoder through VKYMRF.so (folder:
// LockLibraryFolder), sharing the result and card buffers of Module3 with
// the other E-Guard windows. The guest list, the check-in form and the
// check-out form fill it with handoffs::DlGuardY8Setup and show it; the
// check-out form also disables "Write Card", which then stays disabled
// until the window closes. The hotel code is the one a caller handed or a
// card gave; the window keeps nothing in the database.
class DlGuardY8 : public GuardY8Window {
    Q_OBJECT
public:
    static const QString Name;

    explicit DlGuardY8(QWidget *parent = nullptr);

    QLabel *Label1; // title band
    QLineEdit *txtNama;
    QLineEdit *txtCi;
    QGroupBox *Frame1; // "card info"
    QGroupBox *Frame2; // "最常用函数[base function]"
    QPushButton *Command7; // info
    QPushButton *Command1; // FLAG
    QPushButton *Command4;  // Read Card
    QPushButton *Command2;  // Clear Card
    QPushButton *Command12; // Keluar

private:
    void apply(const handoffs::DlGuardY8Setup &setup);

    void writeCard();
    void readCard();
    // ReadGuestCardY8: the guest data of the card on the encoder under the
    // hotel code of txtCoID.
    void readGuestCard();
    void clearCard();
    void flag();
    void detail();
};

} // namespace keycards
