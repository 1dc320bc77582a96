#include "statistics/statcomp.h"

#include "core/connection.h"
#include "platform/controls.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "platform/progressbar.h"
#include "platform/reportoutput.h"
#include "platform/twips.h"
#include "records/reportframe.h"
#include "statistics/cetakstatcomp.h"
#include "statistics/companystatistic.h"
#include "statistics/statgrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace statistics {

const QString StatComp::Name = QStringLiteral("StatComp");

namespace {

constexpr int HeadingRows = 2;
constexpr int LastShown = 8; // tampil (9) is hidden

} // namespace

StatComp::StatComp(QWidget *parent) : QWidget(parent)
{
    setObjectName(Name);
    setWindowTitle(QStringLiteral("Statistic By Company / Travel Agent"));
    platform::resizeTwips(this, 14500, 8500);

    Label1 = platform::titleBand(this, "Label1", QStringLiteral("Room Statistic By Company"), QStringLiteral("Arial"),
                                 15.75);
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

    connect(Command8, &QPushButton::clicked, this, &StatComp::print);
}

void StatComp::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void StatComp::load()
{
    FillCompanyGrid();
    SetCompanyGridHeader();
}

void StatComp::FillCompanyGrid()
{
    if (!platform::guarded(this, [this] { FlexGrid1->fill(companyGrid(core::hotelDb())); }))
        return;
    bandRows(FlexGrid1);
    mergeEqualCells(FlexGrid1, {0}, {1, 2});
}

void StatComp::SetCompanyGridHeader()
{
    FlexGrid1->setColumnWidthsTwips({0, 1250, 3000, 1400, 1400, 1600, 900, 1250, 1350, 0});
    if (FlexGrid1->rowCount() < HeadingRows)
        return;
    headingStyle(FlexGrid1, 0, 1, 3);
    headingStyle(FlexGrid1, 0, 6, 6);
    headingStyle(FlexGrid1, 1, 3, LastShown);
    alignColumns(FlexGrid1, 1, LastShown, Qt::AlignCenter);
}

void StatComp::print()
{
    const QList<QStringList> shown = shownTexts(FlexGrid1);
    using records::OnFailure;
    platform::runReport(this, OnFailure::Stop, QString(), [&] {
        const QSqlDatabase db = core::hotelDb();
        platform::Report report =
            records::flatReport(db, layouts::CetakStatComp(), companyPrintRows(shown), OnFailure::Stop, platform::progressOn(P1));
        records::stampReport(db, report, OnFailure::PassOver);
        return report;
    });
}

} // namespace statistics
