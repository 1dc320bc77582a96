#pragma once

#include "platform/report.h"
#include "platform/reportlayout.h"

#include <QSqlDatabase>
#include <QString>

namespace rooms {

// The printed month chart: one line per chart row with the room number,
// its type and the 31 day cells, each cell in a field as wide as its day
// heading, never widened: a mark that does not fit is set smaller.
//
// Contract for the caller: rows with the fields nomor, tipe and tgl_1 ..
// tgl_31; the caller sets Label2 (hotel name), Label12 (month) and Label49
// (year) and may load the logo into Image1.
platform::ReportLayout ctkPeta();

// The day heading label of day d (1 .. 31).
QString ctkPetaDayLabel(int day);

// The print of the chart rows: ctkPeta on `rows`, headed with the hotel's
// name, the month and year as given and the logo by the shared logo rule.
// A day cell prints its mark's kind, the text before its first "-" ("TM",
// "XX", "Co", ...), or a mark without one ("OOO") as it is.
// Throws DbError.
platform::Report densityChartReport(const QSqlDatabase &db, platform::ReportRows rows, const QString &month,
                                    const QString &year);

} // namespace rooms
