#pragma once

#include "platform/widgetsfwd.h"
#include "statistics/statisticsheet.h"

#include <QString>

namespace statistics {

// "Statistic By Segment": each market segment's revenue and room nights
// with the month's budgets and the variances against them. A double-click
// on a segment edits its two budgets. "Print" has no action. Opens
// maximised.
class statseg : public StatisticSheet {
    Q_OBJECT
public:
    static const QString Name;

    explicit statseg(QWidget *parent = nullptr);

    void load() override;
    // The segments into the grid, banded and merged.
    void isi_data() override;
    // The heading rows' style and the centring.
    void tampil2();

    void editBudget(int row); // the grid row (0-based) double-clicked

    QPushButton *ComPrint; // "Print"
};

} // namespace statistics
