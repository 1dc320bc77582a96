/*
 * Holds the database side of the supervisor window: the password test and the two changes it
 * guards. Neither change tests the password itself, so the caller has to do that first. Each
 * change opens a transaction, checks the stored state against what the clerk saw, writes, appends
 * its log row and commits last. A refusal returns before the commit, which is how it leaves the
 * data as it was.
 */
#include "users/passmanageractions.h"

#include "core/activitylog.h"
#include "platform/dates.h"
#include "platform/database.h"
#include "platform/passwords.h"
#include "records/roomblocks.h"
#include "records/roomstatus.h"

namespace users {

namespace {

const QString SelectHash = QStringLiteral("SELECT nilai2 FROM tambahan2 WHERE kode = ?");
const QString SelectStay = QStringLiteral("SELECT id, status, nokamar FROM tamu WHERE notagihan = ? ORDER BY id");
const QString ReopenStay = QStringLiteral("UPDATE tamu SET status = ?, waktuCO = NULL WHERE id = ?");
const QString SetRoomStatus = QStringLiteral("UPDATE kamar SET Status = ? WHERE nomor = ?");
const QString ReopenDailyCharges = QStringLiteral("UPDATE tagihanharian SET Status = ? WHERE notagihan = ?");
const QString ReopenFolioLines = QStringLiteral("UPDATE tagihan SET co = ? WHERE notagihan = ?");

const QString OutOfOrder = QStringLiteral("OOO");
const QString OccupiedDirty = QStringLiteral("OD");
const QString OccupiedClean = QStringLiteral("OC");
const QString InHouse = QStringLiteral("CI");
const QString CheckedOut = QStringLiteral("CO");

const QString NotRegistered = QStringLiteral("ENR");

// Only the first argument is trimmed, so the second must come without outer blanks: " co " matches
// "CO", but not the other way round.
bool sameCode(const QString &a, const QString &b)
{
    return a.trimmed().compare(b, Qt::CaseInsensitive) == 0;
}

// Why a room that takes no guest takes none, for the clerk.
CancelCheckOutOutcome takenBecause(const records::RoomOccupancy &room)
{
    // The order of the tests picks the reason: a room marked "OOO" that still holds an in-house
    // stay is reported as occupied. The last return relies on the caller having found the room
    // taken, since it gives RoomBlocked for whatever is left.
    if (!room.found || room.inHouse || room.status == OccupiedDirty || room.status == OccupiedClean)
        return CancelCheckOutOutcome::RoomOccupied;
    if (room.status == OutOfOrder)
        return CancelCheckOutOutcome::RoomOutOfOrder;
    if (room.status == NotRegistered)
        return CancelCheckOutOutcome::RoomNotRegistered;
    return CancelCheckOutOutcome::RoomBlocked;
}

} // namespace

SupervisorPassword testSupervisorPassword(const QSqlDatabase &db, const QString &typed)
{
    const QVariant hash = platform::scalarSql(db, SelectHash, {QStringLiteral("password")});
    // An empty stored text counts as no password, so verifyPassword is not asked to compare
    // against an empty hash.
    if (!hash.isValid() || hash.isNull() || hash.toString().isEmpty())
        return SupervisorPassword::NotSet;
    return platform::verifyPassword(hash.toString(), typed) ? SupervisorPassword::Accepted
                                                            : SupervisorPassword::Wrong;
}

OutOfOrderOutcome putRoomOutOfOrder(const QSqlDatabase &db, const core::Actor &actor, const QString &room,
                                    const QString &shown, const QString &description, const QDate &today)
{
    platform::Transaction tx(db);
    // The status shown to the clerk goes along, so the comparison and the write are one call. An
    // empty description still stores the date and the blank after it.
    switch (records::setRoomStatusAsShown(db, room, OutOfOrder,
                                          platform::shortDateText(today) + QLatin1Char(' ') + description, shown)) {
    case records::RoomStatusWrite::Changed:
        break;
    case records::RoomStatusWrite::NoSuchRoom:
        return OutOfOrderOutcome::NoSuchRoom;
    case records::RoomStatusWrite::ChangedElsewhere:
        return OutOfOrderOutcome::ChangedElsewhere;
    }
    // Logged before the commit, so the status and its log row are saved together or not at all.
    core::AppendActivityLog(db, actor, core::activity::roomStatusChanged(room, true));
    tx.commit();
    return OutOfOrderOutcome::Saved;
}

CancelCheckOutResult cancelCheckOut(const QSqlDatabase &db, const core::Actor &actor, const QString &room,
                                    const QString &stay, const QString &folio)
{
    const QString folioNo = folio.trimmed();
    CancelCheckOutResult result;
    // Returns a copy of result, so anything else the caller should see, such as the block, must be
    // set before this is called.
    const auto refuse = [&result](CancelCheckOutOutcome why) {
        result.outcome = why;
        return result;
    };
    platform::Transaction tx(db);

    // The folio's stay: the first one recorded under the number.
    QVariant stayId;
    QString roomNo;
    {
        // The inner block ends the query before the later statements run; the id and room it found
        // are kept outside.
        platform::Sql q(db, SelectStay);
        q.bind(folioNo).exec();
        // Only the first row counts: if the folio's lowest id is "CI" and a later one is "CO", the
        // cancel is refused.
        if (!q.next() || !sameCode(q.value(1).toString(), CheckedOut))
            return refuse(CancelCheckOutOutcome::NoCheckedOutStay);
        stayId = q.value(0);
        roomNo = q.value(2).toString().trimmed();
    }
    // The room put back is the stay's own, as stored; a list that showed
    // another is out of date.
    if (!sameCode(roomNo, room.trimmed()))
        return refuse(CancelCheckOutOutcome::ChangedElsewhere);

    // The guest goes back only into a room a check-in could put a guest
    // into: one taken again, out of service or blocked for an arrival
    // meanwhile stays as it is. The guest is in no reservation, so every
    // block is another's.
    const records::RoomOccupancy occupancy = records::readRoomOccupancy(db, roomNo);
    if (!occupancy.found || records::roomTakenFor(occupancy, QString())) {
        // Filled whatever the reason turns out to be, though it has a meaning only with
        // RoomBlocked.
        result.block = occupancy.block;
        return refuse(takenBecause(occupancy));
    }

    platform::execSql(db, SetRoomStatus, {OccupiedDirty, roomNo});
    // The stay is reopened by its id, so another stay under the same folio number is not touched.
    // The two updates after it go by folio number and reach every row that carries it.
    platform::execSql(db, ReopenStay, {InHouse, stayId});
    platform::execSql(db, ReopenDailyCharges, {InHouse, folioNo});
    platform::execSql(db, ReopenFolioLines, {QStringLiteral("N"), folioNo});
    core::AppendActivityLog(db, actor, core::activity::checkOutCancelled(room, stay));
    tx.commit();
    result.outcome = CancelCheckOutOutcome::Cancelled;
    return result;
}

} // namespace users
