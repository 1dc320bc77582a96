#pragma once

#include <QDate>
#include <QSqlDatabase>

namespace audit {

// The period rule of the night audit: the day figures restart at every
// audit, the month-to-date figures when the audit date lies in another
// calendar month (year and month) than the last close, the year-to-date
// figures when it lies in another year. A last close that is not a valid
// date (no audit yet) restarts both.
struct PeriodChange {
    bool month = false;
    bool year = false;
};
PeriodChange periodChange(const QDate &lastClose, const QDate &auditDate);

// The rolls run inside the posting run's platform::Transaction, each one
// statement, and throw platform::DbError on failure.

// The three rolls in the run's order: posting codes, segments, partners.
void PeriodRoll(const QSqlDatabase &db, const QDate &lastClose, const QDate &auditDate);

} // namespace audit
