/*
 * Fills the shared statistics sheet with the company figures and prints them as they stand in the
 * grid. load fills first and styles second, because styling reaches only rows that already exist.
 */
#include "statistics/statcomp.h"

#include "core/connection.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "statistics/cetakstatcomp.h"
#include "statistics/companystatistic.h"
#include "statistics/statgrid.h"

#include <QPushButton>

namespace statistics {

const QString StatComp::Name = QStringLiteral("StatComp");

namespace {

constexpr int HeadingRows = 2;
constexpr int LastShown = 8; // tampil (9) is hidden

} // namespace

StatComp::StatComp(QWidget *parent)
    : StatisticSheet(Name, QStringLiteral("Statistic By Company / Travel Agent"),
                     QStringLiteral("Room Statistic By Company"), "Command8", parent)
{
    // The base class has already built this button; Command8 is a second pointer to it, not
    // another button.
    Command8 = printButton();
    connect(Command8, &QPushButton::clicked, this, &StatComp::print);
}

void StatComp::load()
{
    FillCompanyGrid();
    SetCompanyGridHeader();
}

void StatComp::FillCompanyGrid()
{
    // After a failed read neither banding nor merging runs, but load still goes on to
    // SetCompanyGridHeader.
    if (!platform::guarded(this, [this] { FlexGrid1->fill(companyGrid(core::hotelDb())); }))
        return;
    bandRows(FlexGrid1);
    mergeEqualCells(FlexGrid1, {0}, {1, 2});
}

void StatComp::SetCompanyGridHeader()
{
    FlexGrid1->setColumnWidthsTwips({0, 1250, 3000, 1400, 1400, 1600, 900, 1250, 1350, 0});
    // Covers a grid left without its two heading rows, as after a failed first read; the styling
    // below addresses rows 0 and 1 directly.
    if (FlexGrid1->rowCount() < HeadingRows)
        return;
    headingStyle(FlexGrid1, 0, 1, 3);
    headingStyle(FlexGrid1, 0, 6, 6);
    headingStyle(FlexGrid1, 1, 3, LastShown);
    alignColumns(FlexGrid1, 1, LastShown, Qt::AlignCenter);
}

void StatComp::print()
{
    printSheet(layouts::CetakStatComp, companyPrintRows(shownTexts(FlexGrid1)));
}

} // namespace statistics
