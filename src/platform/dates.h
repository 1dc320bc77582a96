#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QVariant>

namespace platform {

// The program's clock. Everything that asks for "today" or "now" asks here,
// so tests can fix the time without touching the system's clock.
class Clock {
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    static QTime time() { return now().time(); }

    // Fixes the clock (tests); advance() moves a fixed clock forward.
    static void setFixed(const QDateTime &moment);
    static void advance(qint64 seconds);
    static void clearFixed();
    static bool isFixed();
};

// Values for SQL: dates "YYYY-MM-DD", times "HH:MM:SS". A null date or time
// gives a NULL value.
QVariant sqlDate(const QDate &date);
QVariant sqlTime(const QTime &time);

// Reads a value written by the helpers above (the date part of a stored
// "YYYY-MM-DD HH:MM:SS" is accepted where a date is read). Unreadable or
// NULL gives a null value.
QDate dateFromSql(const QVariant &value);
QTime timeFromSql(const QVariant &value);

// The workstation's display forms, pinned so that screens and paper do not
// depend on the machine: short date "dd/MM/yyyy", long date in Indonesian
// ("Jumat, 15 Maret 2024"), short time "HH:mm", long time "HH:mm:ss".
QString shortDateText(const QDate &date);
QString longDateText(const QDate &date);
QString shortTimeText(const QTime &time);
QString longTimeText(const QTime &time);

// A date as stored (read as dateFromSql reads it) in the short date form; a
// value that reads as no date keeps its own text, NULL giving "".
QString storedDateText(const QVariant &stored);

} // namespace platform
