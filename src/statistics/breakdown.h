#pragma once

#include <QString>

namespace statistics {

// What the status board hands the rate windows ARR and Revpar at a
// double-click on its ARR or RevPar figure: its figures at that moment. The
// window writes its boxes from them on top of its own load.
struct BreakdownFill {
    QString inHouseRevenue;   // in-house room revenue, "standard"
    QString arrivalRevenue;   // expected-arrival room revenue, "standard"
    QString dayUseRevenue;    // day-use room revenue, as the board shows it
    QString departureRevenue; // expected-departure room revenue, as shown
    QString projectedRevenue; // the projected room revenue, as shown
    QString rate;             // the ARR or the RevPar figure, as shown
    qint64 roomsSold = 0;
    qint64 arrivalsOpen = 0;
    qint64 arrivalsConfirmed = 0;
    qint64 arrivalsDeposit = 0;
    qint64 dayUse = 0;     // day-use stays
    qint64 departures = 0; // expected departures
    qint64 saleableRooms = 0;
};

} // namespace statistics
