#pragma once

#include "core/actor.h"
#include "platform/money.h"
#include "platform/report.h"
#include "platform/reportlayout.h"
#include "records/deposits.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace cashier {

enum class DepositOutcome {
    Done,
    Incomplete,        // no reservation, no name, a zero amount or rooms below 1; nothing written
    ReservationOut,    // a new deposit: the reservation is checked in; nothing written
    ReservationGone,   // a new deposit: no reservation has the number any more; nothing written
    ReservationClosed, // a new deposit: the reservation was cancelled or deleted; nothing written
    DepositGone,       // the deposit was applied meanwhile; nothing written
};

// The changes below are logged in the actor's name. Each reads, inside its
// transaction, the reservation it sets (records::reservationForDeposit) and,
// for a change or a delete, the deposit as it now stands; a deposit whose
// edited columns differ from those the window loaded, or that is gone,
// throws platform::ChangedElsewhere (nothing written).

// An amount (dp) beyond the money ceiling throws
// platform::AmountAboveCeiling before anything is written.

// Saves a new deposit in one transaction: takes the actor's next AV number
// (written into deposit.nomor) and the date records::openPostingDate gives
// (written into deposit.tanggal), adds the row unapplied, sets the
// reservation to "Deposit" (not for "NoRsv") and logs it. A reservation
// checked in, gone, cancelled or deleted is refused. Throws DbError; the
// transaction then leaves everything as it was.
DepositOutcome saveNewDeposit(const QSqlDatabase &db, const core::Actor &actor, records::Deposit &deposit);

// Changes the note and amount of the unapplied deposit `loaded` (the row as
// the window read it) and logs it, in one transaction. Its reservation is
// set to "Deposit" again only while it still awaits its guest: one checked
// in, cancelled, deleted or archived by the night audit keeps its status,
// and the deposit, which waits in the deposit list until it is applied or
// refunded, is changed all the same. Refused only as Incomplete (no
// amount), DepositGone, or by the stale-row check.
DepositOutcome updateDeposit(const QSqlDatabase &db, const core::Actor &actor, const records::Deposit &loaded,
                             const QString &catatan, std::optional<platform::Money> dp);

// Deletes the unapplied deposit `loaded` (the row as the window read it);
// its reservation, read inside the same transaction, becomes "Confirmed"
// whatever its status ("Deposit", "Walk In", a block ...), except a
// cancelled or deleted one, which stays so. Logged; one transaction.
DepositOutcome deleteDeposit(const QSqlDatabase &db, const core::Actor &actor, const records::Deposit &loaded);

namespace layouts {
// The advance-deposit receipt: the page header alone carries it.
platform::ReportLayout ctk_trimadeposit();
} // namespace layouts

// The receipt of the stored deposit, or nullopt when no row has the number.
// The amount and its words come from the stored row. Throws DbError.
std::optional<platform::Report> depositReceipt(const QSqlDatabase &db, const QString &nomor,
                                               const QString &userName);

} // namespace cashier
