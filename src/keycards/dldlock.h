#pragma once

#include "handoffs/dldlock.h"
#include "keycards/dlockcards.h"
#include "keycards/keycardwindow.h"
#include "platform/widgetsfwd.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace locksdk {
class LockSdk;
struct LockCall;
}

namespace keycards {

// "D-Lock Keycard": writes, erases and reads guest key cards of the D-Lock
// locks through the encoder library LockSDK.so (folder: keycards's
// LockLibraryFolder). The guest list, the check-in form and the check-out
// form fill it with handoffs::DLDLockSetup and show it.
//
// A card written or erased (library result 1) is recorded with its
// activity-log row, and a first card's times on the stay, in one
// transaction; a failed call shows its result box and changes nothing.
class DLDLock : public KeyCardWindow {
    Q_OBJECT
public:
    static const QString Name;

    explicit DLDLock(QWidget *parent = nullptr);
    ~DLDLock() override;

    void load() override;

    QLabel *Label1; // banner
    QLabel *Label2, *Label3, *Label4;
    QLineEdit *txtroom;    // lock number: the stay's key number
    QLineEdit *txtInTime;  // in time of a first card
    QLineEdit *txtOutTime; // out time of a first card
    QLineEdit *citim;      // hidden: the stay's stored card in time, empty when none
    QLineEdit *cotim;      // hidden: the stay's stored card out time
    QCheckBox *Check1;     // hidden "CI": ticked writes cards, cleared erases them
    QRadioButton *IDD102_1000; // "4-T57"
    QRadioButton *IDD102_1001; // "5-RF50"
    QPushButton *IDD102_1002;  // Check Connection
    QPushButton *IDD102_1003;  // Write Card
    QPushButton *IDD102_1005;  // Delete Card
    QPushButton *IDD102_1009;  // Read Card
    QPushButton *Command2;     // Day Use
    QPushButton *IDD102_1011;  // Update Time CI = Now
    QPushButton *Command1;     // C/O Tommorrow
    QPushButton *Command5;     // Exit

    std::int16_t cardType() const { return m_cardType; }

private:
    void apply(const handoffs::DLDLockSetup &setup);
    // The library, bound at its first call to the folder of the settings;
    // null (and said) when the settings cannot be read.
    locksdk::LockSdk *lockSdk();
    // Whether the library was reached and answered 1 (success); its answer
    // is kept and said either way.
    bool succeeded(const locksdk::LockCall &call);
    // Makes the guest card for the room with the times; true when the
    // library was reached and said it made the card (a failure is said).
    bool makeGuestCard(const QString &inTime, const QString &outTime);

    void checkConnection();
    void writeCard();
    void deleteCard();
    void readCard();
    void dayUse();
    // Records a card the encoder made or erased: the stay's card times
    // when given (the guest list then reloads) and the log row, together.
    void recordCard(const std::optional<CardTimes> &times, const core::ActivityEntry &row);

    // The room and the stay's stored card times, as handed over; txtroom,
    // citim and cotim show them.
    QString m_room = QStringLiteral("203");
    QString m_storedIn, m_storedOut;
    QString m_inTime, m_outTime; // the window's card times; txtInTime and txtOutTime show them
    std::int16_t m_cardType = 0;
    std::int16_t m_result = 0;
    std::unique_ptr<locksdk::LockSdk> m_sdk;
};

} // namespace keycards
