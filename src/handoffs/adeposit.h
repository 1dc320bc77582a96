#pragma once

#include <QString>

namespace handoffs {

// What callers set on the advance-deposit window aDeposit before it shows.
// Each flag asks for its change; a false flag leaves the control as it is.
// Add and Edit are enabled by these openings exactly when the user holds K29.
struct aDepositSetup {
    bool showAdd = false;    // make Add (Command1) visible
    bool enableAdd = false;  // enable Add; the caller asks only when the user holds K29
    bool hideSubmit = false; // hide Submit (Command10)
};

// What the advance-deposit list hands the folio that opened it once a
// deposit is applied to it: the folio and the deposit. The folio reads its
// new balance itself; a window that shows another folio drops the value.
struct aDepositApplied {
    QString folio;   // the Guest Folio's notagihan, or the dummy folio's TN number
    QString deposit; // deposito.nomor
};

} // namespace handoffs
