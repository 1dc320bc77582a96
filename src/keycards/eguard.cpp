/*
 * Calls two vendor libraries through fixed byte buffers and converts the texts that go with them.
 * Each library call looks up its function, wraps the caller's buffers in FixedBuffer, calls, and
 * copies the bytes back. HotelCodeFromCardId turns a card id into the kind of number
 * YGetGuestCardinfo takes, while BufferText and GuestCardText make buffer content readable. The
 * state from module3() is one object for all its callers, so its buffers carry over from call to
 * call.
 */
#include "keycards/eguard.h"

#include <QDateTime>
#include <QDir>

#include <cstring>

namespace keycards {

namespace {

using WriteDoorCardFn = std::int16_t(char *, std::uint8_t, std::uint8_t, char *, char *, char *);
using ClearDoorCardFn = std::int16_t(char *, char *);
using GetCoidFn = std::int32_t(char *);
using GuestCardInfoFn = std::int16_t(std::int32_t, char *, char *);
using BuzzerFn = std::int16_t(std::int16_t);
using VersionFn = std::int16_t(char *);

bool isHex(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))
           || (c >= QLatin1Char('a') && c <= QLatin1Char('f'));
}

} // namespace

Module3 &module3()
{
    // Created at the first call and kept until the program ends. Callers must hold it by
    // reference, since a copy would no longer share its buffers and result.
    static Module3 state;
    return state;
}

QString BufferText(const QByteArray &buffer)
{
    // The length is capped at the buffer's size, so a buffer without any NUL is taken whole.
    // Latin-1 gives one character per byte, which keeps positions in the text equal to positions
    // in the buffer.
    return QString::fromLatin1(buffer.constData(), qsizetype(qstrnlen(buffer.constData(), uint(buffer.size()))));
}

std::optional<std::int32_t> HotelCodeFromCardId(const QString &cardId)
{
    if (cardId.size() < 6)
        return std::nullopt;
    // Each character is tested because toInt with base 16 would also accept a sign or a 0x prefix.
    for (int i = 0; i < 6; ++i)
        if (!isHex(cardId.at(i)))
            return std::nullopt;
    // Example: "01A2B3" gives v = 107187 and t = 1; 107187 mod 16384 is 8883, and adding 65536
    // makes 74419. Six hexadecimal digits cannot overflow 32 bits.
    const std::int32_t v = cardId.left(6).toInt(nullptr, 16);
    const std::int32_t t = cardId.left(2).toInt(nullptr, 16);
    return (v % 16384) + t * 65536;
}

std::optional<QString> CardEndTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    // The first format that fits the whole text wins. "2024/05/07 9:30" needs the single H and
    // becomes "2405070930"; seconds are accepted but dropped, and "2024/05/07" becomes
    // "2405070000".
    for (const char *format : {"yyyy/MM/dd HH:mm", "yyyy/MM/dd H:mm", "yyyy/MM/dd HH:mm:ss", "yyyy/MM/dd"}) {
        const QDateTime moment = QDateTime::fromString(trimmed, QString::fromLatin1(format));
        if (moment.isValid())
            return moment.toString(QStringLiteral("yyMMddHHmm"));
    }
    return std::nullopt;
}

QString GuestCardText(const QString &info)
{
    // Positions as counted from 1 on the card: room 4-6, check-in 9-20,
    // check-out 21-32.
    const auto at = [&info](int from, int length) { return info.mid(from - 1, length); };
    // Twelve digits such as "202405071430" become "2024-05-07  14:30". If info is too short, mid
    // returns shorter or empty pieces, so the separators remain without digits.
    const auto moment = [&at](int from) {
        return at(from, 4) + QLatin1Char('-') + at(from + 4, 2) + QLatin1Char('-') + at(from + 6, 2)
               + QStringLiteral("  ") + at(from + 8, 2) + QLatin1Char(':') + at(from + 10, 2);
    };
    const QChar cr(13);
    return QStringLiteral("Read Card Success") + cr + QStringLiteral("No. Room : ") + at(4, 3) + cr
           + QStringLiteral("CI Time : ") + moment(9) + cr + QStringLiteral("CO Time : ") + moment(21);
}

