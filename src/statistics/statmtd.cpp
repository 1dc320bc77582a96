#include "statistics/statmtd.h"

#include "core/connection.h"
#include "platform/controls.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "platform/progressbar.h"
#include "platform/reportoutput.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "records/reportframe.h"
#include "statistics/isibudget.h"
#include "statistics/roomstatistic.h"
#include "statistics/statgrid.h"
#include "statistics/statprints.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace statistics {

const QString StatMTD::Name = QStringLiteral("StatMTD");

namespace {

// Grid columns by position: lead, urut, diskripsi, the seven figures, kode.
constexpr int Description = 2;
constexpr int BudgetMtd = 5;
constexpr int BudgetYtd = 8;
constexpr int Code = 10;
constexpr int HeadingRows = 2;

} // namespace

StatMTD::StatMTD(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Room Statistic"));
    platform::resizeTwips(this, 14500, 8500);

    Label1 = platform::titleBand(this, "Label1", QStringLiteral("Room Statistic"), QStringLiteral("Arial"), 15.75);
    FlexGrid1 = statisticsGrid(this);
    P1 = platform::named(new QProgressBar(this), "P1");
    P1->setTextVisible(false);
    P1->hide();
    Command8 = platform::button(this, "Command8", QStringLiteral("Print"));
    printButtonLook(Command8);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(P1, 1);
    bottom->addStretch();
    bottom->addWidget(Command8);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(FlexGrid1, 1);
    layout->addLayout(bottom);

    connect(FlexGrid1, &platform::Grid::rowDoubleClicked, this, &StatMTD::editBudget);
    connect(Command8, &QPushButton::clicked, this, &StatMTD::print);
}

void StatMTD::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void StatMTD::load()
{
    FlexGrid1->setColumnWidthsTwips({0, 0, 3000, 1250, 1250, 1250, 1250, 1350, 1350, 1350, 0});
    isi_data();
}

void StatMTD::isi_data()
{
    const bool filled = platform::guarded(this, [this] {
        const QSqlDatabase db = core::hotelDb();
        computeRoomStatisticVariances(db);
        FlexGrid1->fill(roomStatisticGrid(db));
    });
    if (filled)
        SetRoomStatisticGridLayout();
}

void StatMTD::SetRoomStatisticGridLayout()
{
    bandRows(FlexGrid1);
    mergeEqualCells(FlexGrid1, {0}, {1, 2});
    headingStyle(FlexGrid1, 0, 1, 9);
    headingStyle(FlexGrid1, 1, 2, 9);
    alignColumns(FlexGrid1, 3, 9, Qt::AlignCenter);
}

void StatMTD::editBudget(int row)
{
    // Heading rows, separators and rows without a code carry no budget.
    if (row < HeadingRows || FlexGrid1->text(row, Description).isEmpty() || FlexGrid1->text(row, Code).isEmpty())
        return;
    auto *editor = platform::windows().get<isiBudget>(isiBudget::Name);
    if (!editor)
        return;
    editor->setRecord({BudgetOf::RoomStatistic, FlexGrid1->text(row, Code), FlexGrid1->text(row, Description),
                       FlexGrid1->text(row, BudgetMtd), FlexGrid1->text(row, BudgetYtd)});
    platform::windows().show(isiBudget::Name);
}

void StatMTD::print()
{
    const QList<QStringList> shown = shownTexts(FlexGrid1);
    using records::OnFailure;
    platform::runReport(this, OnFailure::Stop, QString(), [&] {
        const QSqlDatabase db = core::hotelDb();
        platform::Report report =
            records::flatReport(db, layouts::CetakStatMTD(), roomStatisticPrintRows(shown), OnFailure::Stop, platform::progressOn(P1));
        records::stampReport(db, report, OnFailure::PassOver);
        return report;
    });
}

} // namespace statistics
