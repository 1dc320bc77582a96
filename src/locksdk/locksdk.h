#pragma once

#include "platform/vendorlibrary.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace locksdk {

// The D-Lock encoder library's file in a folder.
inline const QString LockSdkFileName = QStringLiteral("LockSDK.so");

// Card types of TP_Configuration.
inline constexpr std::int16_t CardTypeT57 = 4;
inline constexpr std::int16_t CardTypeRF50 = 5;

// The library's buffers for texts it fills: 100 blanks.
inline constexpr int CardBufferLength = 100;

// One call of the library. When failure is set the library or the function
// could not be reached and nothing was called; otherwise result is what
// the library answered, 1 meaning done.
struct LockCall {
    std::optional<platform::BindFailure> failure;
    std::int16_t result = 0;

    bool reached() const { return !failure.has_value(); }
    bool done() const { return reached() && result == 1; }
};

// What TP_ReadGuestCard wrote: each text cut at its first NUL, blanks
// around it dropped.
struct ReadCard {
    QString cardNo;
    QString lockNo;
    QString inTime;
    QString outTime;
};

// The D-Lock encoder library LockSDK.so of a folder, loaded at its first
// call (platform::VendorLibrary: absolute path only, no search path). Texts
// go as zero-terminated single-byte buffers the library may write into;
// every card number, and every text the library fills, starts as 100
// blanks.
class LockSdk {
public:
    // folder must be absolute; the library is folder/LockSDK.so.
    explicit LockSdk(const QString &folder);

    const QString &path() const { return m_library.path(); }

    // Readies the library for the card type (CardTypeT57, CardTypeRF50).
    LockCall TP_Configuration(std::int16_t cardType);
    // Writes a guest card for the lock number, valid from inTime to outTime
    // (texts as given, unexamined); the last argument goes as a 32-bit 0.
    LockCall TP_MakeGuestCard(const QString &lockNo, const QString &inTime, const QString &outTime);
    // Cancels (blanks) the card on the encoder.
    LockCall TP_CancelCard();
    // Reads the card on the encoder; card is filled only when reached.
    LockCall TP_ReadGuestCard(ReadCard &card);

private:
    platform::VendorLibrary m_library;
};

// The read report: four lines, each ended by CR LF, of IDS_STRING_CARDNO,
// IDS_STRING_LOCKNO, IDS_STRING_INTIME and IDS_STRING_OUTTIME each followed
// by its value.
QString ReadCardReportText(const ReadCard &card);

// The "Read Card" click of the lock windows: reads the card; a result
// other than 1 goes to ShowLockSdkResult, a card read is shown as the read
// report in an information box titled IDS_STRING_MSG. Nothing else changes.
// When the library cannot be reached nothing is shown: the returned call
// carries the failure for the caller to say in its own words.
LockCall ReadCardAndReport(LockSdk &sdk);

// Time texts of the lock windows, from the program's clock: now as
// "yyyy-MM-dd HH:mm:ss", and tomorrow at noon ("yyyy-MM-dd 12:00:00").
QString NowText();
QString TomorrowNoon();

// The hotel program's words for a library that cannot be reached:
// " Library kunci tidak bisa dibuka : " + path, or
// " Fungsi " + name + " tidak ada di " + path.
QString LockLibraryFailureText(const platform::BindFailure &failure);
// Shows that text in a warning box.
void ShowLockLibraryFailure(const platform::BindFailure &failure);

} // namespace locksdk
