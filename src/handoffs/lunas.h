#pragma once

#include <QString>

namespace handoffs {

// What the Cashier list fills in before the Check Out window (lunas) shows:
// the selected stay's fields by control name, as texts.
struct lunasSetup {
    QString Text1;   // stay number (tamu.notamu)
    QString Text2;   // room
    QString Text3;   // guest name
    QString Text4;   // check-in date, short date form
    QString Text5;   // balance, e.g. "0.00"
    QString Text6;   // folio number (tamu.notagihan)
    QString Text7;   // booked departure date, short date form
    QString txtRate; // daily rate, for the simple invoice
    bool showDetailInvoice = false; // the one-pass invoice switch is on
    bool enableCheckOut = false;    // the balance lies strictly between -2 and 2
};

} // namespace handoffs
