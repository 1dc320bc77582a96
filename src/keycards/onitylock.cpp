/*
 * Wraps the C functions of the Onity library in calls that take Qt strings. Each call looks its
 * function up by name in m_library, copies the texts into local buffers, and passes the library's
 * number back unchanged. Outputs reach the caller only when that number is 0. A failed lookup also
 * gives 0, so a window has to bind() a function before it trusts the result of the call.
 * OnityResultText() and ShowOnityResult() then turn the number into what the window displays.
 */
#include "keycards/onitylock.h"

#include <QDir>
#include <QHash>

namespace keycards {

namespace {

using StartSessionFn = std::int32_t(std::int32_t, char *, char *, std::int32_t);
using EndSessionFn = std::int32_t();
using NewKeyFn = std::int32_t(std::int32_t, char *, char *, char *, char *, char *, char *, std::int32_t,
                              std::int32_t, std::int32_t *);
using ReadKeyCardFn = std::int32_t(std::int32_t, char *, char *, char *, char *, char *, char *, std::int32_t *,
                                   std::int32_t *, std::int32_t *);
using EraseKeyCardFn = std::int32_t(std::int32_t, std::int32_t);
using CheckOutFn = std::int32_t(char *, std::int32_t);

// An out buffer of n NUL bytes.
platform::TextBuffer outBuffer(int n)
{
    // The text is empty and n alone sets the size, so each caller must pick n large enough for
    // what the library writes there.
    return platform::TextBuffer(QString(), n);
}

} // namespace

OnityLock::OnityLock(const QString &folder) : m_library(QDir(folder).filePath(LockDllFileName))
{
}

// The void() signature is a placeholder: the pointer is dropped without being called, so one
// lookup serves functions of every signature. Only the failure, if any, is of interest.
std::optional<platform::BindFailure> OnityLock::bind(const char *function)
{
    std::optional<platform::BindFailure> failure;
    m_library.function<void()>(function, failure);
    return failure;
}

std::int32_t OnityLock::StartSession(const QString &database, const QString &user)
{
    std::optional<platform::BindFailure> failure;
    auto *fn = m_library.function<StartSessionFn>("StartSession", failure);
    if (!fn)
        return 0;
    // Named locals, so that the memory behind data() lives until the library returns.
    platform::TextBuffer db(database);
    platform::TextBuffer u(user);
    return fn(1, db.data(), u.data(), 1);
}

std::int32_t OnityLock::EndSession()
{
    std::optional<platform::BindFailure> failure;
    auto *fn = m_library.function<EndSessionFn>("EndSession", failure);
    return fn ? fn() : 0;
}

std::int32_t OnityLock::NewKey(const QString &room, const QString &times, const QString &name, const QString &id,
                               bool overwrite, std::int32_t &cardNo)
{
    std::optional<platform::BindFailure> failure;
    auto *fn = m_library.function<NewKeyFn>("NewKey", failure);
    if (!fn)
        return 0;
    platform::TextBuffer r(room);
    // The braces matter: with round brackets around QString() the line would declare a function
    // instead of a buffer. Two separate buffers keep the two arguments from sharing memory.
    platform::TextBuffer empty1{QString()};
    platform::TextBuffer empty2{QString()};
    platform::TextBuffer t(times);
    platform::TextBuffer n(name);
    platform::TextBuffer i(id);
    // The library writes into this local, so the caller's cardNo keeps its old value when the
    // write fails.
    std::int32_t card = 0;
    const std::int32_t result =
        fn(0, r.data(), empty1.data(), empty2.data(), t.data(), n.data(), i.data(), 0, overwrite ? 1 : 0, &card);
    if (result == 0)
        cardNo = card;
    return result;
}

std::int32_t OnityLock::ReadKeyCard(OnityCard &card)
{
    std::optional<platform::BindFailure> failure;
    auto *fn = m_library.function<ReadKeyCardFn>("ReadKeyCard", failure);
    if (!fn)
        return 0;
    // The pointers carry no sizes, so the library is not told where a buffer ends. The sizes here
    // must stay at least as large as the longest text it writes, closing NUL included.
    platform::TextBuffer room = outBuffer(64);
    platform::TextBuffer b1 = outBuffer(128);
    platform::TextBuffer b2 = outBuffer(128);
    platform::TextBuffer times = outBuffer(64);
    platform::TextBuffer name = outBuffer(64);
    platform::TextBuffer id = outBuffer(64);
    std::int32_t cardNo = 0, status = 0, third = 0;
    // b1, b2 and third are filled only because the signature asks for them; their contents are
    // dropped.
    const std::int32_t result = fn(0, room.data(), b1.data(), b2.data(), times.data(), name.data(), id.data(),
                                   &cardNo, &status, &third);
    // The whole card is replaced at once on success; after any other result the caller still has
    // the card it passed in.
    if (result == 0)
        card = OnityCard{room.text(), times.text(), name.text(), id.text(), cardNo, status};
    return result;
}

std::int32_t OnityLock::EraseKeyCard(std::int32_t cardNo)
{
    std::optional<platform::BindFailure> failure;
    // As in EndSession(), a null pointer is never called. The card number goes to the library as
    // given, with no range check here.
    auto *fn = m_library.function<EraseKeyCardFn>("EraseKeyCard", failure);
    return fn ? fn(0, cardNo) : 0;
}

std::int32_t OnityLock::CheckOut(const QString &room, std::int32_t cardNo)
{
    std::optional<platform::BindFailure> failure;
    auto *fn = m_library.function<CheckOutFn>("CheckOut", failure);
    if (!fn)
        return 0;
    platform::TextBuffer r(room);
    return fn(r.data(), cardNo);
}

QString OnityResultText(std::int32_t result)
{
    // The cast keeps the 32-bit pattern and drops the sign: -2146435060 becomes 2148532236, which
    // prints as "8010000C". Upper case is required, since the status table is searched by exact
    // text.
    return QString::number(static_cast<std::uint32_t>(result), 16).toUpper();
}

QString ShowOnityResult(const QString &resultText)
{
    // Built once, at the first call. The keys must be spelled exactly as OnityResultText() writes
    // them, upper case and without leading zeros; a key such as "ffff0003" or "00" would never
    // match.
    static const QHash<QString, QString> statuses{
        {QStringLiteral("0"), QStringLiteral(" Success... ")},
        {QStringLiteral("8010000C"), QStringLiteral("IC card not find ... ")},
        {QStringLiteral("81100001"), QStringLiteral("Password error ... ")},
        {QStringLiteral("81300001"), QStringLiteral("Communication error ... ")},
        {QStringLiteral("80100069"), QStringLiteral("Card removed ... ")},
        {QStringLiteral("81100002"), QStringLiteral("Card damaged ")},
        {QStringLiteral("FFFF0001"), QStringLiteral("Card type error  ... ")},
        {QStringLiteral("FFFF0002"), QStringLiteral("Card replaced ... ")},
        {QStringLiteral("FFFF0003"), QStringLiteral("Blank card  ... ")},
        {QStringLiteral("FFFF0004"), QStringLiteral("Illegle card ... ")},
        {QStringLiteral("FFFF0005"), QStringLiteral("Group Card  ... ")},
        {QStringLiteral("FFFF0006"), QStringLiteral("Blank group card ... ")},
        {QStringLiteral("FFFF0007"), QStringLiteral("Not blank card  ... ")},
        {QStringLiteral("FFFF0008"), QStringLiteral("COM Port open error ... ")},
        {QStringLiteral("FFFF0009"), QStringLiteral("COM port communication error ... ")},
        // The code of a library without an open connection.
        {QStringLiteral("FFFF1001"), QStringLiteral("Belum di Connect kan ... ")},
        {QStringLiteral("FFFF1002"), QStringLiteral("Defined guest not exist ... ")},
        {QStringLiteral("FFFF1003"), QStringLiteral("Card info not exist ... ")},
        {QStringLiteral("FFFF1004"), QStringLiteral("Not guest card ... ")},
        {QStringLiteral("FFFF1005"), QStringLiteral("Wrong room no ... ")},
        {QStringLiteral("FFFF1006"), QStringLiteral("Wrong common door ... ")},
        {QStringLiteral("FFFF3000"), QStringLiteral("SQL execution error ... ")},
        {QStringLiteral("FFFF3001"), QStringLiteral("SQL connect error ... ")},
        {QStringLiteral("FFFF3002"), QStringLiteral("System Parameter not exist... ")},
    };
    return statuses.value(resultText, QStringLiteral("Not Defined Error... "));
}

} // namespace keycards
