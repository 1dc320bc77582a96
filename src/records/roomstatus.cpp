/*
 * Changes a room's status only if it still is what the caller saw, and tells a changed status from
 * a missing room.
 */
#include "records/roomstatus.h"

#include "platform/database.h"

namespace records {

RoomStatusWrite setRoomStatusAsShown(const QSqlDatabase &db, const QString &nomor, const QString &status,
                                     const QString &keterangan, const QString &shown)
{
    platform::Sql q(db, QStringLiteral("UPDATE kamar SET Status = ?, keterangan = ? WHERE nomor = ? AND TRIM(Status) = ?"));
    q.bind(status).bind(keterangan).bind(nomor.trimmed()).bind(shown.trimmed()).exec();
    if (q.rowsAffected() > 0)
        return RoomStatusWrite::Changed;
    // Nothing matched, so a second query finds the reason. A NULL Status equals no text and
    // therefore ends as ChangedElsewhere.
    return roomExists(db, nomor) ? RoomStatusWrite::ChangedElsewhere : RoomStatusWrite::NoSuchRoom;
}

bool roomExists(const QSqlDatabase &db, const QString &nomor)
{
    return platform::scalarSql(db, QStringLiteral("SELECT COUNT(*) FROM kamar WHERE nomor = ?"), {nomor.trimmed()})
               .toInt()
           > 0;
}

} // namespace records
