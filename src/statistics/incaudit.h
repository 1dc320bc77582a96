#pragma once

#include "platform/widgetsfwd.h"
#include "statistics/incomeaudit.h"
#include "statistics/statisticsheet.h"

#include <QString>

namespace statistics {

// "Income Audit": the revenue and payment accounts with their actual,
// budget and variance figures, by section, from the income audit table
// rebuilt at every load. A double-click on an account row edits its budgets;
// "Print" previews the rows shown. Opens maximised; closed by its close box.
class IncAudit : public StatisticSheet {
    Q_OBJECT
public:
    static const QString Name;

    explicit IncAudit(QWidget *parent = nullptr);

    void load() override;

    // Rebuilds the table; a failure is reported and keeps the last rebuild.
    // True when it was rebuilt.
    bool isidatabaru();
    // The table's rows into the grid, banded and merged.
    void isi_data() override;
    // Widths, the heading rows' style and the alignment of the figures.
    void tampil1();
    // All three, as after a budget is saved.
    void reload();

    // The grid row (0-based) the user double-clicked.
    void editBudget(int row);
    void print(); // "Print"

    // What the last rebuild wrote, row by row.
    const IncomeAuditTable &table() const { return m_table; }

    QPushButton *Command8; // "Print"

private:
    IncomeAuditTable m_table;
};

} // namespace statistics
