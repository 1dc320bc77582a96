#pragma once

#include "platform/money.h"

namespace handoffs {

// What the Daily Rate window hands the Add Reservation window (isireservasi)
// that opened it: the reservation's new daily total, shown there in Text28
// in the standard format.
struct isireservasiDailyTotal {
    platform::Money total;
};

} // namespace handoffs
