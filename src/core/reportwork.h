#pragma once

#include "platform/database.h"
#include "platform/money.h"
#include "platform/report.h"
#include "platform/reportsource.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <memory>

#include <optional>

namespace core {

// One row of the report work table `temp_report` (a temporary table of the
// hotel connection, so two workstations never mix their rows). texts fill
// T1, T2, ... in order (at most 10), numbers n1, n2, ... (at most 5); cells
// not given stay NULL, and so does an empty number. The numbers are amounts,
// kept exact in Money's stored form (a count goes in as whole units).
struct ReportWorkRow {
    QStringList texts;
    QList<std::optional<platform::Money>> numbers;

    // T1..T10 and n1..n5 by their 1-based numbers; a null value when not set.
    QString T(int column) const { return column >= 1 && column <= texts.size() ? texts.at(column - 1) : QString(); }
    std::optional<platform::Money> n(int column) const
    {
        return column >= 1 && column <= numbers.size() ? numbers.at(column - 1) : std::nullopt;
    }
};

// Deletes every row of `temp_report`. Every fill starts with it.
// Throws platform::DbError.
void ClearReportWorkTable(const QSqlDatabase &db);

// The same, in runs of consecutive rows (row by row for up to 256 rows, at
// most 256 runs for more), so a bar can follow the rows as they go:
// `removed` hears (0, held) first, then (rows gone, held) after each run.
// Returns held, the rows the table had. Throws platform::DbError.
int ClearReportWorkTable(const QSqlDatabase &db, const std::function<void(int removed, int held)> &removed);

// Appends rows one at a time, after the rows already there, through one
// prepared statement (a fill that counts its rows as it goes). Throws
// platform::DbError, and std::invalid_argument for more than 10 texts or
// 5 numbers.
class ReportWorkWriter {
public:
    explicit ReportWorkWriter(const QSqlDatabase &db);
    // The id the row was written under.
    qint64 append(const ReportWorkRow &row);

private:
    platform::Sql m_insert;
};

// Empties the table and writes the rows in order, all or nothing.
// Throws as above.
void FillReportWorkTable(const QSqlDatabase &db, const QList<ReportWorkRow> &rows);

// A row as a report prints it: id, T1..T10 as text and n1..n5 as amounts
// (Money values, exact at any size); a cell not given is null. The row's
// texts move into the printed row: a report of a million rows builds one a
// row, and a text copied costs as much as the rest of the row.
platform::ReportRow reportWorkRow(qint64 id, ReportWorkRow row);
// The same with more amounts after n5, in one row: `names` holds the work
// row's names (those of reportWorkRow's rows) and then one per amount.
platform::ReportRow reportWorkRow(qint64 id, ReportWorkRow row, const platform::ReportRow::Columns &names,
                                  std::initializer_list<platform::Money> more);
// Every row of the table so, in the order of the fill. Throws
// platform::DbError.
platform::ReportRows reportWorkRows(const QSqlDatabase &db);

// The query a grid reads the table with, in the order of the
// fill; the leading column comes first.
QString reportWorkTableQuery();

} // namespace core
