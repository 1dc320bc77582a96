#pragma once

#include "platform/rows.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace records {

// The close record of the night audit: posting row 'CL', the date and the
// time ("HH:MM:SS") of the last close.
inline const QString NightAuditClose = QStringLiteral("CL");

struct CloseRecord {
    QDate tanggal;
    QString jam;
};

// The last night-audit close; nullopt when the row is missing. Throws DbError.
std::optional<CloseRecord> readCloseRecord(const QSqlDatabase &db);

// The date a line saved today is stored with: today, or the day after the
// last close when the night audit has already closed today (a posting that
// waited for the audit). Never a closed day. Throws DbError.
QDate openPostingDate(const QSqlDatabase &db, const QDate &today);

// The date up to which an in-house stay counts as due out: the day after the
// close when the close was made at noon or later, else the close date. A
// close time that cannot be read counts as before noon.
QDate DueOutDate(const CloseRecord &close);

// The date up to which a pending reservation counts as due in: today from
// noon on, else yesterday.
QDate DueInDate(const QDateTime &now);

// Pending reservations (Status_CI not 'Y') arriving on or before the date,
// leaving out cancelled and deleted ones. Throws DbError.
int dueArrivals(const QSqlDatabase &db, const QDate &dueIn);

// In-house stays leaving on or before the date (a stay without a valid
// check-out date is not due). Throws DbError.
int dueDepartures(const QSqlDatabase &db, const QDate &dueOut);

// The in-house stays by room, every column of tamu in table order, and for
// each whether its folio has a routine daily charge. Throws DbError.
struct InHouseList {
    platform::Rows stays;
    QList<bool> hasDailyCharge;
};
InHouseList inHouseStaysWithCharges(const QSqlDatabase &db);

// Gives a stay without a charge-to folio (empty or Null tagihke) its own
// folio and room as the charge-to target; a stay already charged elsewhere
// is left as it is. Throws DbError.
void defaultChargeTo(const QSqlDatabase &db, const QString &notamu);

// The room type of a room: the type's name (tipekamar.tipe) and its group;
// empty texts when the room or its type is missing. Throws DbError.
struct RoomTypeOfRoom {
    QString tipe;
    QString group;
};
RoomTypeOfRoom roomTypeOfRoom(const QSqlDatabase &db, const QString &nokamar);

// The period occupancy of statusbulanan row '11', the one figure every
// reader shows: mtdact = 100 x mtdact of '07' (rooms occupied) / mtdact of
// '06' (rooms for sale) over the month, ytdact likewise over the year,
// unrounded; 0 where the divisor is 0 or its row is missing. One statement,
// so the row never holds a half-written period. False, and nothing written,
// when there is no row '11'. Throws DbError.
bool rewritePeriodOccupancy(const QSqlDatabase &db);

} // namespace records
