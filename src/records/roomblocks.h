#pragma once

#include "core/actor.h"

#include <QSqlDatabase>
#include <QString>

namespace records {

// A blocked room is recorded on both sides: the reservation carries the
// room and its key number (reservasi.nokamar, nokey), the room carries the
// reservation number (kamar.block).

enum class BlockOutcome {
    Done,
    ReservationNotFound, // gone, or (blocking) checked in, cancelled or deleted: nothing written
    RoomNotFound,        // nothing written (blocking only)
};

// Blocks the room for the reservation (both numbers matched without regard
// to case; blanks around them ignored): the reservation takes the room's
// number and its key number as kamar holds them, the room's block takes the
// reservation number (a block of another reservation is overwritten; that
// reservation keeps its room), and one log row "Reservasi" / "Block Kamar"
// is appended in the actor's name. Any status of the room is accepted.
// `heldAsShown` is the room the window showed the reservation holding ("-"
// or empty for none): a reservation that holds another room by now (another
// desk blocked it meanwhile) is refused with platform::ChangedElsewhere, so
// no room stays blocked for a reservation that holds a different one. A
// room held as shown is left: its block is emptied where it still names
// this reservation. One transaction: throws platform::DbError and then
// nothing is written.
BlockOutcome blockRoom(const QSqlDatabase &db, const core::Actor &actor, const QString &reservation,
                       const QString &room, const QString &heldAsShown);

// Releases the reservation's room, which must still be `room` (the one the
// window showed; blanks and case aside), else platform::ChangedElsewhere is
// thrown with nothing written: the reservation's nokamar and nokey
// become "-", the room's block is emptied only where it still names this
// reservation (a later block for another reservation stands), and one log
// row "Reservasi" / "Un Block Kamar" naming the room as given is appended.
// A room that is no longer in kamar is no failure. One transaction: throws
// platform::DbError and then nothing is written.
BlockOutcome unblockRoom(const QSqlDatabase &db, const core::Actor &actor, const QString &reservation,
                         const QString &room);

// What putting a guest into a room relies on, as stored now. Read it inside
// the writing transaction so that the answer still holds at the commit.
struct RoomOccupancy {
    bool found = false;
    QString status;       // housekeeping status, trimmed, upper case
    QString block;        // the reservation the room is blocked for, trimmed; empty for none
    bool inHouse = false; // an in-house stay names the room
};

// The room by number (blanks around it ignored). Throws DbError.
RoomOccupancy readRoomOccupancy(const QSqlDatabase &db, const QString &room);

// True when no guest of reservation `reservation` may go in: the room is
// occupied or closed (OC, OD, OOO, ENR), an in-house stay names it, or it is
// blocked for another reservation. An empty `reservation` (a guest already
// in house) counts every block as another reservation's.
bool roomTakenFor(const RoomOccupancy &room, const QString &reservation);

} // namespace records
