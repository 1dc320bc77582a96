#include "audit/roomstatistics.h"

#include "audit/periodroll.h"
#include "platform/database.h"
#include "platform/queries.h"
#include "records/nightaudit.h"
#include "records/stays.h"

#include <QStringList>

#include <cmath>

namespace audit {

using platform::Money;

namespace {

const QString CountRooms = QStringLiteral(
    "SELECT COUNT(*), "
    "SUM(CASE WHEN Status IN ('OC', 'OD') THEN 1 ELSE 0 END), "
    "SUM(CASE WHEN Status IN ('VC', 'VD') THEN 1 ELSE 0 END) FROM kamar");

// Each figure a look-up of the stays' status index: the two statuses
// together are most of the table, which the planner would read whole.
const QString CountStays = QStringLiteral(
    "SELECT (SELECT COUNT(*) FROM tamu WHERE status = ? AND segmen = ?), "
    "(SELECT COUNT(*) FROM tamu WHERE status = ?), "
    "(SELECT SUM(harian) FROM tamu WHERE status = ?)");

// Reservations not checked in, whatever their date and status: all the
// live bookings but those marked checked in. Nearly every booking is
// pending, so they are not counted one by one: the table's count comes
// from its smallest index's page counts, and the checked-in ones are a
// look-up of the index on Status_CI.
const QString CountPending = QStringLiteral(
    "SELECT (SELECT COUNT(*) FROM reservasi) - (SELECT COUNT(*) FROM reservasi WHERE Status_CI = ?)");

// For every room, the pax of its in-house stay with the lowest id.
const QString SumGuests = QStringLiteral(
    "SELECT SUM(t.pax) FROM kamar k JOIN tamu t ON t.nokamar = k.nomor AND t.status = ? "
    "WHERE t.id = (SELECT MIN(f.id) FROM tamu f WHERE f.status = ? AND f.nokamar = k.nomor)");

const QString HouseUse = QStringLiteral("HU");
const QString CheckedIn = QStringLiteral("Y");

double roundedTo2(double value)
{
    return std::round(value * 100.0) / 100.0;
}

// One statistics row: tdact the day value; mtdact and ytdact restart with
// it or add it.
void writeRow(const QSqlDatabase &db, const QString &kode, const PeriodChange &change, double day)
{
    const QString sql = QStringLiteral("UPDATE statusbulanan SET tdact = ?, mtdact = ") +
                        (change.month ? QStringLiteral("?") : QStringLiteral("mtdact + ?")) +
                        QStringLiteral(", ytdact = ") +
                        (change.year ? QStringLiteral("?") : QStringLiteral("ytdact + ?")) +
                        QStringLiteral(" WHERE kode = ?");
    platform::execSql(db, sql, {day, day, day, kode});
}

// Counts the statistics with a few grouped queries. Throws platform::DbError.
RoomStatistics roomStatistics(const QSqlDatabase &db)
{
    RoomStatistics s;
    const platform::Rows rooms = platform::queryRows(db, CountRooms);
    s.totalRooms = rooms.value(0, 0).toInt();
    s.occupiedRooms = rooms.value(0, 1).toInt();
    s.vacantRooms = rooms.value(0, 2).toInt();
    s.outOfOrderRooms = s.totalRooms - s.occupiedRooms - s.vacantRooms;

    const platform::Rows stays = platform::queryRows(
        db, CountStays,
        {records::InHouse, HouseUse, records::CheckedOut, records::InHouse});
    s.houseUseGuests = stays.value(0, 0).toInt();
    s.checkedOutGuests = stays.value(0, 1).toInt();
    s.nightRoomRevenue = Money::fromSql(stays.value(0, 2)).roundedToWhole();

    s.saleableRooms = s.totalRooms - s.outOfOrderRooms - s.houseUseGuests;
    s.roomsSold = s.occupiedRooms - s.houseUseGuests;
    if (s.totalRooms > 0)
        s.occupancyPercent = 100.0 * s.occupiedRooms / s.totalRooms;

    s.pendingReservations = platform::scalarSql(db, CountPending, {CheckedIn}).toInt();
    s.guestsInHouse = platform::scalarSql(db, SumGuests, {records::InHouse, records::InHouse}).toLongLong();
    return s;
}

} // namespace

RoomStatistics ComputeRoomStatistics(const QSqlDatabase &db, const QDate &lastClose, const QDate &auditDate)
{
    const RoomStatistics s = roomStatistics(db);
    const PeriodChange change = periodChange(lastClose, auditDate);
    auto write = [&](const char *kode, double day) { writeRow(db, QString::fromLatin1(kode), change, day); };

    write("03", s.totalRooms);
    write("04", s.outOfOrderRooms);
    write("05", s.houseUseGuests);
    write("06", s.saleableRooms);
    write("07", s.occupiedRooms);
    write("08", s.roomsSold);
    write("09", s.vacantRooms);
    if (s.occupancyPercent)
        platform::execSql(db, QStringLiteral("UPDATE statusbulanan SET tdact = ? WHERE kode = ?"),
                          {roundedTo2(*s.occupancyPercent), QStringLiteral("11")});
    write("13", s.pendingReservations);
    write("14", s.checkedOutGuests);
    write("16", double(s.nightRoomRevenue.raw() / Money::Scale));
    write("17", double(s.guestsInHouse));
    // The period's occupancy is rooms occupied over rooms for sale across
    // the period, not a sum of the days' percentages.
    if (s.occupancyPercent)
        records::rewritePeriodOccupancy(db);
    return s;
}

} // namespace audit
