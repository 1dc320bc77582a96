/*
 * Reads the two budgets of one row by its code and, before a store, checks that they still match
 * what the editor opened with. storedBudget picks the query and the number format by table and
 * returns the display texts together with the raw values. budgetAsLoaded runs that same read again
 * and compares only the raw values, so formatting plays no part in the check. Nothing here writes.
 */
#include "statistics/budgets.h"

#include "platform/money.h"
#include "platform/queries.h"
#include "platform/stalerow.h"
#include "statistics/boardfigures.h"
#include "statistics/roomstatistic.h"

#include <tuple>

namespace statistics {

namespace {

using platform::Money;

const QString AccountBudget =
    QStringLiteral("SELECT keterangan, budgetmtd, budgetytd FROM pos WHERE kode = ?");
const QString RoomStatisticBudget =
    QStringLiteral("SELECT diskripsi, mtdbg, ytdbg FROM statusbulanan WHERE kode = ?");
// The lowest id wins when several segments share a code, so the load and the later check agree on
// the row.
const QString SegmentBudget = QStringLiteral("SELECT nama, bmtd, bnmtd FROM segmen WHERE kode = ? ORDER BY id LIMIT 1");

BudgetFigures figuresOf(const platform::Rows &found)
{
    return BudgetFigures{found.value(0, 1), found.value(0, 2)};
}

// The tie holds references into f, so f must outlive the comparison.
auto budgetColumns(const BudgetFigures &f)
{
    return std::tie(f.budgetMtd, f.budgetYtd);
}

} // namespace

std::optional<BudgetTexts> storedBudget(const QSqlDatabase &db, BudgetOf table, const QString &code)
{
    const QString key = code.trimmed();
    switch (table) {
    case BudgetOf::Account: {
        const platform::Rows found = platform::queryRows(db, AccountBudget, {key});
        if (found.count() == 0)
            return std::nullopt;
        return BudgetTexts{found.value(0, 0).toString(), Money::fromSql(found.value(0, 1)).standard(),
                           Money::fromSql(found.value(0, 2)).standard(), figuresOf(found)};
    }
    case BudgetOf::RoomStatistic: {
        const platform::Rows found = platform::queryRows(db, RoomStatisticBudget, {key});
        if (found.count() == 0)
            return std::nullopt;
        return BudgetTexts{found.value(0, 0).toString(), roomStatisticFigureText(key, found.value(0, 1).toDouble()),
                           roomStatisticFigureText(key, found.value(0, 2).toDouble()), figuresOf(found)};
    }
    case BudgetOf::Segment: {
        const platform::Rows found = platform::queryRows(db, SegmentBudget, {key});
        if (found.count() == 0)
            return std::nullopt;
        // The second budget is a count of room nights, hence a whole number here.
        return BudgetTexts{found.value(0, 0).toString(), plainNumber(Money::fromSql(found.value(0, 1))),
                           QString::number(found.value(0, 2).toLongLong()), figuresOf(found)};
    }
    }
    // Reached only by a value outside the enumerators, since each case returns.
    return std::nullopt;
}

bool budgetAsLoaded(const QSqlDatabase &db, BudgetOf table, const QString &code, const BudgetFigures &loaded)
{
    std::optional<BudgetFigures> stored;
    if (const std::optional<BudgetTexts> row = storedBudget(db, table, code))
        stored = row->figures;
    // A missing row leaves before the comparison, so it is not reported as another desk's change.
    if (!stored)
        return false;
    platform::requireAsLoaded(stored, loaded, budgetColumns, "budget");
    return true;
}

} // namespace statistics
