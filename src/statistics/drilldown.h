#pragma once

// The printed lists behind the counter boxes of the status board: a click
// on a box lists the rows it counts through the report work table, with the
// hotel's name and logo, in a modeless preview beside the board.

#include "core/reportwork.h"
#include "platform/widgetsfwd.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>

namespace statistics {

class statistik;

// Makes each counter box with a list open it on a click.
void attachDrillDowns(statistik &board);

// The reservation lists by counter box, as the board counts them: rows of
// records::reservationListRows. Throws DbError.
enum class ReservationDrill {
    Made,       // Text8: taken today
    CheckedIn,  // Text10
    WalkIn,     // Text12: checked in, status "Walk In"
    Cancelled,  // Text13
    Tentative,  // Text27: "Open", not checked in, arriving today
    Confirmed,  // Text30
    Deposit,    // Text34
};
QList<core::ReportWorkRow> reservationDrillRows(const QSqlDatabase &db, ReservationDrill list, const QDate &today);

// The guest lists by counter box: T1 nokamar, T2 catatan, T3 nama, T4
// tanggal_CI, T5 Tanggal_CO, T6 pax, T7 warga, T8 WaktuCI, T9 status, T10
// the length of stay on `today` where the list shows it, n1 1, 2, 3 ...
// Throws DbError.
enum class GuestDrill {
    Departures,         // Text11: checked out since the last audit
    InHouse,            // Text24: by room
    ExpectedDepartures, // Text36: in house, leaving on or before the due-out date
    DayUse,             // Text42: checked out on the day they came
    HouseUse,           // Text44: in house of segment 'HU', by room
};
QList<core::ReportWorkRow> guestDrillRows(const QSqlDatabase &db, GuestDrill list, const QDate &today,
                                          const QDate &dueOut);

// The out-of-order rooms by number: T1 nomor, T2 Status, T3 tipe, T4
// lokasi, T5 empty (no rate), T6 keterangan, n1 1, 2, 3 ... Throws DbError.
QList<core::ReportWorkRow> outOfOrderRows(const QSqlDatabase &db);

} // namespace statistics
