#pragma once

// The printed lists behind the counter boxes of the status board: a click
// on a box lists the rows it counts through the report work table, with the
// hotel's name and logo, in a modeless preview beside the board.

#include "core/reportwork.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>

class QLineEdit;

namespace statistics {

class statistik;

// Makes each counter box with a list open it on a click.
void attachDrillDowns(statistik &board);

// Runs the list behind a counter box of the board. A box reading exactly
// "0" shows the list's empty text and touches nothing; any other text
// builds the list, also when its rows have gone since the count (an empty
// list). True when the preview opened; false for a box without a list.
bool runDrillDown(statistik &board, const QLineEdit *counter);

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

// The out-of-order rooms by number: T1 nomor, T2 Status, T3 tipe, T4
// lokasi, T5 empty (no rate), T6 keterangan, n1 1, 2, 3 ... Throws DbError.
QList<core::ReportWorkRow> outOfOrderRows(const QSqlDatabase &db);

} // namespace statistics
