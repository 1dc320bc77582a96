#pragma once

#include "platform/vendorlibrary.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace keycards {

// The E-Guard libraries' files in a folder.
inline const QString KatedoorFileName = QStringLiteral("katedoor.so");
inline const QString MrfcomFileName = QStringLiteral("MRFCOM.so");

// The fixed buffers of the E-Guard calls hold this many bytes.
inline constexpr int EguardBufferSize = 128;
inline constexpr int CardIdSize = 16;

// The state the E-Guard windows share for the program run: the result of
// the last library call of any of them, and the card and guest-information
// buffers (128 bytes each, NUL-filled at start). A call sees what the last
// call of another window left in them.
struct Module3 {
    std::int16_t st = 0;
    QByteArray bufCard = QByteArray(EguardBufferSize, '\0');
    QByteArray bufInfo = QByteArray(EguardBufferSize, '\0');
};
Module3 &module3();

// A fixed buffer on its way to a library: its bytes plus a terminator, which
// the library may write into; back() copies all of its bytes into the
// buffer again, so what follows the library's own NUL keeps its earlier
// content.
class FixedBuffer {
public:
    explicit FixedBuffer(QByteArray &buffer) : m_buffer(buffer), m_bytes(buffer + '\0') {}
    char *data() { return m_bytes.data(); }
    void back() { m_buffer = m_bytes.left(m_buffer.size()); }

private:
    QByteArray &m_buffer;
    QByteArray m_bytes;
};

// A fixed buffer as a box shows it: up to its first NUL.
QString BufferText(const QByteArray &buffer);

// The hotel code of a card id: v the first six characters as hexadecimal,
// t the first two; (v mod 16384) + t * 65536. Nothing when the first six
// characters are not hexadecimal digits.
std::optional<std::int32_t> HotelCodeFromCardId(const QString &cardId);

// "YYYY/MM/DD hh:mm" as "YYMMDDHHMM" (a date alone counts as 00:00).
// Nothing when the text holds no such date and time.
std::optional<QString> CardEndTime(const QString &text);

// The four lines of a guest card read into bufInfo, joined by CR.
QString GuestCardText(const QString &info);

// The E-Guard libraries of a folder, each loaded at its first call
// (platform::VendorLibrary: absolute path only). A fixed buffer goes at its
// bytes plus a terminator, and all of its bytes come back, so what follows
// the library's own NUL keeps its earlier content. A call whose function
// cannot be reached sets failure and calls nothing.
class EguardLock {
public:
    explicit EguardLock(const QString &folder);

    std::optional<platform::BindFailure> bindKatedoor(const char *function);
    std::optional<platform::BindFailure> bindMrfcom(const char *function);

    std::int16_t writedoorcard(const QString &path, std::uint8_t overwrite, std::uint8_t building,
                               const QString &lockNo, const QString &endTime, QByteArray &card);
    std::int16_t cleardoorcard(const QString &path, QByteArray &card);
    std::int32_t YGetcoid(QByteArray &cardId);
    std::int16_t YGetGuestCardinfo(std::int32_t hotelCode, QByteArray &card, QByteArray &info);
    void Buzzer(std::int16_t length);
    std::int16_t GetDLLVersion(QByteArray &version);

private:
    platform::VendorLibrary m_katedoor;
    platform::VendorLibrary m_mrfcom;
};

} // namespace keycards
