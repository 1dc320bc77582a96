/*
 * Shows the room statistics from the hotel database in a grid and lets a row's budget be edited or
 * the rows be printed. load sizes the columns and passes on to isi_data, which computes, fills and
 * then styles. Editing and printing take their input from the filled grid, not from a new query.
 */
#include "statistics/statmtd.h"

#include "core/connection.h"
#include "platform/failure.h"
#include "platform/grid.h"
#include "statistics/isibudget.h"
#include "statistics/roomstatistic.h"
#include "statistics/statgrid.h"
#include "statistics/statprints.h"

#include <QPushButton>

namespace statistics {

const QString StatMTD::Name = QStringLiteral("StatMTD");

namespace {

// Grid columns by position: lead, urut, diskripsi, the seven figures, kode.
constexpr int Description = 2;
constexpr int Code = 10;
constexpr int HeadingRows = 2;

} // namespace

StatMTD::StatMTD(QWidget *parent)
    : StatisticSheet(Name, QStringLiteral("Room Statistic"), QStringLiteral("Room Statistic"), "Command8", parent)
{
    Command8 = printButton();
    connect(FlexGrid1, &platform::Grid::rowDoubleClicked, this, &StatMTD::editBudget);
    connect(Command8, &QPushButton::clicked, this, &StatMTD::print);
}

void StatMTD::load()
{
    // Widths go by position, so column 10, the code, gets 0: out of sight, yet still there for
    // editBudget to read.
    FlexGrid1->setColumnWidthsTwips({0, 0, 3000, 1250, 1250, 1250, 1250, 1350, 1350, 1350, 0});
    isi_data();
}

void StatMTD::isi_data()
{
    const bool filled = platform::guarded(this, [this] {
        const QSqlDatabase db = core::hotelDb();
        // Must precede the fill, so that the grid is built after the new variances are stored.
        computeRoomStatisticVariances(db);
        FlexGrid1->fill(roomStatisticGrid(db));
    });
    // Styling addresses fixed rows and columns, so it waits for a completed fill.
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
    const QString code = FlexGrid1->value(row, Code).toString();
    // With HeadingRows at 2, rows 0 and 1 are refused even if they hold text.
    if (row < HeadingRows || FlexGrid1->value(row, Description).toString().isEmpty() || code.isEmpty())
        return;
    editBudgetOf({BudgetOf::RoomStatistic, code});
}

void StatMTD::print()
{
    printSheet(layouts::CetakStatMTD, roomStatisticPrintRows(shownTexts(FlexGrid1)));
}

} // namespace statistics
