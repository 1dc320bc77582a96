#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace records {
struct Reservation;
}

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

} // namespace frontoffice
