#pragma once

#include "core/actor.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace records {

// Whether a stay's departure may be moved: the check the windows that open
// the extension window run first.
enum class ExtensionOpening {
    Ready,
    NoSuchStay, // no stay has the number, or its dates cannot be read
    CheckedOut, // the stay is checked out
};

// What the extension window shows of the stay. dayCounter: the days from
// `today` to the check-out date, minus 1 (tomorrow gives 0).
struct ExtensionStay {
    ExtensionOpening opening = ExtensionOpening::NoSuchStay;
    QString notamu;
    QString nokamar;
    QString nama;
    QDate checkIn;
    QDate checkOut;
    int dayCounter = 0;
};

// Reads the stay by number (without regard to case or surrounding
// blanks). Throws DbError.
ExtensionStay extensionStay(const QSqlDatabase &db, const QString &notamu, const QDate &today);

enum class DepartureOutcome {
    Saved,
    NoSuchStay, // nothing written
    CheckedOut, // checked out meanwhile; nothing written
};

// Moves an in-house stay's check-out to `newCheckOut` in one transaction:
// Tanggal_CO, lama (the nights from the stored check-in), citime and cotime
// emptied, and the log row "Extend" (or "Early CO" when `earlier`) naming
// the room and the two dates, in the actor's name. The stay is read again
// inside the transaction and must still have the departure and the room
// the window showed (`shown`); otherwise platform::ChangedElsewhere is
// thrown. Throws DbError; nothing is written on any throw.
DepartureOutcome moveDeparture(const QSqlDatabase &db, const core::Actor &actor, const ExtensionStay &shown,
                               const QDate &newCheckOut, bool earlier);

} // namespace records
