#pragma once

#include "core/reportwork.h"
#include "platform/reportlayout.h"
#include "platform/reportsource.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <memory>

namespace records {

namespace layouts {

// "Laporan Reservasi": the reservation list. Page header Section2 with the
// logo Image1, the hotel's name Label2 and the subtitle Label12 (which the
// caller sets; it prints empty otherwise); one detail line per work row:
// n1 the running number, T1..T8 number, name, arrival, departure, date
// taken, blocked room, status and guests.
platform::ReportLayout LapReservasi();

} // namespace layouts

// One work row per reservation, every status and checked in or not, by
// arrival date and then ID: T1 norsv, T2 nama, T3 tanggal_CI, T4
// Tanggal_CO, T5 tanggal_rs (dates in the short date form), T6 nokamar
// ("-" when no room is blocked), T7 Status, T8 pax, n1 1, 2, 3 ...
// Throws DbError.
QList<core::ReportWorkRow> reservationListRows(const QSqlDatabase &db);
// The same rows as the report prints them (core::reportWorkRow of each,
// its id the running number), read from `reservasi` itself in short steps
// over its arrival-date index as the report is laid out, and again page by
// page from a page's first reservation as it is shown: the list is never
// copied or held whole, and the work table is left as it was.
std::shared_ptr<const platform::ReportSource> reservationListSource(const QSqlDatabase &db);

// The same rows for the reservations that meet `condition` (a fixed SQL
// condition on reservasi whose placeholders take `values`), in the order
// they were entered. Throws DbError.
QList<core::ReportWorkRow> reservationListRows(const QSqlDatabase &db, const QString &condition,
                                               const QVariantList &values);

} // namespace records
