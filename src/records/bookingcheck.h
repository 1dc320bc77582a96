#pragma once

#include "records/reservations.h"

namespace records {

// The stale-row check of a reservation save: whether `stored` (read again
// inside the save's transaction) still holds the booking as `loaded` (as
// the window read it) in every column a person or another window changes.
// The bookkeeping flag peta is left out: building the density chart
// rewrites it on every row, and nobody edits it.
inline bool sameBooking(const Reservation &stored, const Reservation &loaded)
{
    Reservation asLoaded = loaded;
    asLoaded.peta = stored.peta;
    return stored == asLoaded;
}

} // namespace records
