#pragma once

#include "platform/rows.h"
#include "statistics/weekmap.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace statistics {

// The weekday number of a date, Sunday 1 to Saturday 7.
int weekdayNumber(const QDate &date);

// The weekday row's name of a weekday number: 1 "Minggu" ... 6 "Jumat",
// any other "Sabtu".
QString dayNameOf(int weekday);

// Fill the forecast's date row (remark 'Date': the seven dates in the short
// form) and weekday row (remark 'Day': the seven weekday names) of the
// connection's roomavail, the first such row each; without one, nothing
// is written. Throws DbError.
void writeDateRow(const QSqlDatabase &db, const QDate &start);
void writeWeekdayRow(const QSqlDatabase &db, const QDate &start);

// What the room-type rows of the forecast carry for each day.
enum class ForecastFigure {
    Available, // "Available Room": rooms free that night
    OnHand,    // "Room On Hand": rooms taken that night
    Revenue,   // "Room Revenue": the night revenue of the rooms taken
};

// The occupancy of a day: on hand over on hand plus available, times 100,
// in the "##.##" form followed by " %" (75 -> "75. %", 0 -> ". %"); 0 when
// there is neither.
QString occupancyText(int onHand, int available);

// Empties the connection's roomavail and lays down the forecast's rows in
// display order: "DT" "Date", "DY" "Day", one "RO" row per room type
// (remark the tipekamar code, ascending), then "AV" "Available", "OH" "On
// Hand", "XB" "Extra Bed (XBED)", "OC" "% Occupancy", "TR" "Net Room
// Revenue", "AR" "Average Room Rate", "RT" "Revenue / Total Room (RevPAR)".
// From the finished week map (petaminggu) it fills, per day, each type
// row with the figure chosen, "AV" and "OH" with the day's counts over
// every type (whatever the figure) and "OC" with the occupancy. A map day
// cell counts as available when null, as neither when "" or "OOO", as on
// hand otherwise. The date, weekday and money rows stay empty. One
// transaction. Throws DbError.
void BuildRoomTypeSummary(const QSqlDatabase &db, ForecastFigure figure);

// Fills the day totals "XB", "TR", "AR" and "RT" of roomavail from the week
// map and the daily charges (tagihanharian) of its occupants, read once:
// per on-hand cell longer than four characters, its occupant (the number
// after the code's first "-") adds the count of its 'XBED' lines and the
// amount of its lines other than the package's own line and the 'XBED'
// and 'BFST' lines. "AR" is the revenue over the rooms on hand, "RT" over
// the rooms on hand and available (over the available alone when none is
// on hand), both zero without a divisor; "AV" and "OH" are read back from
// roomavail. The totals of the occupants `built` (the map just saved, when
// given) read while it was built are taken from it, the others read. One
// transaction. Throws DbError.
void ComputeForecastTotals(const QSqlDatabase &db, const RoomMap *built = nullptr);

// The whole rebuild of a week in one transaction: the room map, the
// summary, the date and weekday rows and the totals. Throws DbError, and
// then leaves the work tables as they were.
void rebuildForecast(const QSqlDatabase &db, const ForecastWeek &week, ForecastFigure figure,
                     const MapProgress &progress = {});

// The forecast's rows as the grid shows them: kode, remark, h1..h7, in the
// order they were built. Throws DbError.
platform::Rows forecastRows(const QSqlDatabase &db);

} // namespace statistics
