#pragma once

#include <QString>

namespace handoffs {

// What callers hand the guest-record editor (isitamu): the stay to show.
// The editor reads the stay afresh, starting from its load state.
struct isitamuSetup {
    QString notamu; // stay number
};

} // namespace handoffs
