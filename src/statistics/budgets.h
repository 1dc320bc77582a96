#pragma once

// The budgets the statistics sheets let a clerk edit, one row's at a time:
// whose table they belong to, and the texts the editor opens with, formatted
// from the stored figures as the row's sheet shows them.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <optional>

namespace statistics {

// Whose budgets the editor holds: a revenue account's (the income audit), a
// room statistic's or a market segment's.
enum class BudgetOf { Account, RoomStatistic, Segment };

// One row's two budgets as stored (money, a room statistic's plain
// figures, a segment's room nights), the values a save compares.
struct BudgetFigures {
    QVariant budgetMtd;
    QVariant budgetYtd;
    bool operator==(const BudgetFigures &) const = default;
};

// One row's remark and two budgets, as its sheet shows them, and the
// figures they were formatted from.
struct BudgetTexts {
    QString remark;
    QString budgetMtd;
    QString budgetYtd; // the year's budget; a segment's room-night budget
    BudgetFigures figures;
};

// The stored budgets of the row of `table` with the code `code` (trimmed),
// read by that key: an account's from `pos`, a room statistic's from
// `statusbulanan`, a segment's from `segmen`. nullopt when no row has the
// code. Reads only. Throws DbError.
std::optional<BudgetTexts> storedBudget(const QSqlDatabase &db, BudgetOf table, const QString &code);

// The check each store of a row's budgets makes inside its transaction,
// before it writes: reads the row's budgets again (as storedBudget) and
// compares them with `loaded`, the figures the editor opened with. False
// when no row has the code (the store writes nothing); throws
// platform::ChangedElsewhere when another desk stored other budgets for
// the row meanwhile, so its budgets are never written over unseen. Throws
// DbError.
bool budgetAsLoaded(const QSqlDatabase &db, BudgetOf table, const QString &code, const BudgetFigures &loaded);

} // namespace statistics
