#pragma once

#include "platform/money.h"

#include <QDate>
#include <QSqlDatabase>

#include <optional>

namespace audit {

// The day's room statistics, counted before the night's postings, archive
// and dirty rooms.
struct RoomStatistics {
    int totalRooms = 0;        // '03' every room
    int outOfOrderRooms = 0;   // '04' Status none of OC, OD, VC, VD (empty too)
    int houseUseGuests = 0;    // '05' in-house stays of segment HU
    int saleableRooms = 0;     // '06' total - out of order - house use
    int occupiedRooms = 0;     // '07' Status OC or OD
    int roomsSold = 0;         // '08' occupied - house use
    int vacantRooms = 0;       // '09' Status VC or VD
    std::optional<double> occupancyPercent; // '11' 100 x occupied / total; none without rooms
    int pendingReservations = 0;            // '13' reservations not checked in, any date and status
    int checkedOutGuests = 0;               // '14' stays checked out since the last close
    platform::Money nightRoomRevenue;       // '16' in-house daily rates, whole units (ties to even)
    qint64 guestsInHouse = 0;               // '17' per room, pax of its first in-house stay
};

// Writes the day's statistics into statusbulanan (rows '03' to '17' of the
// list above): tdact the day value; mtdact and ytdact restart with it on a
// change of month or year (periodChange), else add it. Row '11' stores the
// day's percentage rounded to two decimals, and as its month and year
// values the occupancy over the period (records::rewritePeriodOccupancy:
// rooms occupied over rooms for sale, rows '07' and '06'), so a month of
// 60 %, 40 % and 0 % on 5 rooms gives 33.33, not 100; without rooms its
// tdact is left alone. A code missing from the table is skipped. Runs
// inside the posting run's platform::Transaction; throws platform::DbError
// on failure.
RoomStatistics ComputeRoomStatistics(const QSqlDatabase &db, const QDate &lastClose, const QDate &auditDate);

} // namespace audit