EguardLock::EguardLock(const QString &folder)
    : m_katedoor(QDir(folder).filePath(KatedoorFileName)), m_mrfcom(QDir(folder).filePath(MrfcomFileName))
{
}

std::optional<platform::BindFailure> EguardLock::bindKatedoor(const char *function)
{
    // The type void() serves only to look the name up; nothing is called through it. An empty
    // result means the function was found.
    std::optional<platform::BindFailure> failure;
    m_katedoor.function<void()>(function, failure);
    return failure;
}

std::optional<platform::BindFailure> EguardLock::bindMrfcom(const char *function)
{
    std::optional<platform::BindFailure> failure;
    m_mrfcom.function<void()>(function, failure);
    return failure;
}

// Returns 0 when the function cannot be reached, and the reason stays in here. Calling
// bindKatedoor beforehand is what reveals a missing function.
std::int16_t EguardLock::writedoorcard(const QString &path, std::uint8_t overwrite, std::uint8_t building,
                                       const QString &lockNo, const QString &endTime, QByteArray &card)
{
    std::optional<platform::BindFailure> failure;
    auto *fn = m_katedoor.function<WriteDoorCardFn>("writedoorcard", failure);
    if (!fn)
        return 0;
    platform::TextBuffer p(path, 0);
    platform::TextBuffer lock(lockNo, 0);
    platform::TextBuffer end(endTime, 0);
    FixedBuffer c(card);
    const std::int16_t result = fn(p.data(), overwrite, building, lock.data(), end.data(), c.data());
    // Runs whatever the result is; without it the caller's buffer would keep its content from
    // before the call.
    c.back();
    return result;
}

std::int16_t EguardLock::cleardoorcard(const QString &path, QByteArray &card)
{
    std::optional<platform::BindFailure> failure;
    auto *fn = m_katedoor.function<ClearDoorCardFn>("cleardoorcard", failure);
    if (!fn)
        return 0;
    platform::TextBuffer p(path, 0);
    FixedBuffer c(card);
    const std::int16_t result = fn(p.data(), c.data());
    c.back();
    return result;
}

std::int32_t EguardLock::YGetcoid(QByteArray &cardId)
{
    std::optional<platform::BindFailure> failure;
    auto *fn = m_mrfcom.function<GetCoidFn>("YGetcoid", failure);
    if (!fn)
        return 0;
    FixedBuffer id(cardId);
    const std::int32_t result = fn(id.data());
    id.back();
    return result;
}

std::int16_t EguardLock::YGetGuestCardinfo(std::int32_t hotelCode, QByteArray &card, QByteArray &info)
{
    std::optional<platform::BindFailure> failure;
    auto *fn = m_mrfcom.function<GuestCardInfoFn>("YGetGuestCardinfo", failure);
    if (!fn)
        return 0;
    FixedBuffer c(card);
    // card and info must be two different arrays: they are copied back one after the other, and
    // the second would overwrite the first.
    FixedBuffer i(info);
    const std::int16_t result = fn(hotelCode, c.data(), i.data());
    c.back();
    i.back();
    return result;
}

void EguardLock::Buzzer(std::int16_t length)
{
    std::optional<platform::BindFailure> failure;
    // A missing function is passed over silently, so the signal is simply left out.
    if (auto *fn = m_mrfcom.function<BuzzerFn>("Buzzer", failure))
        fn(length);
}

std::int16_t EguardLock::GetDLLVersion(QByteArray &version)
{
    std::optional<platform::BindFailure> failure;
    auto *fn = m_mrfcom.function<VersionFn>("GetDLLVersion", failure);
    if (!fn)
        return 0;
    FixedBuffer v(version);
    const std::int16_t result = fn(v.data());
    v.back();
    return result;
}

} // namespace keycards
