#pragma once

#include "core/actor.h"
#include "records/reservations.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <QStringList>

#include <optional>

namespace frontoffice {

// The stored status a reservation can be shown with but never chosen:
// rooms are blocked through the room picker, not by a status.
inline const QString BlockStatus = QStringLiteral("Block");

// Said when a reservation was changed on another workstation since the
// window read it: the window's data would undo that change.
inline const QString ReservationChangedElsewhere =
    QStringLiteral(" Data reservasi sudah diubah dari komputer lain, silakan buka kembali ... ");

// A reservation the entry window shows for reading only: checked in,
// deleted, or carrying the status "Block".
bool reservationLocked(const records::Reservation &reservation);

// The check-out date for a stay of the nights typed (a whole number, at
// least 1) from the check-in date; nullopt for anything else.
std::optional<QDate> checkOutAfter(const QDate &checkIn, const QString &nights);

enum class BookingUpdate {
    Updated,
    Locked,  // gone, checked in, "Deleted" or "Block": nothing changed
    Changed, // the stored row is no longer the one the window read: nothing changed
    NameGone, // a partner, segment, member or room the reservation names is gone: nothing changed
};

// A record a reservation names that another desk deleted meanwhile.
struct GoneName {
    enum class Kind { None, Partner, Segment, Member, Room };
    Kind kind = Kind::None;
    QString kode;
};

// The refusal for the clerk, naming what is gone.
QString goneNameText(const GoneName &gone);

// The room picker's answer for a stored reservation: the room and its key
// number as kamar holds them, in one transaction that reads the row again
// and writes only when it is still `loaded` (as the window read it) and not
// locked, and reads the room: a room another desk deleted meanwhile is
// refused with NameGone (`gone`, when given, names it). Returns the row as
// stored afterwards in `loaded`. Throws DbError; nothing is written on any
// refusal.
BookingUpdate setReservationRoom(const QSqlDatabase &db, records::Reservation &loaded, const QString &room,
                                 GoneName *gone = nullptr);

// What keeps Add from storing a booking, in the order it is said. The
// question about booking several rooms comes between RoomWithSeveral and
// NoGroup.
enum class BookingProblem {
    None,
    Incomplete,      // rooms, nights or pax are no whole number (rooms 0 too)
    RoomWithSeveral, // a room is chosen for a booking of several rooms
    NoGroup,         // several rooms without a group name
    NoGuest,         // no partner or no guest name
    NoSegment,       // no market segment
};

// The first problem of the booking: the window's reservation, and the
// number of rooms as typed.
BookingProblem checkBooking(const records::Reservation &reservation, const QString &roomsTyped);

// A whole number typed in a box (rooms, nights, pax), or nullopt.
std::optional<int> wholeNumberTyped(const QString &typed);

// A booking as Add stores it: the window's reservation (its number is
// given per room), the number of rooms, and whether the guest is to be
// copied to the member list (no member number and Yes to the question).
struct NewBooking {
    records::Reservation reservation;
    int rooms = 1;
    bool copyToMembers = false;
};

struct BookingSaved {
    QStringList numbers;      // one reservation number per room, in order
    bool copiedToMembers = false;
    GoneName gone;            // a refusal: what the booking names that is gone; nothing stored
};

// Add, in one transaction: takes one reservation number per room (the
// actor's numbers), brings
// the guest's member row up to date (a member number not on file changes
// nothing) or copies the guest to the member list, writes one reservation
// row per room (key number from the room, check-in flag "N") and counts
// each row's nights against the partner (Status "Cl"). The nights must be
// set. The partner, the segment, a member number and a room the booking
// names are read in the transaction: one that is gone refuses the booking
// (`gone` names it) with nothing stored and no counter raised. Throws on
// a database error, likewise storing nothing.
BookingSaved saveBooking(const QSqlDatabase &db, const core::Actor &actor, const NewBooking &booking);

// Update of the stored reservation of the same number, in one transaction
// that first reads the row again: Locked when it is gone or locked, Changed
// when it is no longer `loaded` (the row as the window read it: another
// workstation saved it since), NameGone (`gone` says which) when the
// partner or segment it names, or a member number it newly names, is no
// longer on file, and nothing is written then. Otherwise:
// the stored nights x rooms leave the stored partner and the new nights x
// rooms go to the partner now named (Status "Cl"); the row takes every field
// but its key number ("-" as room when the status is "Cancel") with the
// check-in flag "N"; one activity-log row in the actor's name; `loaded` becomes the row as
// stored now. Throws DbError.
BookingUpdate updateBooking(const QSqlDatabase &db, const core::Actor &actor, const records::Reservation &reservation,
                            int rooms, records::Reservation &loaded, GoneName *gone = nullptr);

} // namespace frontoffice
