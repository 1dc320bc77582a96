#include "frontoffice/roomtransfer.h"

#include "core/activitylog.h"
#include "frontoffice/roompicker.h"
#include "platform/database.h"
#include "platform/queries.h"
#include "platform/stalerow.h"
#include "records/roomblocks.h"
#include "records/stays.h"

namespace frontoffice {

namespace {

const QString StayByNumber =
    QStringLiteral("SELECT notamu, nama, nokamar, nokey, status, tagihkekam FROM tamu WHERE notamu = ?");
const QString RoomByNumber = QStringLiteral("SELECT nomor, Status, nokey FROM kamar WHERE nomor = ?");

bool same(const QVariant &a, const QString &b)
{
    return a.toString().trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

bool blank(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

} // namespace

TransferStay transferStay(const QSqlDatabase &db, const QString &notamu)
{
    TransferStay out;
    const platform::Rows rows = platform::queryRows(db, StayByNumber, {notamu.trimmed()});
    if (rows.isEmpty())
        return out;
    if (same(rows.value(0, 4), records::CheckedOut)) {
        out.opening = TransferOpening::CheckedOut;
        return out;
    }
    for (int c = 0; c < 4; ++c) {
        if (blank(rows.value(0, c)))
            return out;
    }
    out.notamu = rows.value(0, 0).toString();
    out.nama = rows.value(0, 1).toString();
    out.nokamar = rows.value(0, 2).toString();
    out.nokey = rows.value(0, 3).toString();
    out.opening = TransferOpening::Ready;
    return out;
}

TransferOutcome TransferStayRoom(const QSqlDatabase &db, const core::Actor &actor, const QString &notamu,
                                 const QString &shownRoom, const QString &target)
{
    platform::Transaction transaction(db);
    const platform::Rows stay = platform::queryRows(db, StayByNumber, {notamu.trimmed()});
    if (stay.isEmpty())
        return TransferOutcome::NoSuchStay;
    if (!same(stay.value(0, 4), records::InHouse))
        return TransferOutcome::CheckedOut;
    // The guest leaves the room the stay holds now; moved elsewhere since
    // the window showed it, the clerk opens the stay again.
    if (!same(stay.value(0, 2), shownRoom))
        throw platform::ChangedElsewhere("stay");
    const platform::Rows room = platform::queryRows(db, RoomByNumber, {target.trimmed()});
    if (room.isEmpty())
        return TransferOutcome::NoSuchStay;
    // The picker's own rule, and the check-in's: a room occupied, out of
    // order or blocked for a reservation meanwhile, or one another stay has
    // moved into, is refused.
    const records::RoomOccupancy occupancy = records::readRoomOccupancy(db, target);
    if (roomTaken(occupancy.status) || occupancy.inHouse || !occupancy.block.isEmpty())
        return TransferOutcome::RoomTaken;

    const QString stayNumber = stay.value(0, 0).toString();
    const QString oldRoom = stay.value(0, 2).toString();
    const QString newRoom = room.value(0, 0).toString();
    // A stay whose charges go to another stay keeps that stay's room.
    const QVariant chargeTo = stay.value(0, 5);
    const bool chargesFollow = blank(chargeTo) || same(chargeTo, oldRoom);
    platform::execSql(db, QStringLiteral("UPDATE tamu SET nokamar = ?, nokey = ? WHERE notamu = ?"),
                      {newRoom, room.value(0, 2), stayNumber});
    if (chargesFollow)
        platform::execSql(db, QStringLiteral("UPDATE tamu SET tagihkekam = ? WHERE notamu = ?"), {newRoom, stayNumber});
    // The room left becomes vacant dirty whatever it was.
    platform::execSql(db, QStringLiteral("UPDATE kamar SET Status = 'VD' WHERE nomor = ?"), {oldRoom.trimmed()});
    platform::execSql(db, QStringLiteral("UPDATE kamar SET Status = 'OC' WHERE nomor = ?"), {newRoom});
    core::AppendActivityLog(db, actor, core::activity::roomMoved(stayNumber, oldRoom, newRoom));
    transaction.commit();
    return TransferOutcome::Moved;
}

} // namespace frontoffice
