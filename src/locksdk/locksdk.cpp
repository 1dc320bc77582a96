/*
 * Wraps the encoder library's plain functions so that windows deal in QString and LockCall. Each
 * TP_ method looks its function up by name, puts the texts, where there are any, into local
 * buffers, calls, and returns the library's number or the reason it could not be reached.
 * ReadCardAndReport() builds on the read call, and the rest makes the time and failure texts for
 * the windows.
 */
#include "locksdk/locksdk.h"

#include "locksdk/language.h"
#include "platform/dates.h"
#include "platform/messages.h"

#include <QDir>

namespace locksdk {

namespace {

using Configuration = std::int16_t(std::int16_t cardType);
using MakeGuestCard = std::int16_t(char *cardNo, char *lockNo, char *inTime, char *outTime, std::int32_t flag);
using CancelCard = std::int16_t(char *cardNo);
using ReadGuestCard = std::int16_t(char *cardNo, char *lockNo, char *inTime, char *outTime);

platform::TextBuffer blankBuffer()
{
    return platform::TextBuffer(platform::blanks(CardBufferLength));
}

} // namespace

LockSdk::LockSdk(const QString &folder) : m_library(QDir(folder).filePath(LockSdkFileName))
{
}

LockCall LockSdk::TP_Configuration(std::int16_t cardType)
{
    LockCall call;
    // The function types above must match the library's own signatures, as nothing checks them at
    // the call. A null fn leaves result at 0, which done() does not take as success.
    if (auto *fn = m_library.function<Configuration>("TP_Configuration", call.failure))
        call.result = fn(cardType);
    return call;
}

LockCall LockSdk::TP_MakeGuestCard(const QString &lockNo, const QString &inTime, const QString &outTime)
{
    LockCall call;
    if (auto *fn = m_library.function<MakeGuestCard>("TP_MakeGuestCard", call.failure)) {
        // The buffers are named locals so that their memory lasts through the call; what the
        // library writes into them is dropped, and the caller's texts stay as they were.
        platform::TextBuffer card = blankBuffer();
        platform::TextBuffer lock(lockNo);
        platform::TextBuffer in(inTime);
        platform::TextBuffer out(outTime);
        call.result = fn(card.data(), lock.data(), in.data(), out.data(), 0);
    }
    return call;
}

LockCall LockSdk::TP_CancelCard()
{
    LockCall call;
    if (auto *fn = m_library.function<CancelCard>("TP_CancelCard", call.failure)) {
        platform::TextBuffer card = blankBuffer();
        call.result = fn(card.data());
    }
    return call;
}

LockCall LockSdk::TP_ReadGuestCard(ReadCard &read)
{
    LockCall call;
    if (auto *fn = m_library.function<ReadGuestCard>("TP_ReadGuestCard", call.failure)) {
        platform::TextBuffer card = blankBuffer();
        platform::TextBuffer lock = blankBuffer();
        platform::TextBuffer in = blankBuffer();
        platform::TextBuffer out = blankBuffer();
        // read is filled whatever the result, so a caller must look at result before using the
        // texts.
        call.result = fn(card.data(), lock.data(), in.data(), out.data());
        // Each text ends at its first NUL; the blanks of the preset buffer
        // that the library left behind go.
        read = ReadCard{card.text().trimmed(), lock.text().trimmed(), in.text().trimmed(), out.text().trimmed()};
    }
    return call;
}

QString ReadCardReportText(const ReadCard &card)
{
    const QString crlf = QStringLiteral("\r\n");
    return GetLanguageText(QStringLiteral("IDS_STRING_CARDNO")) + card.cardNo + crlf
           + GetLanguageText(QStringLiteral("IDS_STRING_LOCKNO")) + card.lockNo + crlf
           + GetLanguageText(QStringLiteral("IDS_STRING_INTIME")) + card.inTime + crlf
           + GetLanguageText(QStringLiteral("IDS_STRING_OUTTIME")) + card.outTime + crlf;
}

LockCall ReadCardAndReport(LockSdk &sdk)
{
    ReadCard card;
    const LockCall call = sdk.TP_ReadGuestCard(card);
    if (!call.reached())
        return call;
    // The texts of a failed read are not shown, only the result's prompt.
    if (call.result != 1) {
        ShowLockSdkResult(call.result);
        return call;
    }
    platform::information(ReadCardReportText(card), GetLanguageText(QStringLiteral("IDS_STRING_MSG")));
    return call;
}

QString NowText()
{
    // HH is the 24-hour clock; MM is the month and mm the minutes.
    return platform::Clock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString TomorrowNoon()
{
    // addDays() carries over month and year ends, and the text has the same layout as NowText().
    return platform::Clock::today().addDays(1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 12:00:00");
}

QString LockLibraryFailureText(const platform::BindFailure &failure)
{
    // Any kind other than Function is worded as a library that did not open.
    if (failure.kind == platform::BindFailure::Kind::Function)
        return QStringLiteral(" Fungsi ") + failure.function + QStringLiteral(" tidak ada di ") + failure.path;
    return QStringLiteral(" Library kunci tidak bisa dibuka : ") + failure.path;
}

void ShowLockLibraryFailure(const platform::BindFailure &failure)
{
    platform::warning(LockLibraryFailureText(failure));
}

} // namespace locksdk
