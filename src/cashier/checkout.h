#pragma once

#include "core/actor.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QTime>

#include <optional>

namespace cashier {

// The booked departure of the stay whose folio has the number (blanks
// around it ignored); nullopt when no stay holds the folio. The check-out
// window asks the early check-out question when it lies after today.
// Throws platform::DbError.
std::optional<QDate> bookedDeparture(const QSqlDatabase &db, const QString &folio);

// One check-out as the clerk confirmed it.
struct CheckOut {
    QString folio;    // the stay's folio number
    QString room;     // the stay's room as the window showed it
    QDate date;       // departure date written: the day the window was loaded
    QTime time;       // departure time written: the clock at the check-out
    QString feedback; // the guest's feedback
    QDate today;      // the date an early departure is logged with
};

enum class CheckOutOutcome {
    Done,
    StayNotFound,   // no stay holds the folio; nothing written
    NotInHouse,     // the stay is already checked out; nothing written
    BalanceNotZero, // the stored balance is not strictly between -2 and 2; nothing written
};

// The whole check-out in one transaction: the stay, read again, must be in
// house with its balance strictly between -2 and 2 (another station may
// have posted since the window opened), and still in the room the window
// showed: a stay moved to another room meanwhile throws
// platform::ChangedElsewhere with nothing written. Then the stay becomes
// "CO" with its departure date, time and feedback; the stay's room, as
// stored, "VD"; every daily charge of
// the folio, packages and components alike, "CO"; every folio line co 'Y';
// and when the booked departure lies after today one "Early Check Out" row
// goes to the activity log in the actor's name. Throws platform::DbError, and then nothing is
// written.
CheckOutOutcome checkOutGuest(const QSqlDatabase &db, const core::Actor &actor, const CheckOut &checkOut);

} // namespace cashier
