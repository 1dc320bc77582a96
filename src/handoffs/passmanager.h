#pragma once

#include <QString>

namespace handoffs {

// What callers set on the supervisor-password window PassManager before it
// shows. Each opening starts the window from its load state and then
// applies this value.
struct PassManagerSetup {
    enum class Action {
        OutOfOrder,     // housekeeping list: take the room out of order
        CancelCheckOut, // cashier list: reopen a checked-out stay
    };
    Action action = Action::OutOfOrder;
    QString room;  // the room number
    QString stay;  // cancel only: the stay number
    QString folio; // cancel only: the folio number
    QString shownStatus; // out of order only: the room's status as the list showed it
};

} // namespace handoffs
