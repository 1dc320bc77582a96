#pragma once

#include "platform/messages.h"
#include "platform/vendorlibrary.h"
#include "platform/widgetsfwd.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>

namespace keycards {

// The E-Guard Y8 USB encoder library's file in a folder.
inline const QString VkymrfFileName = QStringLiteral("VKYMRF.so");

// The encoder choice as the library takes it: 1 for the first encoder
// ("USB01", list position 0), 2 for any other.
std::uint8_t UsbFlag(int encoderIndex);

// The hotel code of a card id read on an E-Guard Y8 encoder: with USB01 the
// first six characters as hexadecimal, with USB02 HotelCodeFromCardId.
// Nothing when the first six characters are not hexadecimal digits.
std::optional<std::int32_t> GuardY8HotelCode(const QString &cardId, std::uint8_t usbflag);

// A box's whole number as a Long or an Integer; nothing when the box holds
// no whole number of that range (blanks around it are allowed).
std::optional<std::int32_t> WholeLong(const QString &text);
std::optional<std::int16_t> WholeInteger(const QString &text);

// The arguments of a guest-card write, as taken from the window's boxes.
struct GuardY8Card {
    std::uint8_t usbflag = 1;
    std::int32_t dlscoid = 0;
    std::int16_t cardno = 0;
    std::int16_t dai = 0;
    std::uint8_t llock = 1;
    QString etime;  // "YYMMDDHHMM"
    QString lockid;
};

// The card the boxes describe; nothing when the hotel code, dai, card number
// or end time does not convert.
std::optional<GuardY8Card> GuardY8CardFrom(std::uint8_t usbflag, const QString &coid, const QString &cardno,
                                           const QString &dai, bool canOpenDeadlock, const QString &endTime,
                                           const QString &lockid);

// The card number after a successful write: cardno + 1, remainder of 16
// with the sign of the dividend (15 gives 0, -5 gives -4).
int NextCardNumber(std::int16_t cardno);

// A message box as a window shows it.
struct CardMessage {
    QString text;
    platform::MsgIcon icon = platform::MsgIcon::None;
};

// What the key-card window says of a guest-card reading: info and card the
// buffers as the boxes show them. Every result is said; those the lock maker
// gave no text for say "Read Card Failed".
CardMessage GuestCardMessageY8(std::int16_t result, const QString &info, const QString &card);

// The detailed guest card (serial, lock id, issue and end time, open-deadlock
// flag, the whole guest information).
QString GuestCardDetail(const QString &info, std::uint8_t usbflag);

// What the diagnostic window says of a guest-card reading, the lock maker's
// texts as they stand; nothing for the results they leave silent.
std::optional<CardMessage> DiagnosticReadMessage(std::int16_t result, const QString &info, const QString &card,
                                                 std::uint8_t usbflag);

// The E-Guard Y8 library of a folder, loaded at its first call
// (platform::VendorLibrary: absolute path only). Fixed buffers go as
// FixedBuffer does. Check reachable() first: a function that cannot be
// reached is not called, and its call gives a result that is no success
// (INT16_MIN).
class GuardY8Lock {
public:
    explicit GuardY8Lock(const QString &folder);

    // The first function of the list that cannot be reached, or nothing.
    std::optional<platform::BindFailure> reachable(std::initializer_list<const char *> functions);

    std::int16_t writeguestcardvy(const GuardY8Card &card, QByteArray &bufCard);
    std::int16_t CardErasevy(std::uint8_t usbflag, std::int32_t hotelCode, QByteArray &bufCard);
    std::int32_t Getcoidvy(std::uint8_t usbflag, QByteArray &cardId);
    std::int16_t GetGuestCardinfovy(std::uint8_t usbflag, std::int32_t hotelCode, QByteArray &bufCard,
                                    QByteArray &bufInfo);
    void Buzzervy(std::uint8_t usbflag, std::uint8_t length);
    std::int16_t ReadCardID_T5557vy(std::uint8_t usbflag, QByteArray &id);

private:
    platform::VendorLibrary m_library;
};

// A window's library, made at its first use for the folder of the settings,
// with every function of the list reachable; null after saying why not
// (the settings cannot be read, the library or a function is missing).
GuardY8Lock *ReachableGuardY8(QWidget *window, std::unique_ptr<GuardY8Lock> &lock,
                              std::initializer_list<const char *> functions);

} // namespace keycards
