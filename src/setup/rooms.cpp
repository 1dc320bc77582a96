/*
 * Keeps each room as a pair of rows: kamar holds the room itself and RoomInfo its lock, joined by
 * the key number, which is nokey in the first and RomNo in the second. Add, update and delete
 * change both rows in one transaction, so neither is left without the other when a step fails.
 * Refusals are tested inside that transaction before the first write. The remaining functions only
 * read, for the room lists and for the checks of the entry windows.
 */
#include "setup/rooms.h"

#include "platform/database.h"
#include "platform/moneyceiling.h"
#include "platform/queries.h"
#include "platform/sqlsearch.h"
#include "platform/stalerow.h"
#include "setup/locations.h"
#include "setup/roomtypes.h"

#include <stdexcept>
#include <tuple>

namespace setup {

using platform::Money;
using platform::queryRows;
using platform::Sql;

namespace {

const QString Dash = QStringLiteral("-");
const QString ListColumns = QStringLiteral("SELECT id, nomor, tipe, smoking, lokasi FROM kamar ");

// A dash counts as nothing entered, just like an empty text.
bool missing(const QString &value)
{
    return value.isEmpty() || value == Dash;
}

int count(const QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> values)
{
    return platform::scalarSql(db, sql, values).toInt();
}

QStringList firstColumn(const platform::Rows &rows)
{
    QStringList out;
    for (int r = 0; r < rows.count(); ++r)
        out << rows.value(r, 0).toString();
    return out;
}

// The ceiling is tested on the amount after asStandard, which is the one that gets stored. Both
// callers reach this while building the values of their first write, so a throw comes before
// either table has changed.
QVariant rateOf(const Room &room)
{
    if (!room.harga)
        throw std::invalid_argument("the rate of room " + room.nomor.toStdString() + " is not a number");
    const platform::Money rate = asStandard(*room.harga);
    platform::requireWithinCeiling({rate});
    return rate.toSql();
}

// What a person edits of a stored room: everything but its number.
auto editedColumns(const Room &r)
{
    // The members are tied by reference, so the result must not outlive the room it was made from.
    // A column added to the edit window belongs here too, or another desk's change to it would be
    // overwritten unnoticed.
    return std::tie(r.tipe, r.lokasi, r.harga, r.nokey, r.smoking);
}

enum class RoomNameGone { Type, Location };

// What the room names that another desk may have deleted since the window
// showed it: read inside the saving transaction.
std::optional<RoomNameGone> goneName(const QSqlDatabase &db, const Room &room)
{
    // The type is looked up first, so a room whose type and location are both gone is reported for
    // its type. Both callers translate the answer into their own outcome.
    if (!findRoomType(db, room.tipe))
        return RoomNameGone::Type;
    if (!findLocation(db, room.lokasi))
        return RoomNameGone::Location;
    return std::nullopt;
}

QString smokingFlag(bool smoking)
{
    return smoking ? QStringLiteral("Y") : QStringLiteral("N");
}

} // namespace

// Key number "205" gives "010205". Add and update both build the lock id here, so the two cannot
// drift apart.
QString lockIdOf(const QString &nokey)
{
    return QStringLiteral("010") + nokey;
}

RoomAddOutcome addRoom(const QSqlDatabase &db, const Room &typed)
{
    // Numbers and codes are keys as typed, without their blanks: "101 " is
    // room 101.
    Room room = typed;
    room.nomor = typed.nomor.trimmed();
    room.tipe = typed.tipe.trimmed();
    room.lokasi = typed.lokasi.trimmed();
    room.nokey = typed.nokey.trimmed();
    // Tested after the trimming, so a box holding only blanks counts as empty, and before the
    // transaction, so an incomplete entry never reaches the database.
    if (missing(room.nomor) || missing(room.tipe) || missing(room.lokasi))
        return RoomAddOutcome::Incomplete;

    platform::Transaction t(db);
    if (count(db, QStringLiteral("SELECT COUNT(*) FROM kamar WHERE nomor = ?"), {room.nomor}) > 0)
        return RoomAddOutcome::NumberInUse;
    // Compares the trimmed key number, the same text that is stored below. RoomInfo rows are found
    // by that number alone, so a second room with it would make the lock row ambiguous.
    if (count(db, QStringLiteral("SELECT COUNT(*) FROM kamar WHERE nokey = ?"), {room.nokey}) > 0)
        return RoomAddOutcome::KeyInUse;
    if (const auto gone = goneName(db, room))
        return *gone == RoomNameGone::Type ? RoomAddOutcome::TypeGone : RoomAddOutcome::LocationGone;

    platform::execSql(db,
                      QStringLiteral("INSERT INTO kamar (nomor, tipe, Status, Harga, lokasi, keterangan, nokey, smoking)"
                                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      {room.nomor, room.tipe, VacantClean, rateOf(room), room.lokasi, Dash,
                       room.nokey, smokingFlag(room.smoking)});
    // The key number goes in as RoomID and RomNo alike; updateRoom and deleteRoom later find this
    // row by RomNo.
    platform::execSql(db,
                      QStringLiteral("INSERT INTO RoomInfo (RoomID, bldno, FlrNo, RomNo, Type, Status, dai, lockid, CardCount)"
                                     " VALUES (?, '01', '01', ?, '1', '0', '0', ?, '0')"),
                      {room.nokey, room.nokey, lockIdOf(room.nokey)});
    t.commit();
    return RoomAddOutcome::Added;
}

RoomUpdateOutcome updateRoom(const QSqlDatabase &db, const Room &loaded, const Room &typed)
{
    // The room as loaded names the row, whatever the number box reads: a
    // padded number left by an older version names its own row, never room
    // 101 and its lock.
    const QString nomor = loaded.nomor;
    Room room = typed;
    room.tipe = typed.tipe.trimmed();
    room.lokasi = typed.lokasi.trimmed();
    room.nokey = typed.nokey.trimmed();
    platform::Transaction t(db);
    // The old key number has to be read before kamar is rewritten, since it is the only way to the
    // lock row. An invalid QVariant means that no row was found.
    const QVariant storedKey = platform::scalarSql(db, QStringLiteral("SELECT nokey FROM kamar WHERE nomor = ?"), {nomor});
    if (!storedKey.isValid())
        throw platform::RecordGone(QStringLiteral("Kamar ") + nomor.trimmed());
    const auto stored = findRoom(db, nomor);
    // The number is not among the compared columns because it is what found the row. The
    // comparison uses the row as read within this transaction, ahead of any write.
    platform::requireAsLoaded(stored ? std::optional<Room>(stored->room) : std::nullopt, loaded, editedColumns,
                              "room");
    // Two rooms sharing a key number would share a lock: one guest's card
    // would open the other room.
    if (count(db, QStringLiteral("SELECT COUNT(*) FROM kamar WHERE nokey = ? AND nomor <> ?"), {room.nokey, nomor}) > 0)
        return RoomUpdateOutcome::KeyInUse;
    if (const auto gone = goneName(db, room))
        return *gone == RoomNameGone::Type ? RoomUpdateOutcome::TypeGone : RoomUpdateOutcome::LocationGone;

    platform::execSql(db,
                      QStringLiteral("UPDATE kamar SET tipe = ?, Harga = ?, lokasi = ?, nokey = ?, smoking = ?"
                                     " WHERE nomor = ?"),
                      {room.tipe, rateOf(room), room.lokasi, room.nokey, smokingFlag(room.smoking),
                       nomor});
    // Finds the lock row by the old key and gives it the new one: going from key 101 to 205, the
    // row with RomNo 101 gets RoomID and RomNo 205 and lockid 010205.
    Sql lock(db, QStringLiteral("UPDATE RoomInfo SET RoomID = ?, RomNo = ?, lockid = ? WHERE RomNo = ?"));
    lock.bind(room.nokey).bind(room.nokey).bind(lockIdOf(room.nokey)).bind(storedKey.toString()).exec();
    // Throwing before the commit also drops the kamar change above, so a room does not take a new
    // key number while no lock row carries it.
    if (lock.rowsAffected() < 1)
        throw std::runtime_error("room " + nomor.toStdString() + " has no lock row");
    t.commit();
    return RoomUpdateOutcome::Updated;
}

// The use is examined before the status, so a room that is both in use and not vacant clean
// answers Used. The pointer may be null; otherwise it is filled once the room is found, and left
// untouched when there is no such room.
RoomDeleteOutcome deleteRoom(const QSqlDatabase &db, const QString &nomor, records::RecordUse *use)
{
    platform::Transaction t(db);
    Sql q(db, QStringLiteral("SELECT Status, nokey FROM kamar WHERE nomor = ?"));
    q.bind(nomor).exec();
    if (!q.next())
        return RoomDeleteOutcome::Refused;
    // A status set by hand says nothing of who is in the room or expected.
    const records::RecordUse used = records::roomUse(db, nomor);
    if (use)
        *use = used;
    if (used.inUse())
        return RoomDeleteOutcome::Used;
    if (q.value(0).toString() != VacantClean)
        return RoomDeleteOutcome::Refused;
    // Taken out of the query before the deletes, since the lock row can only be found by the key
    // number of the kamar row that goes first.
    const QString key = q.value(1).toString();
    platform::execSql(db, QStringLiteral("DELETE FROM kamar WHERE nomor = ?"), {nomor});
    platform::execSql(db, QStringLiteral("DELETE FROM RoomInfo WHERE RomNo = ?"), {key});
    t.commit();
    return RoomDeleteOutcome::Deleted;
}

std::optional<StoredRoom> findRoom(const QSqlDatabase &db, const QString &nomor)
{
    Sql q(db, QStringLiteral("SELECT nomor, tipe, lokasi, Harga, nokey, smoking, Status, keterangan FROM kamar"
                             " WHERE nomor = ?"));
    q.bind(nomor).exec();
    if (!q.next())
        return std::nullopt;
    StoredRoom stored;
    // Room is filled by position, so the first six columns of the SELECT must keep the order of
    // its members. Any smoking text other than "Y", NULL included, reads as false.
    stored.room = Room{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                       Money::fromSql(q.value(3)), q.value(4).toString(),
                       q.value(5).toString() == QLatin1String("Y")};
    stored.status = q.value(6).toString();
    stored.keterangan = q.value(7).toString();
    return stored;
}

platform::Rows roomsAll(const QSqlDatabase &db)
{
    return queryRows(db, ListColumns + QStringLiteral("ORDER BY nomor"));
}

platform::Rows roomsOfType(const QSqlDatabase &db, const QString &tipe)
{
    return queryRows(db, ListColumns + QStringLiteral("WHERE tipe = ? ORDER BY nomor"), {tipe});
}

platform::Rows roomsAtLocation(const QSqlDatabase &db, const QString &lokasi)
{
    return queryRows(db, ListColumns + QStringLiteral("WHERE lokasi = ? ORDER BY nomor"), {lokasi});
}

platform::Rows roomsMatching(const QSqlDatabase &db, const QString &text)
{
    // The escape clause belongs directly behind the LIKE pattern, so it stands between the
    // placeholder and ORDER BY. The searched text is bound as a value and never becomes part of
    // the SQL.
    return queryRows(db, ListColumns + QStringLiteral("WHERE nomor LIKE ? ") + platform::LikeEscape +
                             QStringLiteral(" ORDER BY nomor"),
                     {platform::likeContaining(text.trimmed())});
}

QStringList roomTypesInUse(const QSqlDatabase &db)
{
    // Types come from the rooms themselves, so one that no room has is not listed. firstColumn
    // keeps the row order, which leaves the list sorted.
    return firstColumn(queryRows(db, QStringLiteral("SELECT DISTINCT tipe FROM kamar ORDER BY tipe")));
}

QStringList roomLocationsInUse(const QSqlDatabase &db)
{
    return firstColumn(queryRows(db, QStringLiteral("SELECT DISTINCT lokasi FROM kamar ORDER BY lokasi")));
}

bool noRooms(const QSqlDatabase &db)
{
    return count(db, QStringLiteral("SELECT COUNT(*) FROM kamar"), {}) == 0;
}

QString smokingText(const QVariant &smoking)
{
    // Follows the same rule as findRoom: NULL, an empty text or any letter but "Y" shows as NON
    // SMOKING.
    return smoking.toString() == QLatin1String("Y") ? QStringLiteral("SMOKING") : QStringLiteral("NON SMOKING");
}

} // namespace setup
