#pragma once

#include <QString>

namespace handoffs {

// What the Cashier list hands the Check Out window (lunas): the stay to
// close. The window reads the stay itself and shows it; "Check Out" may be
// pressed only while the stored balance lies strictly between -2 and 2.
struct lunasSetup {
    QString stay;                   // tamu.notamu
    bool showDetailInvoice = false; // the one-pass invoice switch is on
};

} // namespace handoffs
