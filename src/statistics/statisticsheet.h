#pragma once

#include "core/reportwork.h"
#include "platform/form.h"
#include "platform/widgetsfwd.h"

#include <QList>
#include <QString>
#include <QWidget>

class QShowEvent;

namespace platform {
class Grid;
class ReportLayout;
}

namespace statistics {

struct BudgetRow;

// The statistics sheets (by company, room statistic, by segment, income
// audit): a title band, the statistics grid, a progress bar and the print
// button beneath; the sheet opens maximised the first time it shows. Each
// sheet fills its grid, styles its heading rows and says what a
// double-click and "Print" do.
class StatisticSheet : public QWidget, public platform::Form {
    Q_OBJECT
public:
    QLabel *Label1;
    platform::Grid *FlexGrid1;
    QProgressBar *P1;

protected:
    // `band` is the caption of Label1; `printName` the print button's name.
    StatisticSheet(const QString &name, const QString &title, const QString &band, const char *printName,
                   QWidget *parent);

    QPushButton *printButton() const { return m_print; }
    void showEvent(QShowEvent *event) override;

    // Previews the layout over the rows, with the hotel's name and logo;
    // the rows written show on P1. A failure is said and stops the print.
    void printSheet(platform::ReportLayout (*layout)(), const QList<core::ReportWorkRow> &rows);
    // Opens the budget editor on the row.
    void editBudgetOf(const BudgetRow &row);

private:
    QPushButton *m_print;
    bool m_shown = false;
};

} // namespace statistics
