#pragma once

#include <QString>

#include <optional>

namespace statistics {

// What the status board hands the breakdown windows ARR and Revpar at a
// double-click on its ARR or RevPar figure: their boxes, read from the board
// at that moment. The windows apply it on top of their own load.
struct BreakdownFill {
    QString Text1;  // in-house room revenue, "standard"
    QString Text2;  // total room revenue (the board's Room Revenue)
    QString Text3;  // rooms sold
    QString Text4;  // expected arrivals
    QString Text5;  // the figure clicked: RevPar or ARR
    QString Text6;  // expected-arrival revenue, "standard"
    QString Text7;  // room revenue today
    QString Text8;  // day-use stays
    QString Text9;  // day-use revenue
    QString Text10; // expected-departure revenue
    QString Text11; // expected departures
    QString Text12; // saleable rooms (Revpar) or the expected rooms sold (ARR)
    QString Text16; // the expected rooms sold
    std::optional<QString> Label2; // ARR: "Room Sold"
};

// The breakdown windows' names.
inline const QString ARRWindow = QStringLiteral("ARR");
inline const QString RevparWindow = QStringLiteral("Revpar");

} // namespace statistics
