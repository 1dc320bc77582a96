#pragma once

#include "handoffs/dleguard.h"

#include <QDate>
#include <QString>

#include <optional>

namespace handoffs {

// What callers set on the E-Guard Y8 key-card window DlGuardY8 before it
// shows. Each field given replaces the window's own.
struct DlGuardY8Setup {
    std::optional<QString> txtCi;     // check-in date, "YYYY/MM/DD"
    std::optional<QString> txtETime;  // card end
    std::optional<QString> txtNama;   // guest name, whole
    std::optional<QString> txtLockNo; // lock number
    std::optional<QString> txtCoID;   // the hotel's five-digit code in the lock system
    bool disableWriteCard = false;    // "Write Card" (cmdwritecard)
};

// A hotel code the locks accept: exactly five digits.
inline bool isGuardY8HotelCode(const QString &code)
{
    if (code.size() != 5)
        return false;
    for (const QChar c : code)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The check-out window's value: the card ends on the departure date alone;
// "Write Card" is disabled. hotelCode is the eguardy8 setting.
inline DlGuardY8Setup checkOutGuardY8(const QDate &checkIn, const QDate &departure, const QString &name,
                                      const QString &lock, const QString &hotelCode)
{
    DlGuardY8Setup s;
    s.txtCi = eguardDate(checkIn);
    s.txtETime = eguardDate(departure);
    s.txtNama = name;
    s.txtLockNo = lock;
    s.txtCoID = hotelCode;
    s.disableWriteCard = true;
    return s;
}

} // namespace handoffs
