#pragma once

#include "platform/report.h"
#include "platform/rows.h"
#include "rooms/housekeeping.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

namespace rooms {

// The month the density chart shows.
struct ChartMonth {
    int month = 0; // 1 to 12
    int year = 0;

    QDate first() const { return QDate(year, month, 1); }
    QDate last() const { return first().addDays(first().daysInMonth() - 1); }
    int days() const { return first().daysInMonth(); }
};

// The month and year as the user typed them: blanks around them are
// ignored; the month must be a number 1 to 12, the year four digits.
// nullopt for anything else, and then no build runs.
std::optional<ChartMonth> chartMonth(const QString &month, const QString &year);

// The rooms a chart holds: every room, or the rooms of the type or the
// location `value` (an empty value takes the rooms without one).
struct ChartSelection {
    RoomFilter filter = RoomFilter::All; // All, Type or Location
    QString value;
};

// Progress of saving the chart: rows written of all rows.
using ChartProgress = std::function<void(int done, int total)>;

// In one transaction: builds the month, replaces the connection's petakamar
// rows with it and sets the peta flags: 'Y' on every stay in house and
// every reservation that holds a room and is not checked in, 'N' on every
// other stay and reservation. On failure nothing is changed. Throws DbError.
void rebuildDensityChart(const QSqlDatabase &db, const ChartMonth &month, const ChartSelection &selection,
                         const ChartProgress &progress = {});

// The window's load: peta 'N' on every stay. Throws DbError.
void resetStayChartFlags(const QSqlDatabase &db);

// petakamar as the grid binds it: id, nomor, tipe, tgl_1 .. tgl_31, by
// room number. Throws DbError.
platform::Rows densityChartRows(const QSqlDatabase &db);

// The background of a day cell by its first two characters, compared
// exactly: reservations confirmed, deposit or deleted light violet, stays
// light green, double bookings light red, open, walk-in and cancelled
// reservations light yellow, as &HBBGGRR& numbers; nullopt leaves the cell
// as the grid paints it ("OOO", "Bl" and anything else).
std::optional<std::uint32_t> chartCellColour(const QString &text);

// The week-day names of the 31 day columns, the first of the month's own
// first ("MIG" for Sunday ... "SAB"), running on past the month's end.
QStringList weekdayNames(const ChartMonth &month);

} // namespace rooms

namespace rooms {

// The document number a day cell names: the text after its first "-", or
// the whole text when it has none ("Co-RV0324070007" gives "RV0324070007",
// "OOO" stays "OOO").
QString chartCellNumber(const QString &cell);

// What the detail panel shows for a clicked cell. Every value is "-" unless
// the cell's reservation, stay or room is found; `kind` is empty when the
// panel keeps the kind it showed before.
struct ChartCellDetail {
    QString nama = QStringLiteral("-");
    QString travel = QStringLiteral("-");
    QString arrival = QStringLiteral("-");   // short date form
    QString departure = QStringLiteral("-"); // short date form
    QString room = QStringLiteral("-");
    QString note = QStringLiteral("-");
    std::optional<QString> kind; // "RESERVASI", "GUEST IN HOUSE" or the room's remark
};

// The details behind a cell's number: "RV…" the reservation, "CI…" the
// stay, "OOO" the remark of the row's room (`room`); a number no longer
// stored, or any other text, gives the empty panel. Reads only. Throws
// DbError.
ChartCellDetail chartCellDetail(const QSqlDatabase &db, const QString &number, const QString &room);

// The last build's rows as they were written (rooms by number, then the
// closing row): nomor, tipe, tgl_1 .. tgl_31. Throws DbError.
platform::ReportRows densityChartPrintRows(const QSqlDatabase &db);

} // namespace rooms
