#pragma once

#include "platform/widgetsfwd.h"
#include "statistics/statisticsheet.h"

#include <QString>

namespace statistics {

// "Room Statistic": the night audit's room statistics with today's figure
// and the month's and the year's actual, budget and variance. Every load
// and reload first stores the variances. A double-click on a statistic row
// edits its budgets; "Print" previews the rows shown. Opens maximised.
class StatMTD : public StatisticSheet {
    Q_OBJECT
public:
    static const QString Name;

    explicit StatMTD(QWidget *parent = nullptr);

    void load() override;
    // The variance pass, then the grid with its look.
    void isi_data() override;

    void editBudget(int row); // the grid row (0-based) double-clicked
    void print();             // "Print"

    QPushButton *Command8; // "Print"

private:
    void SetRoomStatisticGridLayout();
};

} // namespace statistics
