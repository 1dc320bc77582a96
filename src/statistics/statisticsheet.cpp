/*
 * Builds the window that the statistics sheets share and gives them printing and the way into the
 * budget editor. A derived sheet gets its grid and print button ready made, fills the grid itself
 * and calls printSheet or editBudgetOf from its own handlers.
 */
#include "statistics/statisticsheet.h"

#include "core/connection.h"
#include "platform/controls.h"
#include "platform/grid.h"
#include "platform/progressbar.h"
#include "platform/reportoutput.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "records/reportframe.h"
#include "statistics/isibudget.h"
#include "statistics/statgrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace statistics {

StatisticSheet::StatisticSheet(const QString &name, const QString &title, const QString &band, const char *printName,
                               QWidget *parent)
    : QWidget(parent)
{
    setObjectName(name);
    setWindowTitle(title);
    platform::resizeTwips(this, 14500, 8500);

    Label1 = platform::titleBand(this, "Label1", band, QStringLiteral("Arial"), 15.75);
    FlexGrid1 = statisticsGrid(this);
    P1 = platform::named(new QProgressBar(this), "P1");
    P1->setTextVisible(false);
    P1->hide();
    m_print = platform::button(this, printName, QStringLiteral("Print"));
    printButtonLook(m_print);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(P1, 1);
    // The stretch keeps the print button at the right edge while P1 is hidden.
    bottom->addStretch();
    bottom->addWidget(m_print);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(FlexGrid1, 1);
    layout->addLayout(bottom);
}

void StatisticSheet::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show maximises; if the user restores the window to a smaller size, later
    // shows leave that alone.
    if (!m_shown) {
        m_shown = true;
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void StatisticSheet::printSheet(platform::ReportLayout (*layout)(), const QList<core::ReportWorkRow> &rows)
{
    using records::OnFailure;
    // The lambda refers to `layout` and `rows` by reference, so it must not outlive this call. The
    // layout function is called only inside it, when the report is built.
    platform::runReport(this, OnFailure::Stop, QString(), [&] {
        const QSqlDatabase db = core::hotelDb();
        platform::Report report = records::flatReport(db, layout(), rows, OnFailure::Stop, platform::progressOn(P1));
        // The name and logo get PassOver where the rows get Stop, so a failure here is not treated
        // like one in the rows.
        records::stampReport(db, report, OnFailure::PassOver);
        return report;
    });
}

void StatisticSheet::editBudgetOf(const BudgetRow &row)
{
    auto *editor = platform::windows().get<isiBudget>(isiBudget::Name);
    if (!editor)
        return;
    // The record goes in before the window shows, so the editor opens on this row.
    editor->setRecord(row);
    platform::windows().show(isiBudget::Name);
}

} // namespace statistics
