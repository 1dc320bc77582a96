#pragma once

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

// A reservation the entry window shows for reading only: checked in,
// deleted, or carrying the status "Block".
bool reservationLocked(const records::Reservation &reservation);

// The check-out date for a stay of the nights typed (a whole number, at
// least 1) from the check-in date; nullopt for anything else.
std::optional<QDate> checkOutAfter(const QDate &checkIn, const QString &nights);

// Stores the room and its key number on the reservation (matched by number
// without regard to case), in one statement; nothing when it is not there.
// Throws DbError.
void setReservationRoom(const QSqlDatabase &db, const QString &norsv, const QString &room, const QString &key);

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
};

// Add, in one transaction: takes one reservation number per room, brings
// the guest's member row up to date (a member number not on file changes
// nothing) or copies the guest to the member list, writes one reservation
// row per room (key number from the room, check-in flag "N") and counts
// each row's nights against the partner (Status "Cl"). The nights must be
// set. Throws on any failure (a partner code naming no partner, a room not
// on file, a database error); nothing is then stored and no counter raised.
BookingSaved saveBooking(const QSqlDatabase &db, const NewBooking &booking);

enum class BookingUpdate {
    Updated,
    Locked, // gone, checked in, "Deleted" or "Block" meanwhile: nothing changed
};

// Update of the stored reservation of the same number, in one transaction:
// the stored nights x rooms leave the stored partner and the new nights x
// rooms go to the partner now named (Status "Cl"); the row takes every field
// but its key number ("-" as room when the status is "Cancel") with the
// check-in flag "N"; one activity-log row. Throws DbError.
BookingUpdate updateBooking(const QSqlDatabase &db, const records::Reservation &reservation, int rooms);

// The list positions the member list stores identity type and sex by
// (-1 for a text the list does not hold).
int identityPosition(const QString &identitas);
int sexPosition(const QString &kelamin);

} // namespace frontoffice
