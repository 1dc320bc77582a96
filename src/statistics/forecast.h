#pragma once

#include "platform/rows.h"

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

// The forecast's rows as the grid shows them: kode, remark, h1..h7, in the
// order they were built. Throws DbError.
platform::Rows forecastRows(const QSqlDatabase &db);

} // namespace statistics
