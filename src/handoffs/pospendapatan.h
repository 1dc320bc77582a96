#pragma once

namespace handoffs {

// What callers set on the revenue-account list pospendapatan.
struct pospendapatanSetup {
    // List the publish rates: Label4 "Publish Rate", Label5 and Label6 (the
    // partner's code and name) emptied, then isi_data.
    bool publishRates = false;
};

} // namespace handoffs
