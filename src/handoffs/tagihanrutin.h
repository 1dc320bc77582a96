#pragma once

#include "platform/money.h"

#include <QString>

namespace handoffs {

// What the openers of the Daily Rate window (TagihanRutin) fill in before it
// shows. The window first returns to the state it loads with (fields, flags,
// buttons, code list), then applies the value, lists the lines of Text6 and
// fills its code list; an open window is reset the same way.
// - Stay openers (Cashier list, Night Audit): reservation false, Text8,
//   Text9 and Text10 from the stay (the charge-to frame is shown).
// - Reservation openers (Booking List, Add Reservation): reservation true,
//   Text3 and Text6 the reservation number, Text12 its group;
//   fromAddReservation true from the Add Reservation window only.
struct TagihanRutinSetup {
    bool reservation = false;        // Check1: the lines are a reservation's ("RV")
    bool fromAddReservation = false; // lblRes "Y": new totals go back to the Add Reservation window
    QString Text1;        // room
    QString Text2;        // guest name
    QString Text3;        // stay number, or the reservation number
    QString Text6;        // folio number, or the reservation number: the key of the list
    QString Text11;       // travel agent or company code
    QString Text15;       // room type name
    QString txtGroupType; // the room type's group
    QString Text8;        // stay mode: charge-to room
    QString Text9;        // stay mode: charge-to folio number
    QString Text10;       // stay mode: charge-to stay number
    QString Text12;       // reservation mode: the reservation's group
    platform::Money Text5; // the daily total of the listed lines
};

// The Bill List's answer to "Charge To": the folio that now receives the
// stay's routine charges, shown in the charge-to frame.
struct TagihanRutinChargeTo {
    QString Text8;  // room
    QString Text9;  // folio number
    QString Text10; // stay number
};

} // namespace handoffs
