#pragma once

#include "core/actor.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace users {

// The supervisor password: one Argon2id hash in nilai2 of the settings row
// 'password', set in the property settings and shared by everyone who may
// authorise. It is read afresh at every test.
enum class SupervisorPassword {
    Accepted,
    Wrong,  // the typed text does not match (case counts, nothing trimmed)
    NotSet, // no row, or no hash in it
};

// Tests the typed text exactly as typed. Throws DbError.
SupervisorPassword testSupervisorPassword(const QSqlDatabase &db, const QString &typed);

enum class OutOfOrderOutcome {
    Saved,
    NoSuchRoom,       // nothing written
    ChangedElsewhere, // the room's status is no longer `shown` (a guest checked in meanwhile): nothing written
};

// Takes the room (number as given) out of order while its status is still
// `shown`, the status the clerk chose it with (records::setRoomStatusAsShown):
// Status "OOO", keterangan the day's short date, a blank and the
// description; appends the housekeeping log row in the actor's name. One
// transaction: throws DbError, and then nothing is written.
OutOfOrderOutcome putRoomOutOfOrder(const QSqlDatabase &db, const core::Actor &actor, const QString &room,
                                    const QString &shown, const QString &description, const QDate &today);

enum class CancelCheckOutOutcome {
    Cancelled,
    RoomOccupied,      // the stay's room is "OC" or "OD", holds an in-house stay, or is gone: nothing written
    RoomOutOfOrder,    // the stay's room is "OOO": nothing written
    RoomNotRegistered, // the stay's room is "ENR": nothing written
    RoomBlocked,       // the stay's room is blocked for a reservation (`block` names it): nothing written
    NoCheckedOutStay,  // the folio's stay is missing or not checked out: nothing written
    ChangedElsewhere,  // the stay's room is not the room the list showed: nothing written
};

struct CancelCheckOutResult {
    CancelCheckOutOutcome outcome = CancelCheckOutOutcome::NoCheckedOutStay;
    QString block; // with RoomBlocked: the reservation the room is blocked for
};

// Reopens a checked-out stay. The folio is looked up trimmed; the room
// written is the stay's room as stored, which must be `room` (the one the
// list showed, blanks and case aside); room and stay go into the log text
// as given. The guest goes back into the room only where a check-in could
// put a guest already in house (records::roomTakenFor, every block counting
// as another reservation's), read in the transaction: a room occupied, out
// of order, "ENR" or blocked for an arrival, meanwhile, is left as it is and
// the cancel refused with the reason. Puts back what the check-out set: the room "OD", the stay 'CI' without a check-out time, the folio's
// daily charges 'CI' and its folio lines co 'N'; the stay's departure date
// and remark stay. Appends the cashier's log row in the actor's name. One transaction: throws
// DbError, and then nothing is written.
CancelCheckOutResult cancelCheckOut(const QSqlDatabase &db, const core::Actor &actor, const QString &room,
                                     const QString &stay, const QString &folio);

} // namespace users
