#pragma once

#include "platform/widgetsfwd.h"

// The look the management statistics grids share: heading rows in white
// bold Calibri on purple, every second row banded in the button face, and
// equal neighbouring cells shown as one. Rows here are the grid's data rows
// (0 is the first heading row).

#include <QList>
#include <QStringList>
#include <Qt>

namespace statistics {

// A read-only statistics grid without visible headings or row numbers.
platform::Grid *statisticsGrid(QWidget *parent);

// The statistics windows' "Print": white bold Calibri on &H400040.
void printButtonLook(QPushButton *button);

// The texts of every row as shown, columns 0 to the last.
QList<QStringList> shownTexts(const platform::Grid *grid);

// Rows 1, 3, 5 ... from `firstColumn` on in the system's button-face
// colour; the last row never, whatever its number.
void bandRows(platform::Grid *grid, int firstColumn = 1);

// White bold Calibri 13 on purple over columns first..last of the row.
void headingStyle(platform::Grid *grid, int row, int firstColumn, int lastColumn);

// Every cell of the columns, rows 0 to the last.
void alignColumns(platform::Grid *grid, int firstColumn, int lastColumn, Qt::Alignment alignment);

// Merges runs of equal, non-empty texts along each of `rows` (from column 1
// on), then down each of `columns` where no cell of the run is already part
// of a row's merge. Earlier merges are dropped first.
void mergeEqualCells(platform::Grid *grid, const QList<int> &rows, const QList<int> &columns);

} // namespace statistics
