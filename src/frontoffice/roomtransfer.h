#pragma once

#include "core/actor.h"

#include <QSqlDatabase>
#include <QString>

namespace frontoffice {

// Moving an in-house stay to another room. Every function throws
// platform::DbError.

enum class TransferOpening {
    Ready,
    Incomplete, // no such stay, or its number, name, room or key has no value
    CheckedOut, // the stay is checked out
};

// What the transfer window shows of the stay.
struct TransferStay {
    TransferOpening opening = TransferOpening::Incomplete;
    QString notamu;
    QString nama;
    QString nokamar;
    QString nokey;
};

// Reads the stay by number (without regard to case or surrounding blanks):
// the check run before the transfer window opens, and the window's fill.
TransferStay transferStay(const QSqlDatabase &db, const QString &notamu);

enum class TransferOutcome {
    Moved,
    NoSuchStay, // the stay or the target room is gone; nothing written
    CheckedOut, // the stay was checked out meanwhile; nothing written
    RoomTaken,  // the target is occupied or out of order (OC, OD, OOO), holds an in-house
                // stay or is blocked for a reservation; nothing written
};

// Moves the stay to room `target` in one transaction, reading the stay and
// the target again inside it. The stay must still be in `shownRoom`, the
// room the window showed it in (blanks and case aside): a stay moved
// meanwhile throws platform::ChangedElsewhere with nothing written. Written:
// the stay's nokamar and the target's own key
// number; tagihkekam too where it named the room left (a stay charging to
// another stay's room keeps that room); the room left becomes "VD", the
// target "OC"; and the log row "Pindah Kamar" naming the two rooms, in the
// actor's name.
// Folio, daily charges, reservation and key card are not touched.
TransferOutcome TransferStayRoom(const QSqlDatabase &db, const core::Actor &actor, const QString &notamu,
                                 const QString &shownRoom, const QString &target);

} // namespace frontoffice
