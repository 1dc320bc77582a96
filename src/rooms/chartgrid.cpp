/*
 * Keeps heading rows and columns in sight by laying three frameless table views over one scrolling
 * table, with the same model and selection behind them all. Text and colour reach the panes
 * through the model; column widths, hidden columns, pane sizes and scroll values do not, so
 * syncPanes copies the first two while placePanes and the scroll bar connections handle the rest.
 * Code that changes columns or rows therefore changes the grid first and then calls both.
 */
#include "rooms/chartgrid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace rooms {

ChartGrid::ChartGrid(int columns, int fixedRows, int fixedColumns, QWidget *parent)
    : platform::Grid(parent), m_fixedRows(fixedRows), m_fixedColumns(fixedColumns)
{
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Narrow day cells show the start of their text, as the chart's
    // colouring and its reader go by the first characters.
    setTextElideMode(Qt::ElideNone);
    // Set before pane() runs, as each pane copies the grid's font when it is made.
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    horizontalHeader()->hide();
    // Day columns are narrower than a header's usual minimum.
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Pixel scrolling gives the grid and the panes the same scroll units, and scrollTo subtracts
    // pixel distances from the bars' values.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setColumnCount(columns);
    setRowCount(fixedRows);

    m_left = pane();
    m_top = pane();
    m_corner = pane();
    // Stacking matters where the panes overlap: the corner must lie over both others to cover the
    // headings that scroll beneath it.
    viewport()->stackUnder(m_left);
    m_top->raise();
    m_corner->raise();

    // The panes show the grid's own cells: scrolled with it along the
    // direction in which they are not fixed.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, m_left->verticalScrollBar(), &QScrollBar::setValue);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_top->horizontalScrollBar(), &QScrollBar::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] {
        syncPanes();
        placePanes();
    });
    syncPanes();
    paintFixedCells();
}

QTableView *ChartGrid::pane()
{
    auto *view = new QTableView(this);
    view->setModel(model());
    // Taken after setModel, which gives a view a new selection model of its own; sharing the
    // grid's leaves one selection and one current cell for all the views.
    view->setSelectionModel(selectionModel());
    view->setFocusPolicy(Qt::NoFocus);
    view->horizontalHeader()->hide();
    view->horizontalHeader()->setMinimumSectionSize(1);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setFrameStyle(QFrame::NoFrame);
    view->setWordWrap(false);
    view->setTextElideMode(Qt::ElideNone);
    view->setFont(font());
    view->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
    // Clicks on a pane act as clicks on the grid's own cell.
    connect(view, &QTableView::clicked, this,
            [this](const QModelIndex &index) { emit cellClicked(index.row(), index.column()); });
    connect(view, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { emit cellDoubleClicked(index.row(), index.column()); });
    return view;
}

void ChartGrid::syncPanes()
{
    for (QTableView *view : {m_left, m_top, m_corner}) {
        if (!view)
            continue;
        for (int c = 0; c < columnCount(); ++c) {
            view->setColumnHidden(c, isColumnHidden(c));
            if (!isColumnHidden(c))
                view->setColumnWidth(c, columnWidth(c));
        }
    }
}

int ChartGrid::fixedWidth() const
{
    int width = 0;
    for (int c = 0; c < std::min(m_fixedColumns, columnCount()); ++c)
        width += isColumnHidden(c) ? 0 : columnWidth(c);
    return width;
}

int ChartGrid::fixedHeight() const
{
    int height = 0;
    for (int r = 0; r < std::min(m_fixedRows, rowCount()); ++r)
        height += rowHeight(r);
    return height;
}

void ChartGrid::placePanes()
{
    // Qt can ask for new geometry while the constructor is still setting up, before the first pane
    // exists.
    if (!m_left)
        return;
    const int f = frameWidth();
    const QRect area = viewport()->geometry();
    m_left->setGeometry(f, f, fixedWidth(), area.height());
    m_top->setGeometry(f, f, area.width(), fixedHeight());
    m_corner->setGeometry(f, f, fixedWidth(), fixedHeight());
    // A scroll bar clamps a value to its range, and a pane's range changes with its size, so the
    // grid's position is set again after the resize.
    m_left->verticalScrollBar()->setValue(verticalScrollBar()->value());
    m_top->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
}

void ChartGrid::paintFixedCells()
{
    const QBrush band = palette().button();
    for (int r = 0; r < rowCount(); ++r) {
        for (int c = 0; c < columnCount(); ++c) {
            // From here on the row holds data cells. With 2 fixed rows and 2 fixed columns, rows 0
            // and 1 are walked to the end and row 2 stops at column 2.
            if (r >= m_fixedRows && c >= m_fixedColumns)
                break;
            QTableWidgetItem *cell = item(r, c);
            if (!cell) {
                cell = new QTableWidgetItem;
                setItem(r, c, cell);
            }
            cell->setBackground(band);
            // Enabled alone: a fixed cell can be clicked but not selected or edited.
            cell->setFlags(Qt::ItemIsEnabled);
            if (r < m_fixedRows)
                cell->setTextAlignment(Qt::AlignCenter);
        }
    }
}

void ChartGrid::bind(const platform::Rows &rows, int firstColumn)
{
    setUpdatesEnabled(false);
    // Shrinking to the fixed rows first deletes the old data items, so no colour or text of theirs
    // survives into the new rows.
    setRowCount(m_fixedRows);
    setRowCount(m_fixedRows + rows.count());
    for (int c = 0; c < rows.columns.size() && firstColumn + c < columnCount(); ++c)
        setText(0, firstColumn + c, rows.columns.at(c));
    for (int r = 0; r < rows.count(); ++r) {
        for (int c = 0; c < rows.columns.size() && firstColumn + c < columnCount(); ++c) {
            const QVariant v = rows.value(r, c);
            setText(m_fixedRows + r, firstColumn + c, v.isNull() ? QString() : v.toString());
        }
    }
    // Must follow the new row count, as the added rows have no band in their fixed columns yet.
    paintFixedCells();
    syncPanes();
    placePanes();
    setUpdatesEnabled(true);
}

void ChartGrid::setWidthsTwips(const QList<int> &twips)
{
    setColumnWidthsTwips(twips);
    syncPanes();
    placePanes();
}

void ChartGrid::resizeEvent(QResizeEvent *event)
{
    platform::Grid::resizeEvent(event);
    placePanes();
}

void ChartGrid::updateGeometries()
{
    platform::Grid::updateGeometries();
    placePanes();
}

void ChartGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    platform::Grid::scrollTo(index, hint);
    // A cell left under a fixed pane is brought out beside it.
    const QRect cell = visualRect(index);
    // The base class counts a cell under a pane as visible. With a fixed width of 120 and a cell
    // at 100, the bar goes back by 20 and the cell lands at 120.
    if (index.column() >= m_fixedColumns && cell.left() < fixedWidth())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (fixedWidth() - cell.left()));
    if (index.row() >= m_fixedRows && cell.top() < fixedHeight())
        verticalScrollBar()->setValue(verticalScrollBar()->value() - (fixedHeight() - cell.top()));
}

} // namespace rooms
