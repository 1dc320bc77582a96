#include "records/roomblocks.h"

#include "core/activitylog.h"
#include "platform/database.h"
#include "platform/queries.h"
#include "platform/stalerow.h"
#include "records/reservations.h"
#include "records/stays.h"

namespace records {

using platform::Sql;

namespace {

// A reservation's room as stored or shown: "-" and blanks hold none.
QString heldRoom(const QString &nokamar)
{
    const QString room = nokamar.trimmed();
    return room == Untouched ? QString() : room;
}

// Empties the room's block where it still names the reservation: a later
// block for another reservation stands.
void releaseBlock(const QSqlDatabase &db, const QString &room, const QString &norsv)
{
    platform::execSql(db, QStringLiteral("UPDATE kamar SET block = '' WHERE nomor = ? AND block = ?"), {room, norsv});
}

} // namespace

BlockOutcome blockRoom(const QSqlDatabase &db, const core::Actor &actor, const QString &reservation,
                       const QString &room, const QString &heldAsShown)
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
    // A reservation checked in, cancelled or deleted since the picker opened
    // takes no room: its block would hold the room for a guest never coming.
    const std::optional<Reservation> booked = findReservation(db, norsv);
    if (!booked || booked->checkedIn() || booked->cancelledOrDeleted())
        return BlockOutcome::ReservationNotFound;
    // Blocked into another room since the window showed it: a second block
    // would leave that room held for a guest who goes elsewhere.
    const QString held = heldRoom(booked->nokamar);
    if (held.compare(heldRoom(heldAsShown), Qt::CaseInsensitive) != 0)
        throw platform::ChangedElsewhere("reservation");

    Sql booking(db, QStringLiteral("UPDATE reservasi SET nokamar = ?, nokey = ? WHERE norsv = ?"));
    booking.bind(storedNumber).bind(storedKey).bind(norsv).exec();
    if (booking.rowsAffected() < 1)
        return BlockOutcome::ReservationNotFound;
    if (!held.isEmpty())
        releaseBlock(db, held, norsv);
    platform::execSql(db, QStringLiteral("UPDATE kamar SET block = ? WHERE nomor = ?"), {norsv, nomor});
    core::AppendActivityLog(db, actor, core::activity::roomBlocked(norsv, storedNumber));
    t.commit();
    return BlockOutcome::Done;
}

BlockOutcome unblockRoom(const QSqlDatabase &db, const core::Actor &actor, const QString &reservation,
                         const QString &room)
{
    const QString norsv = reservation.trimmed();
    const QString nomor = room.trimmed();
    platform::Transaction t(db);
    const platform::Rows stored =
        platform::queryRows(db, QStringLiteral("SELECT nokamar FROM reservasi WHERE norsv = ?"), {norsv});
    if (stored.isEmpty())
        return BlockOutcome::ReservationNotFound;
    // The room released is the one the reservation holds now; blocked into
    // another room since the list showed it, the clerk looks again.
    if (stored.value(0, 0).toString().trimmed().compare(nomor, Qt::CaseInsensitive) != 0)
        throw platform::ChangedElsewhere("reservation");
    Sql booking(db, QStringLiteral("UPDATE reservasi SET nokamar = ?, nokey = ? WHERE norsv = ?"));
    booking.bind(Untouched).bind(Untouched).bind(norsv).exec();
    releaseBlock(db, nomor, norsv);
    core::AppendActivityLog(db, actor, core::activity::roomUnblocked(norsv, nomor));
    t.commit();
    return BlockOutcome::Done;
}

RoomOccupancy readRoomOccupancy(const QSqlDatabase &db, const QString &room)
{
    RoomOccupancy out;
    const QString nomor = room.trimmed();
    Sql q(db, QStringLiteral("SELECT Status, block FROM kamar WHERE nomor = ?"));
    q.bind(nomor).exec();
    if (!q.next())
        return out;
    out.found = true;
    out.status = q.value(0).toString().trimmed().toUpper();
    out.block = q.value(1).toString().trimmed();
    if (out.block == Untouched)
        out.block.clear();
    out.inHouse = platform::exists(db, QStringLiteral("SELECT 1 FROM tamu WHERE nokamar = ? AND status = ?"),
                                   {nomor, InHouse});
    return out;
}

bool roomTakenFor(const RoomOccupancy &room, const QString &reservation)
{
    static const QStringList closed = {QStringLiteral("OC"), QStringLiteral("OD"), QStringLiteral("OOO"),
                                       QStringLiteral("ENR")};
    if (closed.contains(room.status) || room.inHouse)
        return true;
    return !room.block.isEmpty() && room.block.compare(reservation.trimmed(), Qt::CaseInsensitive) != 0;
}

} // namespace records
