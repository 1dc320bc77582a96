#pragma once

#include "platform/widgetsfwd.h"
#include "statistics/statisticsheet.h"

#include <QString>

namespace statistics {

// "Statistic By Company / Travel Agent": each partner's revenue and room
// nights of today, the month and the year, read at load. "Print" prints the
// partners as shown. Opens maximised; closed by its close box.
class StatComp : public StatisticSheet {
    Q_OBJECT
public:
    static const QString Name;

    explicit StatComp(QWidget *parent = nullptr);

    void load() override;
    // The partners into the grid, banded and merged.
    void FillCompanyGrid();
    // The widths, the heading rows' style and the centring.
    void SetCompanyGridHeader();
    void print(); // "Print"

    QPushButton *Command8; // "Print"
};

} // namespace statistics
