#pragma once

#include <QSqlDatabase>
#include <QString>

namespace records {

// A blocked room is recorded on both sides: the reservation carries the
// room and its key number (reservasi.nokamar, nokey), the room carries the
// reservation number (kamar.block).

enum class BlockOutcome {
    Done,
    ReservationNotFound, // nothing written
    RoomNotFound,        // nothing written (blocking only)
};

// Blocks the room for the reservation (both numbers matched without regard
// to case; blanks around them ignored): the reservation takes the room's
// number and its key number as kamar holds them, the room's block takes the
// reservation number (a block of another reservation is overwritten; that
// reservation keeps its room), and one log row "Reservasi" / "Block Kamar"
// is appended. Any status of the room is accepted. One transaction: throws
// platform::DbError and then nothing is written.
BlockOutcome blockRoom(const QSqlDatabase &db, const QString &reservation, const QString &room);

// Releases the reservation's room: the reservation's nokamar and nokey
// become "-", the room's block is emptied only where it still names this
// reservation (a later block for another reservation stands), and one log
// row "Reservasi" / "Un Block Kamar" naming the room as given is appended.
// A room that is no longer in kamar is no failure. One transaction: throws
// platform::DbError and then nothing is written.
BlockOutcome unblockRoom(const QSqlDatabase &db, const QString &reservation, const QString &room);

} // namespace records
