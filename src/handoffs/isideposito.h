#pragma once

#include <QString>

namespace handoffs {

// What callers hand the deposit entry isiDeposito when they show it. Each
// opening starts the window from its load state.
// - Reservation: the Booking List, after its own checks; key is the
//   reservation number. The window reads the reservation and its first
//   deposit: none opens a new deposit, one opens it for Update and Delete.
// - NonGuest: the deposit list's Add; a new deposit without reservation.
// - Deposit: the deposit list's Edit; key is the deposit number.
struct isiDepositoSetup {
    enum class Kind { Reservation, NonGuest, Deposit };
    Kind kind = Kind::NonGuest;
    QString key;
};

} // namespace handoffs
