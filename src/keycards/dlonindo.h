#pragma once

#include "core/activitylog.h"
#include "handoffs/dlonindo.h"
#include "keycards/keycardwindow.h"
#include "platform/widgetsfwd.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace keycards {

class OnityLock;

// "Door Lock Onindo - Onity": writes, reads, erases and checks out guest
// key cards of the Onity locks through the encoder library LockDll.so
// (folder: LockLibraryFolder). The guest list, the check-in form and the
// check-out form fill it with handoffs::DlOnindoSetup and show it.
//
// The card is held as typed values: the room, ID number, times and name a
// caller hands over (or a card read replaces), and the number of the card
// last read or written. The boxes Text2 to Text8 only show them; a call to
// the library takes the held values, never a box's text.
//
// Every call's 32-bit result goes into the result box Text9 as hexadecimal
// text, and every change of Text9 sets the status line Text1. A write,
// erase, check-out or day use that the library reports done (0) appends
// one activity-log row; a failed call changes only Text9 and Text1.
class DlOnindo : public KeyCardWindow {
    Q_OBJECT
public:
    static const QString Name;

    explicit DlOnindo(QWidget *parent = nullptr);
    ~DlOnindo() override;

    void load() override;

    QLabel *Label1; // banner
    QLineEdit *Text1;  // status
    QLineEdit *Text2;  // card number
    QLineEdit *Text3;  // room number for the lock
    QLineEdit *Text4;  // ID number
    QLineEdit *Text5;  // card status
    QLineEdit *Text6;  // check-in, yyyymmddhhmm
    QLineEdit *Text7;  // check-out, yyyymmddhhmm
    QLineEdit *Text8;  // guest name
    QLineEdit *Text9;  // result box
    QLineEdit *Text12; // card times of the last read
    QLineEdit *DBLocText; // hidden: the lock system's database
    QCheckBox *CK_OVER;   // "Overwrite"
    QPushButton *Command6; // Connect
    QPushButton *Command7; // Disconnect
    QPushButton *Command4; // Tulis Ke Kartu
    QPushButton *Command3; // Baca Kartu
    QPushButton *Command1; // Day Use
    QPushButton *Command2; // Hapus
    QPushButton *Command8; // Check Out
    QPushButton *Command5; // Keluar

private:
    void apply(const handoffs::DlOnindoSetup &setup);
    // The library, bound at its first use to the folder of the settings.
    // Null when the settings cannot be read (already reported); otherwise
    // the function is reachable, or its failure was shown and null returned.
    OnityLock *lockFor(const char *function);

    void connectEncoder();
    void disconnectEncoder();
    void writeCard();
    void readCard();
    void eraseCard();
    void checkOutCard();
    void dayUse();
    // Shows a library call's result in Text9 and returns it.
    std::int32_t showResult(std::int32_t result);
    // Holds the number of the card read or written; Text2 shows it.
    void holdCardNumber(std::int32_t cardNo);
    // The held card number for an erase or a check-out; false (and said)
    // when no card was read or written.
    bool cardNumber(std::int32_t &cardNo);
    void writeKey(const QString &times, bool overwrite, core::activity::KeyAction action);
    void logCard(core::activity::KeyAction action);

    // The card as the window holds it: handed over by the caller or read
    // from the card; Text2 (number), Text3 (room), Text4 (ID), Text6 and
    // Text7 (check-in and check-out, yyyymmddhhmm) and Text8 (name) show it.
    struct Card {
        std::optional<std::int32_t> number; // none until a card is read or written
        QString room, id, checkIn, checkOut, name;
    };
    Card m_card;
    std::unique_ptr<OnityLock> m_lock;
    QString m_lockDatabase; // the lock system's database from the settings; DBLocText shows it
};

} // namespace keycards
