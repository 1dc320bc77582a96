/*
 * Shows the room statistic by segment in a grid and opens the budget editor for a double-clicked
 * row. Loading sets the column widths, fills the grid from the hotel database and then styles the
 * heading rows, which must exist by then.
 */
#include "statistics/statseg.h"

#include "core/connection.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "statistics/isibudget.h"
#include "statistics/segmentstatistic.h"
#include "statistics/statgrid.h"

#include <QPushButton>

namespace statistics {

const QString statseg::Name = QStringLiteral("statseg");

namespace {

// Grid columns by position: id, kode, nama, today, mtd, bmtd, varmtd, ytd,
// ntoday, nmtd, bnmtd, varnmtd, nytd, tampil.
constexpr int Code = 1;
constexpr int LastShown = 12;
constexpr int HeadingRows = 2;

} // namespace

statseg::statseg(QWidget *parent)
    : StatisticSheet(Name, QStringLiteral("Statistic By Segment"),
                     QStringLiteral("Room Statistic By Segment"), "ComPrint", parent)
{
    ComPrint = printButton();
    ComPrint->setEnabled(false); // the statistics by segment have no printout
    connect(FlexGrid1, &platform::Grid::rowDoubleClicked, this, &statseg::editBudget);
}

void statseg::load()
{
    // One width per column, in the order listed above; the zeros keep id and tampil out of sight.
    FlexGrid1->setColumnWidthsTwips({0, 600, 2270, 1200, 1200, 1200, 1200, 1300, 600, 650, 650, 600, 650, 0});
    isi_data();
    tampil2();
}

void statseg::isi_data()
{
    // If the fill fails, banding and merging are skipped, but load still goes on to tampil2, which
    // checks the row count itself.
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
    const QString code = FlexGrid1->value(row, Code).toString();
    // Rows 0 and 1 are headings, so the first row that can be edited is 2; a row without a code
    // names no segment.
    if (row < HeadingRows || code.isEmpty())
        return;
    editBudgetOf({BudgetOf::Segment, code});
}

} // namespace statistics
