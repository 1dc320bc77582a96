#include "statistics/statseg.h"

#include "core/connection.h"
#include "platform/controls.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "platform/twips.h"
#include "platform/windowregistry.h"
#include "statistics/isibudget.h"
#include "statistics/segmentstatistic.h"
#include "statistics/statgrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace statistics {

const QString statseg::Name = QStringLiteral("statseg");

namespace {

// Grid columns by position: id, kode, nama, today, mtd, bmtd, varmtd, ytd,
// ntoday, nmtd, bnmtd, varnmtd, nytd, tampil.
constexpr int Code = 1;
constexpr int SegmentName = 2;
constexpr int BudgetMtd = 5;
constexpr int RoomNightBudget = 10;
constexpr int LastShown = 12;
constexpr int HeadingRows = 2;

} // namespace

statseg::statseg(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Statistic By Segment"));
    platform::resizeTwips(this, 14500, 8500);

    Label1 = platform::titleBand(this, "Label1", QStringLiteral("Room Statistic By Segment"), QStringLiteral("Arial"),
                                 15.75);
    FlexGrid1 = statisticsGrid(this);
    P1 = platform::named(new QProgressBar(this), "P1");
    P1->setTextVisible(false);
    P1->hide();
    ComPrint = platform::button(this, "ComPrint", QStringLiteral("Print"));
    printButtonLook(ComPrint);
    ComPrint->setEnabled(false); // the statistics by segment have no printout

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(P1, 1);
    bottom->addStretch();
    bottom->addWidget(ComPrint);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(FlexGrid1, 1);
    layout->addLayout(bottom);

    connect(FlexGrid1, &platform::Grid::rowDoubleClicked, this, &statseg::editBudget);
}

void statseg::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void statseg::load()
{
    FlexGrid1->setColumnWidthsTwips({0, 600, 2270, 1200, 1200, 1200, 1200, 1300, 600, 650, 650, 600, 650, 0});
    isi_data();
    tampil2();
}

void statseg::isi_data()
{
    if (!platform::guarded(this, [this] { FlexGrid1->fill(segmentGrid(core::hotelDb())); }))
        return;
    bandRows(FlexGrid1);
    mergeEqualCells(FlexGrid1, {0}, {1, 2});
}

void statseg::tampil2()
{
    if (FlexGrid1->rowCount() < HeadingRows)
        return;
    headingStyle(FlexGrid1, 0, 1, LastShown);
    headingStyle(FlexGrid1, 1, 3, LastShown);
    alignColumns(FlexGrid1, 1, LastShown, Qt::AlignCenter);
}

void statseg::editBudget(int row)
{
    if (row < HeadingRows || FlexGrid1->text(row, Code).isEmpty())
        return;
    auto *editor = platform::windows().get<isiBudget>(isiBudget::Name);
    if (!editor)
        return;
    editor->setRecord({BudgetOf::Segment, FlexGrid1->text(row, Code), FlexGrid1->text(row, SegmentName),
                       FlexGrid1->text(row, BudgetMtd), FlexGrid1->text(row, RoomNightBudget)});
    platform::windows().show(isiBudget::Name);
}

} // namespace statistics
