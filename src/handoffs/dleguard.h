#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace handoffs {

// What callers set on the E-Guard key-card window DlEguard before it shows.
// Each field a caller sets replaces the window's own; an unset field leaves
// it as it is.
struct DlEguardSetup {
    std::optional<QString> Text6;      // check-in
    std::optional<QString> txtETime;   // check-out, "YYYY/MM/DD hh:mm"
    std::optional<QString> Text8;      // guest name
    std::optional<QString> txtLockNo;  // lock number of the room
    std::optional<QString> txtmdbpath; // the lock system's database
};

// Dates as the E-Guard windows take them: "YYYY/MM/DD".
inline QString eguardDate(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

// The card end: the departure date, a blank and the standard check-out
// time written hhmm ("1200" gives "12:00").
inline QString eguardEndTime(const QDate &departure, const QString &checkOutTime)
{
    return eguardDate(departure) + QLatin1Char(' ') + checkOutTime.left(2) + QLatin1Char(':') +
           checkOutTime.mid(2, 2);
}

// The value for a departing or arriving guest: checkOutTime is the cot
// setting, lockDatabase the eguardbloc setting.
inline DlEguardSetup eguardGuest(const QDate &checkIn, const QDate &departure, const QString &checkOutTime,
                                 const QString &name, const QString &lock, const QString &lockDatabase)
{
    DlEguardSetup s;
    s.Text6 = eguardDate(checkIn);
    s.txtETime = eguardEndTime(departure, checkOutTime);
    s.Text8 = name;
    s.txtLockNo = lock;
    s.txtmdbpath = lockDatabase;
    return s;
}

} // namespace handoffs
