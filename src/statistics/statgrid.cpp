/*
 * Holds the helpers that give the statistics grids their common look and read their texts back for
 * printing. A sheet creates its grid with statisticsGrid, fills it, and then applies banding,
 * merging, heading style and alignment. Those helpers work on the rows present at the time of the
 * call, so they belong after the fill.
 */
#include "statistics/statgrid.h"

#include "platform/buttonlook.h"
#include "platform/grid.h"
#include "platform/twips.h"

#include <QHeaderView>
#include <QPushButton>
#include <QSet>

namespace statistics {

namespace {

constexpr std::uint32_t Purple = 0x800080;
constexpr std::uint32_t White = 0xFFFFFF;
constexpr std::uint32_t ButtonFace = 0x8000000F;

} // namespace

platform::Grid *statisticsGrid(QWidget *parent)
{
    auto *grid = new platform::Grid(parent);
    grid->setObjectName(QStringLiteral("FlexGrid1"));
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    // The figures fit their columns in the grids' own small font.
    grid->setFont(platform::layoutFont(QStringLiteral("MS Sans Serif"), 8.25));
    // No highlighted row: the heading rows keep their colours.
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    return grid;
}

void printButtonLook(QPushButton *button)
{
    // The plain QPushButton rule also matches a disabled button, so disabledButtonRule is appended
    // to give that state a look of its own.
    button->setStyleSheet(QStringLiteral("QPushButton { background: #400040; color: white; font-family: \"%1\";"
                                         " font-size: 9.75pt; font-weight: bold; }")
                              .arg(platform::layoutFont(QStringLiteral("Calibri"), 9.75).family()) +
                          platform::disabledButtonRule());
    button->setMinimumSize(platform::twipsSize(1695, 500));
}

QList<QStringList> shownTexts(const platform::Grid *grid)
{
    // Heading rows and zero-width columns are included, so callers can address cells by the grid's
    // own row and column numbers.
    QList<QStringList> shown;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c)
            cells << grid->text(r, c);
        shown << cells;
    }
    return shown;
}

void bandRows(platform::Grid *grid, int firstColumn)
{
    const int rows = grid->rowCount();
    // Stops short of the last row: a grid of 7 rows gets bands on 1, 3 and 5, one of 6 rows only
    // on 1 and 3.
    for (int row = 1; row < rows - 1; row += 2)
        grid->setRowBackColor(row, ButtonFace, firstColumn);
}

void headingStyle(platform::Grid *grid, int row, int firstColumn, int lastColumn)
{
    const QFont font = platform::layoutFont(QStringLiteral("Calibri"), 13, true);
    for (int c = firstColumn; c <= lastColumn; ++c) {
        grid->setCellBackColor(row, c, Purple);
        grid->setCellForeColor(row, c, White);
        grid->setCellFont(row, c, font);
    }
}

void alignColumns(platform::Grid *grid, int firstColumn, int lastColumn, Qt::Alignment alignment)
{
    for (int row = 0; row < grid->rowCount(); ++row)
        for (int c = firstColumn; c <= lastColumn; ++c)
            grid->setCellAlignment(row, c, alignment);
}

void mergeEqualCells(platform::Grid *grid, const QList<int> &rows, const QList<int> &columns)
{
    // Spans of an earlier fill would otherwise stay over cells whose texts have changed.
    grid->clearSpans();
    const int rowCount = grid->rowCount();
    const int columnCount = grid->columnCount();
    // Filled by the row pass and read by the column pass, so the rows must go first. It keeps a
    // cell from ending up in two overlapping spans.
    QSet<QPair<int, int>> merged; // cells already inside a row's merge

    for (int row : rows) {
        if (row < 0 || row >= rowCount)
            continue;
        for (int c = 1; c < columnCount;) {
            const QString text = grid->text(row, c);
            int end = c + 1;
            // Blank cells never start a run. With "Revenue" in columns 3 to 7, c is 3 and end
            // stops at 8, which gives a span five columns wide.
            while (end < columnCount && !text.isEmpty() && grid->text(row, end) == text)
                ++end;
            if (end - c > 1) {
                grid->setSpan(row, c, 1, end - c);
                for (int k = c; k < end; ++k)
                    merged.insert({row, k});
            }
            c = end;
        }
    }
    for (int c : columns) {
        if (c < 0 || c >= columnCount)
            continue;
        // This pass covers data rows as well as headings, so neighbouring rows with the same text
        // in a listed column are also shown as one cell.
        for (int row = 0; row < rowCount;) {
            const QString text = grid->text(row, c);
            int end = row + 1;
            if (!merged.contains({row, c})) {
                while (end < rowCount && !text.isEmpty() && grid->text(end, c) == text &&
                       !merged.contains({end, c}))
                    ++end;
            }
            if (end - row > 1)
                grid->setSpan(row, c, end - row, 1);
            row = end;
        }
    }
}

} // namespace statistics
