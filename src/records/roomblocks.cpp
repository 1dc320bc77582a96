#include "records/roomblocks.h"

#include "core/activitylog.h"
#include "platform/database.h"
#include "records/reservations.h"

namespace records {

using platform::Sql;

BlockOutcome blockRoom(const QSqlDatabase &db, const QString &reservation, const QString &room)
{
    const QString norsv = reservation.trimmed();
    const QString nomor = room.trimmed();
    platform::Transaction t(db);
    Sql key(db, QStringLiteral("SELECT nomor, nokey FROM kamar WHERE nomor = ?"));
    key.bind(nomor).exec();
    if (!key.next())
        return BlockOutcome::RoomNotFound;
    const QString storedNumber = key.value(0).toString();
    const QString storedKey = key.value(1).toString();

    Sql booking(db, QStringLiteral("UPDATE reservasi SET nokamar = ?, nokey = ? WHERE norsv = ?"));
    booking.bind(storedNumber).bind(storedKey).bind(norsv).exec();
    if (booking.rowsAffected() < 1)
        return BlockOutcome::ReservationNotFound;
    platform::execSql(db, QStringLiteral("UPDATE kamar SET block = ? WHERE nomor = ?"), {norsv, nomor});
    core::AppendActivityLog(db, core::activity::roomBlocked(norsv, storedNumber));
    t.commit();
    return BlockOutcome::Done;
}

BlockOutcome unblockRoom(const QSqlDatabase &db, const QString &reservation, const QString &room)
{
    const QString norsv = reservation.trimmed();
    const QString nomor = room.trimmed();
    platform::Transaction t(db);
    Sql booking(db, QStringLiteral("UPDATE reservasi SET nokamar = ?, nokey = ? WHERE norsv = ?"));
    booking.bind(Untouched).bind(Untouched).bind(norsv).exec();
    if (booking.rowsAffected() < 1)
        return BlockOutcome::ReservationNotFound;
    platform::execSql(db, QStringLiteral("UPDATE kamar SET block = '' WHERE nomor = ? AND block = ?"), {nomor, norsv});
    core::AppendActivityLog(db, core::activity::roomUnblocked(norsv, nomor));
    t.commit();
    return BlockOutcome::Done;
}

} // namespace records
