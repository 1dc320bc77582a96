#pragma once

#include "platform/grid.h"
#include "platform/rows.h"

class QTableView;

namespace rooms {

// The density chart's grid: heading rows and columns that stay in view
// while the rest scrolls, as the chart's room number and type columns and
// its day-number and week-day rows do.
//
// Unlike the list grids, every row is a table row: rows 0 and 1 are the
// fixed heading rows, data start at row 2, and columns count from the
// fixed ones (0 .. FixedColumns - 1). The header bars are hidden.
class ChartGrid : public platform::Grid {
    Q_OBJECT
public:
    ChartGrid(int columns, int fixedRows, int fixedColumns, QWidget *parent = nullptr);

    int fixedRows() const { return m_fixedRows; }
    int fixedColumns() const { return m_fixedColumns; }

    // Shows the rows below the fixed rows, each row's values from column
    // `firstColumn` on, and heads those columns in row 0 with the rows'
    // column names, as a bound grid does. Drops the rows shown before and
    // their colours; the fixed cells of other columns keep their text.
    void bind(const platform::Rows &rows, int firstColumn);

    // Column widths in twips (0 hides), kept in step with the fixed panes.
    void setWidthsTwips(const QList<int> &twips);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    void updateGeometries() override;

private:
    QTableView *pane();
    void syncPanes();
    void placePanes();
    void paintFixedCells();
    int fixedWidth() const;
    int fixedHeight() const;

    int m_fixedRows;
    int m_fixedColumns;
    QTableView *m_left = nullptr;   // the fixed columns
    QTableView *m_top = nullptr;    // the fixed rows
    QTableView *m_corner = nullptr; // where they meet
};

} // namespace rooms
