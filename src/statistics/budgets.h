#pragma once

// The budgets the statistics sheets let a clerk edit, one row's at a time:
// whose table they belong to, and the texts the editor opens with, formatted
// from the stored figures as the row's sheet shows them.

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace statistics {

// Whose budgets the editor holds: a revenue account's (the income audit), a
// room statistic's or a market segment's.
enum class BudgetOf { Account, RoomStatistic, Segment };

// One row's remark and two budgets, as its sheet shows them.
struct BudgetTexts {
    QString remark;
    QString budgetMtd;
    QString budgetYtd; // the year's budget; a segment's room-night budget
};

// The stored budgets of the row of `table` with the code `code` (trimmed),
// read by that key: an account's from `pos`, a room statistic's from
// `statusbulanan`, a segment's from `segmen`. nullopt when no row has the
// code. Reads only. Throws DbError.
std::optional<BudgetTexts> storedBudget(const QSqlDatabase &db, BudgetOf table, const QString &code);

} // namespace statistics
