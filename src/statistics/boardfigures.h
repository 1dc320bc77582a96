#pragma once

#include "platform/money.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// Today's movements and the revenue figures of the status board, as plain
// functions of the database. Every figure is an aggregate with bound values;
// the window writes the results into its boxes.
namespace statistics {

// One counted routine daily charge of an arriving reservation: a row of the
// expected-revenue table revexptd.
struct ExpectedRevenueRow {
    QString norsv;
    QString nama;
    QString kamar;
    QString Status;
    QString dept;
    platform::Money jumlah;
};

// Today's arrivals of one reservation status, not checked in: all of them,
// those with a room, and their guests.
struct ArrivalCounts {
    int total = 0;
    int rooms = 0;
    int pax = 0;
};

// The room list's figures that the tonight figures build on, for the rooms
// the board lists.
struct BoardRooms {
    int saleable = 0; // Text20: rooms for sale
    int inHouse = 0;  // Text24: occupied rooms, house use included
    int sold = 0;     // Text3: occupied rooms sold
};

// The counting pass: what the board's Today Activities, expected-arrival
// rows, departures, house use and room-revenue work boxes show.
struct TodayCounts {
    int reservationsMade = 0; // Text8: reservations made today
    int checkedIn = 0;        // Text10
    int checkedOut = 0;       // Text11
    int walkIns = 0;          // Text12: walk-ins checked in
    int cancelled = 0;        // Text13
    int dayUse = 0;           // Text42: checked out on the day they came
    ArrivalCounts tentative;  // Text26, Text27, Text28 ("Open")
    ArrivalCounts confirmed;  // Text29, Text30, Text32
    ArrivalCounts deposit;    // Text33, Text34, Text35
    int dueOut = 0;           // Text36: in-house stays leaving by the due-out date
    int dueOutPax = 0;        // Text37
    int houseUse = 0;         // Text44: in-house stays of segment HU

    platform::Money expectedArrivalRevenue; // Text39: the revexptd amounts
    platform::Money inHouseRoomCharges;     // routine room charges of the stays in house
    platform::Money folioRoomRevenue;       // unaudited folio lines of room-revenue codes
    platform::Money dueOutRoomCharges;      // Text41
    platform::Money dayUseRoomCharges;      // Text43

    // The expected-revenue rows, confirmed, tentative and deposit arrivals in
    // turn, each by reservation number and its charges in entry order.
    QList<ExpectedRevenueRow> expectedRevenue;
    // One warning for each arrival with a room and no routine daily charge,
    // in the same order.
    QStringList warnings;

    // Text40: the in-house room revenue.
    platform::Money inHouseRevenue() const { return inHouseRoomCharges + folioRoomRevenue; }
    // Label12: the projected room revenue of the day.
    platform::Money projectedRoomRevenue() const
    {
        return expectedArrivalRevenue + inHouseRevenue() - dueOutRoomCharges + dayUseRoomCharges;
    }

    // txt5: every expected arrival, with a room or not.
    int arrivalsExpected() const { return tentative.total + confirmed.total + deposit.total; }
    // The rooms sold as the rate windows total them: every expected arrival
    // counts, with a room or not.
    int roomsSoldWithArrivals(int soldNow) const { return soldNow + arrivalsExpected() + dayUse - dueOut; }
    // Text22, Text18: the rooms for sale left tonight once the guests in house
    // (house use given back) and the expected arrivals are in and the
    // due-outs have left.
    int availableTonight(const BoardRooms &rooms) const
    {
        return rooms.saleable - rooms.inHouse - arrivalsExpected() + dueOut + houseUse;
    }
    // Text16: the rooms for sale that are not available tonight.
    int occupiedTonight(const BoardRooms &rooms) const { return rooms.saleable - availableTonight(rooms); }
    // Text17: tonight's occupancy in the "###.##" form; "0" without rooms for sale.
    QString occupancyTonightText(const BoardRooms &rooms) const;
    // Label29: the average room rate, the room revenue without the folio
    // lines not yet audited over the rooms sold tonight (the rooms sold now,
    // day use and the arrivals holding a room, less the due-outs); "0" while
    // no room is sold.
    QString averageRateText(const BoardRooms &rooms) const;
    // Label16: the projected room revenue per room for sale; "0" while no
    // room is sold.
    QString revParText(const BoardRooms &rooms) const;
};

// Reads the whole pass; writes nothing. Throws DbError.
TodayCounts countToday(const QSqlDatabase &db, const QDate &today, const QDate &dueOut);

// Replaces the connection's revexptd rows with the given ones, all or
// nothing. Throws DbError.
void writeExpectedRevenue(const QSqlDatabase &db, const QList<ExpectedRevenueRow> &rows);

// The revenue groups of the day, exact sums of folio lines not yet audited
// and routine charges of the stays in house.
struct RevenueFigures {
    platform::Money breakfast;       // lblBfst
    platform::Money foodAndBeverage; // lblfb
    platform::Money taxAndService;   // lblTax
    platform::Money other;           // lblOther
};
// Throws DbError.
RevenueFigures readRevenueFigures(const QSqlDatabase &db);

// The average room rate: the room revenue over the rooms sold tonight, in
// the "standard" form; "0.00" when the divisor is 0 or less.
QString averageRoomRateText(platform::Money revenue, double roomsSold);

// An amount as plain number text: no separators, only significant decimals
// ("1300000", "1250.5").
QString plainNumber(platform::Money amount);

// The number at the start of a text ("12abc" 12, "abc" 0); '.' is the
// decimal point and there are no thousands separators.
double leadingNumber(const QString &text);

// A count or figure as plain number text ("6", "-1", "2.5").
QString plainNumber(double value);

} // namespace statistics
