#pragma once

#include <QString>

namespace handoffs {

// What callers set on the contract-rate list daftartravel before it shows.
struct daftartravelSetup {
    bool showReset = false; // make Reset (Command8) visible
};

// What the partner list hands the caller that opened it as a picker
// (platform::PickFor{"isireservasi"}, {"isiDeposito"} or {"tagihannonstay"}):
// the chosen partner's code and name. The caller writes them into its
// partner boxes and moves its focus on. `record` is the record the caller
// named in its PickFor: a caller that now shows another record drops the
// answer.
struct daftartravelChosen {
    QString kode;
    QString nama;
    QString record = {};
};

} // namespace handoffs
