#pragma once

#include "platform/listfilters.h"
#include "platform/pagedkeys.h"
#include "platform/report.h"
#include "platform/reportsource.h"
#include "platform/rows.h"
#include "platform/steppedreader.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <optional>

namespace frontoffice {

// What the Booking List reads: reservasi rows (every column in table order,
// so the grid reads cells by the positions of ReservationCol), its filters,
// its search, its totals and its row colours.

// The columns the list reads: those the grid shows, paints or hands on.
// The others (width 0, never read from the grid) hold no value, so a fill of
// every reservation does not read addresses and notes nobody sees.
QString bookingListColumns();

// The filter bar's lists: arrival date, partner name, group, status.
enum class BookingFilter { Arrival, Travel, Group, Status };

// The column a filter compares.
QString bookingFilterColumn(BookingFilter filter);

// One entry of a filter list. A Null or empty value is offered once, as an
// empty entry whose value is null.
using FilterValue = platform::FilterValue;

// The distinct values of the filter's column in order (dates in the short
// date form). Throws DbError.
QList<FilterValue> bookingFilterValues(const QSqlDatabase &db, BookingFilter filter);

// One view of the list (every reservation, a filter's rows, a search's
// hits) as the window shows it: the reservations' IDs in list order with
// the sum of their pax; their rows are read a page at a time
// (bookingsWithIds) as the clerk scrolls. The count and the sum are of the
// same moment. A search's IDs are read at once.
// A filter's view holds no IDs: its count and sum are read at once, in one
// statement over the filter's index, and the IDs of each page come from
// that index as the clerk scrolls (idsAt).
// Every reservation's view holds no IDs either, but the first screen's
// rows themselves (firstRows, read in one statement), and its count and sum
// are of those rows only until `totalsPending` is answered by
// bookingTotalsAll, read after that screen shows; so the first screen costs
// one read of one screen at any size.
struct BookingKeys : platform::PagedKeys {
    qint64 pax = 0;
    bool totalsPending = false;
    // The view itself: every row of it in list order, read in short steps
    // by the print (the select list left to the reader). No order: no view.
    platform::SteppedQuery rows;
};

// The number of rows of the first screen of every reservation's view.
inline constexpr int FirstScreenRows = 128;

// The count and the pax sum of every reservation, of one moment. Throws
// DbError.
struct BookingTotals {
    int count = 0;
    qint64 pax = 0;
};
BookingTotals bookingTotalsAll(const QSqlDatabase &db);

// The keys of every reservation (by arrival date, then entry), of a
// filter's value (bound, so quotes are plain text; a null value lists the
// rows whose column is Null or empty; the same order) and of a search (the
// name or number contains the text, trimmed, '%' and '_' matching only
// themselves; in order of entry). The search's keys carry no pax sum (the
// search leaves the totals). Throw DbError.
BookingKeys bookingKeysAll(const QSqlDatabase &db);
BookingKeys bookingKeysWhere(const QSqlDatabase &db, BookingFilter filter, const QVariant &value);
BookingKeys bookingKeysMatching(const QSqlDatabase &db, const QString &text);

// The rows of those IDs in the order given, each as the list reads it
// (columns in the positions of ReservationCol). A reservation no longer
// stored gives an empty row. Throws DbError.
QList<QVariantList> bookingsWithIds(const QSqlDatabase &db, const QList<qint64> &ids);

// The rows of the view's printout (the reservation layout), in list order,
// as a report's source: read in short steps from its first row to its last
// when the print is laid out and again page by page when it is shown, never
// held whole. Each row holds its running number (n1, from 1) and its
// columns norsv, nama, tanggal_CI, Tanggal_CO, tanggal_rs, nokamar, Status,
// pax and Status_CI (t1 .. t9) as read, the dates as stored: the layout
// formats a row only when its band is placed. None for keys of no view
// (none read yet). Throws DbError.
std::shared_ptr<const platform::ReportSource> bookingPrintSource(const QSqlDatabase &db, const BookingKeys &keys);

// Row colours as &HBBGGRR& numbers.
inline constexpr std::uint32_t ArrivedColour = 0x80FF80;   // arrival today or earlier
inline constexpr std::uint32_t CheckedInColour = 0xC0C0FF; // Status_CI "Y"
inline constexpr std::uint32_t CancelledColour = 0xFFC0DD; // "Deleted" or "Cancel"

// The colour of one row of a list of two rows or more (a list of fewer rows
// is left unpainted). The check-in flag wins over the status, and both over
// the arrival colour, which only lists painted with arrivals (the reloads,
// not the search) show. Flag and status are compared exactly, after
// trimming ("cancel" is not painted).
std::optional<std::uint32_t> bookingColour(const QVariantList &row, const QDate &today, bool withArrivals);

} // namespace frontoffice
