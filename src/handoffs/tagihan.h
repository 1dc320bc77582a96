#pragma once

#include <QString>

namespace handoffs {

// What the openers of the Guest Folio window (tagihan) fill in before it
// shows: the stay's inputs by control name, as texts. The window writes
// them, loads the folio's lines and refills its code list; an open window
// keeps its entry mode and its frames.
struct tagihanSetup {
    QString Text1;    // room
    QString Text2;    // guest name
    QString Text3;    // stay number (tamu.notamu)
    QString Text5;    // the stay's balance; "0" from the reservation window
    QString Text6;    // folio number (tamu.notagihan)
    QString Text7;    // stay status
    QString Text8;    // check-out time
    QString Text9;    // check-in date
    QString Text10;   // check-out date
    QString Text11;   // travel agent name
    QString Text13;   // travel agent code
    QString txtCi;    // check-in date as shown
    QString txtCo;    // check-out date as shown
    QString txtDaily; // daily rate, "###,###,###,###"
    QString txtLos;   // nights
    QString Label26;  // room type name
};

} // namespace handoffs
