#pragma once

namespace handoffs {

// Sent to the Cashier list "DaftarTamu" to select its "All" filter and list
// every stay by check-out date. It reaches only an open list:
//     platform::windows().deliver("DaftarTamu", handoffs::DaftarTamuShowAll{});
// A plain reload that keeps the filter as chosen is windows().reload("DaftarTamu").
struct DaftarTamuShowAll {};

} // namespace handoffs
