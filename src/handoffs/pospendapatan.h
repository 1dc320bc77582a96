#pragma once

#include <QString>

namespace handoffs {

// What callers set on the revenue-account list pospendapatan before it
// reloads (isi_data).
struct pospendapatanSetup {
    // The publish rates (main menu, room setup): Label4 "Publish Rate",
    // Label5 and Label6 (the partner's code and name) emptied.
    bool publishRates = false;
    // One partner's contract rates (the partner entry's "Contract rate"):
    // Label1 "Pos Pendapatan", Label4 "Contract Rate", Label5 the partner's
    // code, Label6 its name. A partner code "PBLS" or "0000" still lists the
    // publish rates, and codes added there carry that code.
    bool contractRates = false;
    QString partnerCode = QString();
    QString partnerName = QString();
};

} // namespace handoffs
