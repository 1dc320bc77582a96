#pragma once

namespace handoffs {

// What the supervisor-password window hands the housekeeping list
// DaftarKamar after it took a room out of order: the list puts its status
// controls back and reloads.
struct DaftarKamarOutOfOrderSaved {};

} // namespace handoffs
