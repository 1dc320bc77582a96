#pragma once

// The lists behind the room-revenue lines of the rate windows ARR and
// Revpar: the expected arrivals' charges, the in-house stays' routine
// charges, the stays due out and the day-use stays. Every value is bound;
// nothing here writes.

#include "core/reportwork.h"
#include "platform/money.h"
#include "platform/report.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace statistics {

// The lines of revexptd by room, then reordered into one run per
// reservation status in the order of their first line: norsv, nama, kamar,
// Status, dept, jumlah (an amount). Throws DbError.
platform::ReportRows expectedArrivalLines(const QSqlDatabase &db);

// The room of the first in-house stay (by folio) without any routine daily
// charge; nullopt when every stay in house has one (or none is in house).
// Checked-out stays are not looked at. Throws DbError.
std::optional<QString> inHouseStayWithoutDailyCharge(const QSqlDatabase &db);

// Whether any stay is in house. Throws DbError.
bool anyStayInHouse(const QSqlDatabase &db);

// The message naming such a stay's room.
QString noDailyChargeText(const QString &nokamar);

// The routine daily charges of the stays in house, by room, folio and
// charge, for the RekapEOD layout: without package lines, 'BFST' and 'XBED'
// and, when `leaveOutIftar`, 'IFTAR'. totalposting is the folio total plus
// the daily rate; stayBalance and stayPosting are set on each stay's first
// line only. Throws DbError.
platform::ReportRows inHouseChargeLines(const QSqlDatabase &db, bool leaveOutIftar);

// A stay list for the cashier-list layout: one work row per stay (T1 room,
// T2 stay, T3 name, T4 and T5 the short check-in and check-out dates, T6
// the folio, T7 the daily rate and T8 the folio total "standard", T9 the
// check-out time, n1 the running number) and the exact sum of the daily
// rates.
struct StayList {
    QList<core::ReportWorkRow> rows;
    platform::Money dailyTotal;
};

// In-house stays leaving on or before `dueOut` (overdue ones included), by
// folio. Throws DbError.
StayList dueOutStays(const QSqlDatabase &db, const QDate &dueOut);

// Checked-out stays that left on their arrival day, by folio. Throws DbError.
StayList dayUseStays(const QSqlDatabase &db);

} // namespace statistics
