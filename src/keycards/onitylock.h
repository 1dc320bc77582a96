#pragma once

#include "platform/vendorlibrary.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace keycards {

// The Onity encoder library's file in a folder.
inline const QString LockDllFileName = QStringLiteral("LockDll.so");

// What ReadKeyCard wrote: each text up to its first NUL.
struct OnityCard {
    QString room;
    QString times; // check-in and check-out, 12 digits each
    QString name;
    QString id;
    std::int32_t cardNo = 0;
    std::int32_t status = 0;
};

// The Onity encoder library LockDll.so of a folder, loaded at its first
// call (platform::VendorLibrary: absolute path only, no search path). Every
// call returns the library's 32-bit result, 0 meaning done. Texts go as
// zero-terminated single-byte buffers the library may write into; the
// buffers it fills are NUL-filled at their given sizes.
//
// bind(name) reaches a function without calling it, so a window can tell a
// library it cannot reach before it shows a call running; a call of a
// function that cannot be reached returns 0 and must not be made.
class OnityLock {
public:
    // folder must be absolute; the library is folder/LockDll.so.
    explicit OnityLock(const QString &folder);

    const QString &path() const { return m_library.path(); }

    // The failure when the function cannot be reached, else nothing.
    std::optional<platform::BindFailure> bind(const char *function);

    std::int32_t StartSession(const QString &database, const QString &user);
    std::int32_t EndSession();
    // Writes a guest card; cardNo is set when the result is 0.
    std::int32_t NewKey(const QString &room, const QString &times, const QString &name, const QString &id,
                        bool overwrite, std::int32_t &cardNo);
    std::int32_t ReadKeyCard(OnityCard &card);
    std::int32_t EraseKeyCard(std::int32_t cardNo);
    std::int32_t CheckOut(const QString &room, std::int32_t cardNo);

private:
    platform::VendorLibrary m_library;
};

// The result as the window shows it: upper-case hexadecimal of the 32-bit
// two's complement, without leading zeros (0 "0", -65535 "FFFF0001").
QString OnityResultText(std::int32_t result);

// The status line for a result text; "Not Defined Error... " for any text
// the table does not know ("Executing..." included).
QString ShowOnityResult(const QString &resultText);

} // namespace keycards
