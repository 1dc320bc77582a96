/*
 * Shows the income audit table in a grid and keeps m_table, the record of the last rebuild, beside
 * it. Loading rebuilds the table, refills the grid if that worked, then styles it. Merging, budget
 * editing and printing look rows up in m_table by position, so it must describe the same rebuild
 * as the grid.
 */
#include "statistics/incaudit.h"

#include "core/connection.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "statistics/isibudget.h"
#include "statistics/statgrid.h"
#include "statistics/statprints.h"

#include <QPushButton>

namespace statistics {

const QString IncAudit::Name = QStringLiteral("IncAudit");

IncAudit::IncAudit(QWidget *parent)
    : StatisticSheet(Name, QStringLiteral("Income Audit"), QStringLiteral("Income Audit"), "Command8", parent)
{
    Command8 = printButton();
    // A fixed border with the close box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    connect(FlexGrid1, &platform::Grid::rowDoubleClicked, this, &IncAudit::editBudget);
    connect(Command8, &QPushButton::clicked, this, &IncAudit::print);
}

void IncAudit::load()
{
    reload();
}

void IncAudit::reload()
{
    // A failed rebuild leaves both the grid and m_table as they were, so the two still match row
    // for row.
    if (isidatabaru())
        isi_data();
    tampil1();
}

bool IncAudit::isidatabaru()
{
    return platform::guarded(this, [this] { m_table = rebuildIncomeAudit(core::hotelDb()); });
}

void IncAudit::isi_data()
{
    platform::guarded(this, [this] {
        FlexGrid1->fill(incomeAuditRows(core::hotelDb()));
        bandRows(FlexGrid1);
        // captionRows counts from 1 and the grid from 0: a caption recorded as row 9 is merged at
        // grid row 8.
        QList<int> mergedRows{0, 1, 2};
        for (int captionRow : m_table.captionRows)
            mergedRows << captionRow - 1;
        mergeEqualCells(FlexGrid1, mergedRows, {1, 2});
    });
}

void IncAudit::tampil1()
{
    // Column 0 holds the id that orders the rows; its width of 0 keeps it out of sight.
    FlexGrid1->setColumnWidthsTwips({0, 800, 2500, 1200, 1200, 1300, 1200, 1200, 1200, 1200});
    if (FlexGrid1->rowCount() < 2)
        return;
    headingStyle(FlexGrid1, 0, 1, 9);
    headingStyle(FlexGrid1, 1, 3, 9);
    alignColumns(FlexGrid1, 3, 9, Qt::AlignRight | Qt::AlignVCenter);
    for (int c = 1; c <= 9; ++c)
        FlexGrid1->setCellAlignment(0, c, Qt::AlignCenter);
}

void IncAudit::editBudget(int row)
{
    // Only an account's budgets can be edited: heading, caption and total
    // rows carry none.
    if (m_table.kindOf(row + 1) != AuditRowKind::Account)
        return;
    editBudgetOf({BudgetOf::Account, FlexGrid1->value(row, 1).toString()});
}

void IncAudit::print()
{
    printSheet(layouts::CetakIncAudit, incomeAuditPrintRows(shownTexts(FlexGrid1), m_table));
}

} // namespace statistics
