#pragma once

#include "platform/money.h"

#include <QString>

namespace handoffs {

// What the Daily Rate window hands the Add Reservation window (isireservasi)
// that opened it: the reservation's new daily total, shown there in Text28
// in the standard format. The entry drops a total of another reservation
// than the one it shows.
struct isireservasiDailyTotal {
    QString reservation; // reservasi.norsv
    platform::Money total;
};

// Opens the reservation entry for editing the stored reservation, as the
// Booking List's Edit does: the row is read again; a checked-in, "Deleted"
// or "Block" row is refused (" Maaf, Tidak bisa di edit ") and shown with
// Update disabled. Callers close the window first so that the opening
// starts from its load state.
struct isireservasiEdit {
    QString norsv;
};

} // namespace handoffs
