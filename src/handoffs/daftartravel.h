#pragma once

namespace handoffs {

// What callers set on the contract-rate list daftartravel before it shows.
struct daftartravelSetup {
    bool showReset = false; // make Reset (Command8) visible
};

} // namespace handoffs
