#pragma once

// The statistics by company: each contract-rate partner's revenue and room
// nights of today, the month and the year, as stored in travel.

#include "core/reportwork.h"
#include "platform/rows.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>

namespace statistics {

// The grid: two heading rows ("Kode", "Description", "Revenue" x3, "Room
// Nights" x3; then "Kode", "Description", Today, MTD, YTD twice), then every
// partner by tampil and kode. Columns: jenis, kode, nama, today, mtd, ytd
// (the revenue in the standard format), ntoday, nmtd, nytd (as stored),
// tampil. Throws DbError.
platform::Rows companyGrid(const QSqlDatabase &db);

// The print's work rows from the grid's texts as shown: one per partner row
// (from the third row on), T1..T8 its columns 1..8, n1 its grid row number
// counting the hidden title row (3 for the first partner).
QList<core::ReportWorkRow> companyPrintRows(const QList<QStringList> &shown);

} // namespace statistics
