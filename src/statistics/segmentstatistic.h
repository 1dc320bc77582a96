#pragma once

// The statistics by segment: each market segment's revenue and room nights
// of today, the month and the year, with the month's budgets and the
// variances against them (computed for display; the stored variance columns
// are never read).

#include "platform/money.h"
#include "platform/rows.h"
#include "statistics/budgets.h"

#include <QSqlDatabase>
#include <QString>

namespace statistics {

// The grid: two heading rows, then every segment by tampil and kode.
// Columns: the hidden id, kode, nama, today, mtd, bmtd, varmtd, ytd,
// ntoday, nmtd, bnmtd, varnmtd, nytd, tampil. today, mtd, ytd and varmtd :=
// mtd - bmtd in the standard format; varnmtd := nmtd - bnmtd a whole
// number; the budgets and room nights as plain numbers. Throws DbError.
platform::Rows segmentGrid(const QSqlDatabase &db);

// Stores a segment's revenue budget and room-night budget, found by its
// code (trimmed), in one transaction that first reads them again
// (budgetAsLoaded): `loaded` holds them as the editor opened with them.
// False when no segment has the code; platform::ChangedElsewhere when
// another desk stored other budgets for it meanwhile; nothing is written
// then. Throws DbError.
bool storeSegmentBudget(const QSqlDatabase &db, const QString &kode, const BudgetFigures &loaded,
                        platform::Money budgetMtd, qint64 roomNights);

} // namespace statistics
