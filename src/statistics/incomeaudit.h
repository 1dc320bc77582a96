#pragma once

// The income audit: the revenue and payment accounts of `pos` in four
// sections (room revenue, other revenue, payments, food and beverage), each
// with its caption, one row per account (actual, budget and variance of
// today, the month and the year) and its total, kept ready for display in
// the connection's own work table `posstatistik`.

#include "core/reportwork.h"
#include "platform/money.h"
#include "platform/rows.h"
#include "statistics/budgets.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace statistics {

enum class AuditRowKind { Heading, Caption, Account, Total };

// What a rebuild wrote, row by row in id order: the kind of each row and the
// grid rows (1-based, as the table reads in id order) of the four section
// captions.
struct IncomeAuditTable {
    QList<AuditRowKind> kinds;
    QList<int> captionRows;

    AuditRowKind kindOf(int gridRow) const
    {
        return gridRow >= 1 && gridRow <= kinds.size() ? kinds.at(gridRow - 1) : AuditRowKind::Heading;
    }
};

// Rebuilds `posstatistik` in one transaction, in id order: the two heading
// rows; then for "Room Revenue", "Other Revenue", "Payment" and "FB
// Revenue" the caption (in all nine columns), one row per account of the
// section's selection by urut (code, name, today, mtd, ytd, budgetmtd,
// budgetytd, mtd - budgetmtd, ytd - budgetytd, each in the standard format)
// and the total of those seven figures under an empty code. An account met
// by two selections is listed and counted in both. Throws DbError; the
// table then holds what it held before.
IncomeAuditTable rebuildIncomeAudit(const QSqlDatabase &db);

// The rows of `posstatistik` by id, every column (id first). Throws DbError.
platform::Rows incomeAuditRows(const QSqlDatabase &db);

// The print's work rows from the grid's texts (shown[r] holds the texts of
// columns 0..9 of grid row r + 1): grid rows 3 to the last; a caption row
// gives its caption in T2 only, any other row T1..T9 as shown; n1 the grid
// row.
QList<core::ReportWorkRow> incomeAuditPrintRows(const QList<QStringList> &shown, const IncomeAuditTable &table);

// Stores an account's two budgets, found by its code (trimmed), in one
// transaction that first reads them again (budgetAsLoaded): `loaded` holds
// them as the editor opened with them. False when no account has the code;
// platform::ChangedElsewhere when another desk stored other budgets for it
// meanwhile; nothing is written then. Throws DbError.
bool storeAccountBudget(const QSqlDatabase &db, const QString &kode, const BudgetFigures &loaded,
                        platform::Money budgetMtd, platform::Money budgetYtd);

} // namespace statistics
