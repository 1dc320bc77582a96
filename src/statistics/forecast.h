#pragma once

#include "platform/rows.h"
#include "statistics/weekmap.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>

namespace statistics {

// The weekday number of a date, Sunday 1 to Saturday 7.
int weekdayNumber(const QDate &date);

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

// The whole rebuild of a week in one transaction: the room map (petaminggu),
// then roomavail emptied and laid down in display order: "DT" "Date" (the
// seven dates), "DY" "Day" (the weekday names), one "RO" row per room type
// (remark the tipekamar code, ascending) with the figure chosen for each
// day, then "AV" "Available" and "OH" "On Hand" (the day's counts over
// every type, whatever the figure), "XB" "Extra Bed (XBED)", "OC" "%
// Occupancy" (on hand over on hand plus available, in the "##.##" form
// followed by " %"), "TR" "Net Room Revenue", "AR" "Average Room Rate",
// "RT" "Revenue / Total Room (RevPAR)". A map day cell counts as available
// when null, as neither when "" or "OOO", as on hand otherwise. The totals
// come from the daily charges (tagihanharian) of the occupants: per on-hand
// cell longer than four characters, its occupant (the number after the
// code's first "-") adds the count of its 'XBED' lines and the amount of
// its lines other than the package's own line and the 'XBED' and 'BFST'
// lines. "AR" is the revenue over the rooms on hand, "RT" over the rooms on
// hand and available (over the available alone when none is on hand), both
// zero without a divisor. Throws DbError, and then leaves the work tables
// as they were.
void rebuildForecast(const QSqlDatabase &db, const ForecastWeek &week, ForecastFigure figure,
                     const MapProgress &progress = {});

// The forecast's rows as the grid shows them: kode, remark, h1..h7, in the
// order they were built. Throws DbError.
platform::Rows forecastRows(const QSqlDatabase &db);

} // namespace statistics
