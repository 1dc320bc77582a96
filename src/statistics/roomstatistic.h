#pragma once

// The room statistic: the rows of `statusbulanan` (one per two-digit code;
// an empty description marks a separator) with today's figure and the
// month's and the year's actual, budget and variance.

#include "core/reportwork.h"
#include "platform/money.h"
#include "platform/rows.h"
#include "statistics/budgets.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace statistics {

// Stores mtdvar := mtdact - mtdbg and ytdvar := ytdact - ytdbg on every row
// with a description, in one transaction; separators keep theirs. Plain
// differences, nothing divided. Throws DbError; nothing changes then.
void computeRoomStatisticVariances(const QSqlDatabase &db);

// The grid: two heading rows, then one row per statistic in code order, so
// grid row n (1-based) is the statistic of code n. Columns: a hidden lead,
// urut, diskripsi, tdact, mtdact, mtdbg, mtdvar, ytdact, ytdbg, ytdvar,
// kode. Figures show as stored (a plain number); the occupancy ('11') and
// the room revenue ('16') in the standard format. Throws DbError.
platform::Rows roomStatisticGrid(const QSqlDatabase &db);

// A figure of the statistic of code `kode` as the grid shows it: a plain
// number, the occupancy ('11') and the room revenue ('16') in the standard
// format.
QString roomStatisticFigureText(const QString &kode, double value);

// Stores a statistic's two budgets, found by its code (trimmed), in one
// transaction that first reads them again (budgetAsLoaded): `loaded` holds
// them as the editor opened with them. False when no row has the code;
// platform::ChangedElsewhere when another desk stored other budgets for it
// meanwhile; nothing is written then. Throws DbError.
bool storeRoomStatisticBudget(const QSqlDatabase &db, const QString &kode, const BudgetFigures &loaded,
                              platform::Money budgetMtd, platform::Money budgetYtd);

// The print's work rows from the grid's texts (shown[r] holds the texts of
// grid row r + 1): grid rows 3 to the last, T1..T9 the texts of columns
// 1..9, n1 the grid row.
QList<core::ReportWorkRow> roomStatisticPrintRows(const QList<QStringList> &shown);

} // namespace statistics
