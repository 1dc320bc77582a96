#pragma once

#include "core/actor.h"
#include "platform/widgetsfwd.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>
#include <vector>

namespace frontoffice {

// The texts in which the two check-ins differ: the reservation window's and
// the Booking List's.
struct CheckInTexts {
    QString noRoom;
    QString success;
};
inline const CheckInTexts WindowCheckIn{QStringLiteral(" Data Kamar Belum Diisi"), QStringLiteral("Check In Berhasil")};
inline const CheckInTexts ListCheckIn{QStringLiteral(" Data Belum di Block "), QStringLiteral(" Check In Berhasil ")};

// The numbers a completed check-in used.
struct CheckedIn {
    QString stay;  // CI number
    QString folio; // TG number
    QString room;
};

// Why a check-in stops with nothing written.
enum class CheckInRefusal {
    None,
    NoRight,        // the user may not check guests in
    NoRoom,         // the reservation holds no room
    AlreadyIn,      // the reservation is checked in
    Gone,           // the reservation is cancelled or deleted
    RoomTaken,      // the room is occupied or closed, holds an in-house stay, or is blocked for another reservation
    DirtyForbidden, // the room is dirty and the hotel checks no guest into a dirty room
    WrongArrival,   // the reservation does not arrive today
    NoDailyCharges, // the reservation has no daily charges and the user stopped
    // Found only by the commit: what the questions were asked about changed
    // on another workstation meanwhile.
    ReservationChanged, // the reservation now names another room, or is no longer on file
    RoomChanged,        // the room turned dirty since the questions
    RoomGone,           // the reservation's room is no longer on file
    DepositCodeGone,    // a deposit is to be credited and the posting code ADPS is no longer on file
};

// The questions a check-in asks, in order; a No to any of them ends it.
enum class CheckInQuestion {
    Confirm,        // "Check in kamar<room>?"
    DirtyRoom,      // the room is vacant dirty: go on all the same?
    NoDailyCharges, // no daily charges: check in all the same? (No: CheckInRefusal::NoDailyCharges)
};

// What the user's rights and the hotel's switches allow.
struct CheckInRules {
    bool mayCheckIn = false;   // R11
    bool noDirtyRooms = false; // Check4: no check-in into a dirty room
};

// A check-in worked out from what is stored, writing nothing: the questions
// to ask, then the refusal they lead to when all are answered Yes (None:
// go on to commitCheckIn). A refusal found before the first question comes
// with no questions, as the room's state comes after the confirmation.
struct CheckInPlan {
    QString norsv;
    QString room; // the reservation's room, trimmed, as the questions name it
    bool dirtyRoom = false;
    std::vector<CheckInQuestion> questions;
    CheckInRefusal refusal = CheckInRefusal::None;
    bool deposit = false; // an unapplied advance deposit will be credited (the user is told first)
};

// Reads the reservation (by number, without regard to case), its room, its
// daily charges and its deposits. Throws DbError.
CheckInPlan planCheckIn(const QSqlDatabase &db, const QString &norsv, const CheckInRules &rules);

struct CheckInResult {
    CheckInRefusal refusal = CheckInRefusal::None; // None: checked in
    CheckedIn numbers;
    bool depositApplied = false;
};

// The check-in of a plan whose questions were all answered Yes, in one
// transaction that first reads the reservation and its room again and
// refuses, writing nothing, unless the reservation still names the planned
// room, is neither checked in, cancelled nor deleted, arrives today, and
// the room is on file, not taken (records::roomTakenFor) nor turned dirty unasked
// (nor dirty at all under noDirtyRooms). Then the actor's numbers are taken, the
// daily charges move to the stay, the stay is written, the room becomes
// "OC" with its block released, the newest unapplied advance deposit is
// credited to the folio (its line and log row in the actor's name) and the
// reservation is marked checked in. Throws
// on a failed write (a room not on file, no posting code ADPS, a database
// error); nothing is then written. A room or, with a deposit to credit,
// the code ADPS no longer on file is refused (RoomGone, DepositCodeGone).
CheckInResult commitCheckIn(const QSqlDatabase &db, const core::Actor &actor, const CheckInPlan &plan,
                            const CheckInRules &rules);

// The check-in as both windows run it, on `parent`: the plan, its questions
// and notices, the commit, and the message of any refusal or failure ("Check
// In tidak berhasil "). Returns the numbers after the commit, nullopt when
// refused or failed. The caller reloads its list and then shows
// texts.success.
std::optional<CheckedIn> CheckInReservation(QWidget *parent, const QString &norsv, const CheckInTexts &texts);

} // namespace frontoffice
