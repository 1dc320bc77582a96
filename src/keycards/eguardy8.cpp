/*
 * Prepares, sends and explains the calls of a guest card library that takes a USB flag with each
 * call. GuardY8CardFrom turns typed texts into a checked GuardY8Card for writeguestcardvy;
 * GetGuestCardinfovy fills the buffers whose texts, with the result code, GuestCardMessageY8 and
 * DiagnosticReadMessage turn into messages. The flag from UsbFlag also decides how the hotel code
 * is computed and how long the card's serial number is. ReachableGuardY8 creates the lock object
 * when needed and confirms the functions a window wants before handing it out.
 */
#include "keycards/eguardy8.h"

#include "core/connection.h"
#include "keycards/dlockcards.h"
#include "keycards/eguard.h"
#include "locksdk/locksdk.h"
#include "platform/failure.h"

#include <QDir>

#include <limits>

namespace keycards {

namespace {

using WriteGuestCardFn = std::int16_t(std::uint8_t, std::int32_t, std::int16_t, std::int16_t, std::uint8_t, char *,
                                      char *, char *);
using CardEraseFn = std::int16_t(std::uint8_t, std::int32_t, char *);
using GetCoidFn = std::int32_t(std::uint8_t, char *);
using GuestCardInfoFn = std::int16_t(std::uint8_t, std::int32_t, char *, char *);
using BuzzerFn = std::int16_t(std::uint8_t, std::uint8_t);
using ReadCardIdFn = std::int16_t(std::uint8_t, char *);

// This value, -32768, lies far from the codes -5 to 15 that the message functions tell apart, so a
// call that never took place is not mistaken for one of them. Getcoidvy returns it widened to 32
// bits with the same value.
constexpr std::int16_t NotCalled = std::numeric_limits<std::int16_t>::min();

const QChar CR(13);
const QChar LF(10);

QString number(int n)
{
    return QString::number(n);
}

} // namespace

std::uint8_t UsbFlag(int encoderIndex)
{
    // Any index other than 0, a negative one included, counts as the second kind.
    return encoderIndex == 0 ? 1 : 2;
}

std::optional<std::int32_t> GuardY8HotelCode(const QString &cardId, std::uint8_t usbflag)
{
    // This call also does the checking: a value here proves that the first six characters are
    // hexadecimal digits, so the conversion below cannot fail. For "01A2B3", flag 1 gives the
    // plain number 107187 and flag 2 gives 74419.
    const std::optional<std::int32_t> code = HotelCodeFromCardId(cardId);
    if (!code || usbflag != 1)
        return code;
    return cardId.left(6).toInt(nullptr, 16);
}

std::optional<std::int32_t> WholeLong(const QString &text)
{
    bool ok = false;
    // Spaces around the number are allowed, so " 42 " gives 42. Empty text, "12.5" and numbers
    // beyond 32 bits clear ok and give nothing.
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<std::int32_t>(value) : std::nullopt;
}

std::optional<std::int16_t> WholeInteger(const QString &text)
{
    bool ok = false;
    // toShort refuses values outside -32768 to 32767, so "40000" gives nothing instead of wrapping
    // round to a negative number.
    const short value = text.trimmed().toShort(&ok, 10);
    return ok ? std::optional<std::int16_t>(value) : std::nullopt;
}

std::optional<GuardY8Card> GuardY8CardFrom(std::uint8_t usbflag, const QString &coid, const QString &cardno,
                                           const QString &dai, bool canOpenDeadlock, const QString &endTime,
                                           const QString &lockid)
{
    // All four texts are converted before the card is filled, so one unreadable entry yields no
    // card at all rather than a partly filled one. lockid is passed on as given, without a check.
    const std::optional<std::int32_t> code = WholeLong(coid);
    const std::optional<std::int16_t> number = WholeInteger(cardno);
    const std::optional<std::int16_t> d = WholeInteger(dai);
    const std::optional<QString> etime = CardEndTime(endTime);
    if (!code || !number || !d || !etime)
        return std::nullopt;
    GuardY8Card card;
    card.usbflag = usbflag;
    card.dlscoid = *code;
    card.cardno = *number;
    card.dai = *d;
    card.llock = canOpenDeadlock ? 1 : 0;
    card.etime = *etime;
    card.lockid = lockid;
    return card;
}

int NextCardNumber(std::int16_t cardno)
{
    // Runs through 0 to 15 and starts over: 14 gives 15, and 15 gives 0. The remainder keeps its
    // sign in C++, so -5 would give -4.
    return (int(cardno) + 1) % 16;
}

CardMessage GuestCardMessageY8(std::int16_t result, const QString &info, const QString &card)
{
    using platform::MsgIcon;
    // The code decides which text is used: info matters for 0 alone and card for 15 alone.
    const QString n = number(result);
    switch (result) {
    case 0:
        // A Y8 guest card: lock id 1-6, check-in 7-18, check-out 19-30.
        return {QStringLiteral("No Room : ") + info.mid(0, 6) + LF + QStringLiteral("CI Time : ") + info.mid(6, 12) + CR
                    + QStringLiteral("CO Time : ") + info.mid(18, 12) + LF,
                MsgIcon::Information};
    case -2:
    case -3:
        return {QStringLiteral("readcard error , return error id : ") + n + CR, MsgIcon::Critical};
    case -4:
        return {QStringLiteral("readcard : ") + n + CR, MsgIcon::Information};
    case -5:
        return {QStringLiteral("readcard error , return error id: ") + n + CR, MsgIcon::Critical};
    case 12:
        return {QStringLiteral("readcard: ") + n, MsgIcon::Information};
    case 15:
        return {QStringLiteral("return error id : ") + n + LF + card, MsgIcon::Warning};
    default:
        // Covers 1 to 5, 7 to 11, 13 and 14, as 12 has its own case above. Code 6, values outside
        // the known range and NotCalled fall through to the failure text.
        if (result >= 1 && result <= 14 && result != 6)
            return {QStringLiteral("readcard : ") + n, MsgIcon::Information};
        // No guest card, and no kind of card the lock maker names.
        return {QStringLiteral("Read Card Failed"), MsgIcon::None};
    }
}

QString GuestCardDetail(const QString &info, std::uint8_t usbflag)
{
    // Counted from 0, the lock id is at 0-5, the two times at 6-17 and 18-29, the flag at 30 and
    // the serial number from 32, ten characters long for flag 1 and eight otherwise. The same time
    // slices appear as CI Time and CO Time in GuestCardMessageY8. The whole info text closes the
    // message, so position 31 can be seen there too.
    return QStringLiteral("cardnostr 发卡流水号：") + info.mid(32, usbflag == 1 ? 10 : 8) + CR
           + QStringLiteral("lockidstr 锁号：") + info.mid(0, 6) + LF + QStringLiteral("etime发卡时间：")
           + info.mid(6, 12) + CR + QStringLiteral("btime到期时间：") + info.mid(18, 12) + LF
           + QStringLiteral("open unlock flag是否开反锁标志：") + info.mid(30, 1) + LF
           + QStringLiteral("carddata info卡片解码数据：") + info;
}

std::optional<CardMessage> DiagnosticReadMessage(std::int16_t result, const QString &info, const QString &card,
                                                 std::uint8_t usbflag)
{
    using platform::MsgIcon;
    const QString n = number(result);
    const QString failed = QStringLiteral("readcard error 读卡失败, return error id错误代号为: ");
    // Gives the card kinds other than guest cards one common wording, always with the code, so
    // that a reader can compare it with the result.
    const auto kind = [&n](const QString &name) {
        return CardMessage{QStringLiteral("readcard 读卡:  ") + name + QStringLiteral("；返回值号为: ") + n,
                           MsgIcon::Information};
    };
    switch (result) {
    case 0:
        return CardMessage{GuestCardDetail(info, usbflag), MsgIcon::Information};
    case -2:
        return CardMessage{failed + n + CR + QStringLiteral("没有读到有效卡"), MsgIcon::Critical};
    case -3:
        return CardMessage{failed + n + CR
                               + QStringLiteral("-3表示此卡非本酒店卡，或许酒店标识没有匹配,请用能够开门的卡点击第2步按钮获得数据"),
                           MsgIcon::Critical};
    case -4:
        return CardMessage{QStringLiteral("readcard  ,空白卡；代号为: ") + n + CR
                               + QStringLiteral("-4表示空白卡或者已经注销的卡片"),
                           MsgIcon::Information};
    case -5:
        return CardMessage{failed + n + CR + QStringLiteral("没有检测到发卡器"), MsgIcon::Critical};
    case 1:
        return kind(QStringLiteral("记录卡"));
    case 2:
        return kind(QStringLiteral("门锁安装卡，也称呼地址卡，房号设置卡"));
    case 3:
        return kind(QStringLiteral("时间卡"));
    case 4:
        return kind(QStringLiteral("挂失卡"));
    case 5:
        return kind(QStringLiteral("组号设置卡"));
    case 7:
        return kind(QStringLiteral("退房卡"));
    case 8:
        return kind(QStringLiteral("组控卡"));
    case 9:
        return kind(QStringLiteral("封锁卡"));
    case 10:
        return kind(QStringLiteral("应急卡"));
    case 11:
        return kind(QStringLiteral("总控卡"));
    case 12:
        return kind(QStringLiteral("楼栋卡"));
    case 13:
        return kind(QStringLiteral("楼层卡"));
    case 14:
        return kind(QStringLiteral("无效定义卡"));
    case 15:
        return CardMessage{QStringLiteral("return error id未知返回值: ") + n + LF + card, MsgIcon::Warning};
    default:
        // Codes without a text here, such as 6, -1 or NotCalled, give no message, and the caller
        // has to handle that. GuestCardMessageY8 differs in that it always returns one.
        return std::nullopt;
    }
}

GuardY8Lock::GuardY8Lock(const QString &folder) : m_library(QDir(folder).filePath(VkymrfFileName))
{
}

std::optional<platform::BindFailure> GuardY8Lock::reachable(std::initializer_list<const char *> functions)
{
    std::optional<platform::BindFailure> failure;
    // Stops at the first function that cannot be found and reports that one; those after it are
    // not tried. As in EguardLock, the type void() is for the lookup only.
    for (const char *function : functions) {
        m_library.function<void()>(function, failure);
        if (failure)
            return failure;
    }
    return std::nullopt;
}

std::int16_t GuardY8Lock::writeguestcardvy(const GuardY8Card &card, QByteArray &bufCard)
{
    std::optional<platform::BindFailure> failure;
    auto *fn = m_library.function<WriteGuestCardFn>("writeguestcardvy", failure);
    if (!fn)
        return NotCalled;
    // The library takes writable character pointers while card is const, so it gets copies. They
    // must stay alive until the call has returned.
    platform::TextBuffer etime(card.etime, 0);
    platform::TextBuffer lockid(card.lockid, 0);
    FixedBuffer c(bufCard);
    // The argument order is fixed by WriteGuestCardFn. Several neighbours are integers that
    // convert into each other silently, so the compiler would not notice two of them swapped.
    const std::int16_t result =
        fn(card.usbflag, card.dlscoid, card.cardno, card.dai, card.llock, etime.data(), lockid.data(), c.data());
    c.back();
    return result;
}

std::int16_t GuardY8Lock::CardErasevy(std::uint8_t usbflag, std::int32_t hotelCode, QByteArray &bufCard)
{
    std::optional<platform::BindFailure> failure;
    auto *fn = m_library.function<CardEraseFn>("CardErasevy", failure);
    if (!fn)
        return NotCalled;
    FixedBuffer c(bufCard);
    const std::int16_t result = fn(usbflag, hotelCode, c.data());
    c.back();
    return result;
}

std::int32_t GuardY8Lock::Getcoidvy(std::uint8_t usbflag, QByteArray &cardId)
{
    std::optional<platform::BindFailure> failure;
    auto *fn = m_library.function<GetCoidFn>("Getcoidvy", failure);
    if (!fn)
        return NotCalled;
    FixedBuffer id(cardId);
    const std::int32_t result = fn(usbflag, id.data());
    id.back();
    return result;
}

std::int16_t GuardY8Lock::GetGuestCardinfovy(std::uint8_t usbflag, std::int32_t hotelCode, QByteArray &bufCard,
                                             QByteArray &bufInfo)
{
    std::optional<platform::BindFailure> failure;
    auto *fn = m_library.function<GuestCardInfoFn>("GetGuestCardinfovy", failure);
    if (!fn)
        return NotCalled;
    // As with EguardLock, the two arrays must be distinct, because each is written back whole
    // after the call.
    FixedBuffer c(bufCard);
    FixedBuffer i(bufInfo);
    const std::int16_t result = fn(usbflag, hotelCode, c.data(), i.data());
    c.back();
    i.back();
    return result;
}

void GuardY8Lock::Buzzervy(std::uint8_t usbflag, std::uint8_t length)
{
    std::optional<platform::BindFailure> failure;
    // Neither a missing function nor the library's own result is reported to the caller.
    if (auto *fn = m_library.function<BuzzerFn>("Buzzervy", failure))
        fn(usbflag, length);
}

std::int16_t GuardY8Lock::ReadCardID_T5557vy(std::uint8_t usbflag, QByteArray &id)
{
    std::optional<platform::BindFailure> failure;
    auto *fn = m_library.function<ReadCardIdFn>("ReadCardID_T5557vy", failure);
    if (!fn)
        return NotCalled;
    FixedBuffer text(id);
    const std::int16_t result = fn(usbflag, text.data());
    text.back();
    return result;
}

GuardY8Lock *ReachableGuardY8(QWidget *window, std::unique_ptr<GuardY8Lock> &lock,
                              std::initializer_list<const char *> functions)
{
    // The folder is read only while the caller has no lock object. A changed folder setting
    // therefore takes effect once the caller's pointer is empty again.
    if (!lock) {
        QString folder;
        // If the folder cannot be read, lock stays empty and the next call tries again.
        if (!platform::guarded(window, [&] { folder = LockLibraryFolder(core::hotelDb()); }))
            return nullptr;
        lock = std::make_unique<GuardY8Lock>(folder);
    }
    // Checked on each call, as one caller may need other functions than the last. After a failure
    // the object is kept, so a later call goes straight to this check.
    if (const auto failure = lock->reachable(functions)) {
        locksdk::ShowLockLibraryFailure(*failure);
        return nullptr;
    }
    // The caller's unique_ptr remains the owner; the returned pointer is valid only as long as
    // that holds the object.
    return lock.get();
}

} // namespace keycards
