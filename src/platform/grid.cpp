/*
 * Shows rows of values in a table view and keeps what is set on single cells and rows apart from
 * the values as read. A fill hands columns and rows to the model, which resets in one step; the
 * grid then puts its stored layout back and makes the first row current. When the view or a caller
 * asks for a cell, the model first reads the page holding it, if the rows come by pages, then
 * looks for a text or style set on the cell, and falls back to the stored value, passed through
 * the column's format. Headings, widths and formats are kept by column position, so they outlive
 * each fill.
 */
#include "platform/grid.h"

#include "platform/colors.h"
#include "platform/dates.h"
#include "platform/twips.h"

#include <QFontMetricsF>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

#include <QEvent>
#include <QKeyEvent>

#include <algorithm>
#include <stdexcept>
#include <exception>
#include <utility>

namespace platform {

namespace {

// Widths in twips were sized for another platform's fonts. A column narrower
// than its heading or than a cell of the first rows (those shown when the
// grid is filled) takes the width they need, so nothing a clerk reads is cut.
constexpr int MeasuredRows = 60;

// The rows a paged grid fetches at once: a few screens.
constexpr int PageRows = 128;

// Gives the pixels a column needs for its heading and for its cells from fromRow to toRow, cut to
// the rows that exist and to the first 60. An empty model gives a last row of -1, so the heading
// alone decides. Reading a cell here goes through the model, so on a paged grid this can fetch a
// page.
int neededWidth(const QTableView &view, int column, int fromRow, int toRow)
{
    int needed = view.horizontalHeader()->sectionSizeHint(column);
    const QAbstractItemModel *model = view.model();
    const int last = std::min(toRow, std::min(model->rowCount(), MeasuredRows) - 1);
    // A cell paints inside the grid line, so its text needs one pixel more.
    const int line = view.showGrid() ? 1 : 0;
    const auto measured = [&](const QModelIndex &index) {
        needed = std::max(needed, view.sizeHintForIndex(index).width() + line + 1);
    };
    // Asking the style for every cell's size costs more than filling the
    // grid. A one-line cell in the grid's own font needs its text's width
    // (trailing blanks included) plus margins that are the same for every
    // such cell, so of those only the widest texts are measured, one of each
    // width; a cell with a font of its own or more than one line always is.
    // The texts are first sized by their letters' widths alone, which
    // kerning moves by far less than a tenth, and only those near the widest
    // are laid out.
    const QFontMetricsF metrics(view.font());
    // Letter widths are kept for the length of one call, so a letter met in many cells is asked of
    // the font once.
    QHash<char16_t, qreal> letters;
    const auto roughWidth = [&](const QString &text) {
        qreal width = 0;
        for (const QChar c : text) {
            auto it = letters.constFind(c.unicode());
            if (it == letters.cend())
                it = letters.insert(c.unicode(), metrics.horizontalAdvance(c));
            width += *it;
        }
        return width;
    };
    // The first pass only collects, because the cut-off depends on the roughest width of all rows,
    // which is not known until the last one is read.
    QList<std::pair<qreal, QModelIndex>> plain; // (rough width, cell)
    qreal roughest = 0;
    for (int row = std::max(fromRow, 0); row <= last; ++row) {
        const QModelIndex index = model->index(row, column);
        const QString text = index.data(Qt::DisplayRole).toString();
        // Its width does not follow from the grid's font and one line of text, so it cannot be
        // compared with the others and goes straight to the style.
        if (index.data(Qt::FontRole).isValid() || text.contains(QLatin1Char('\n'))) {
            measured(index);
            continue;
        }
        const qreal width = roughWidth(text);
        roughest = std::max(roughest, width);
        plain.append({width, index});
    }
    QList<std::pair<qreal, QModelIndex>> near; // (width, cell)
    qreal widest = 0;
    for (const auto &[rough, index] : plain) {
        // With a roughest width of 200 the limit is 178: a text roughly 170 wide is passed over,
        // one of 185 is laid out. The 2 pixels keep the limit loose for short texts, where a tenth
        // is next to nothing.
        if (rough < roughest * 0.9 - 2)
            continue;
        const qreal width = metrics.horizontalAdvance(index.data(Qt::DisplayRole).toString());
        widest = std::max(widest, width);
        near.append({width, index});
    }
    QList<qreal> done;
    for (const auto &[width, index] : near) {
        // Texts within one pixel of the widest are measured too, since rounding in the style may
        // favour either. With widths 120.0, 119.4, 119.4 and 110.0, the first two are measured,
        // the third repeats a width and the last falls short.
        if (width + 1 >= widest && !done.contains(width)) {
            measured(index);
            done << width;
        }
    }
    return needed;
}

// However its window is shrunk, a list keeps its headings and two whole
// rows in view; a window that wants it taller says so.
void keepTwoRows(QTableView &view)
{
    const int header = view.horizontalHeader()->isHidden() ? 0 : view.horizontalHeader()->sizeHint().height();
    // Headings, two rows, the frame above and below, and room for a horizontal scroll bar whether
    // or not it is showing. With 24 for the heading, 20 a row, a frame of 1 and a bar of 16 this
    // is 24 + 40 + 2 + 16 = 82.
    const int least = header + 2 * view.verticalHeader()->defaultSectionSize() + 2 * view.frameWidth() +
                      view.horizontalScrollBar()->sizeHint().height();
    // The minimum is only raised, so a larger one set by a window stays. It stops at the maximum
    // height, so a list given a fixed height keeps it.
    if (view.minimumHeight() < least)
        view.setMinimumHeight(std::min(least, view.maximumHeight()));
}

// A grid is often filled before it is shown, and its font may change when
// its window shows: the shown columns are measured again then, and widen
// where the text grew.
class ColumnWidener : public QObject {
public:
    using QObject::QObject;

protected:
    // Watches the grid it is installed on, which is what makes the cast below valid. It returns
    // false in every case, so the view still handles the event itself.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Polish:
        case QEvent::Show:
        case QEvent::FontChange:
        case QEvent::StyleChange: {
            auto *view = static_cast<QTableView *>(watched);
            // The present width is the lower bound, so a column never shrinks here, and hidden
            // columns are left out so that they stay hidden.
            for (int c = 0; c < view->model()->columnCount(); ++c)
                if (!view->isColumnHidden(c))
                    view->setColumnWidth(c, std::max(view->columnWidth(c), neededWidth(*view, c, 0, MeasuredRows)));
            keepTwoRows(*view);
            break;
        }
        default:
            break;
        }
        return false;
    }
};

} // namespace

// ---- GridModel ---------------------------------------------------------

GridModel::GridModel(Grid *grid) : QAbstractTableModel(grid), m_grid(grid) {}

int GridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

// Works out the page from the row and reads it whole. In a list of 300 rows, row 299 lies on page
// 2, which starts at row 256 and holds 300 - 256 = 44 rows. It is const because reading a cell
// triggers it, hence the mutable rows, page flags and row colours. No change signal is sent: the
// caller reads the row right after.
void GridModel::fetchPageOf(int row) const
{
    if (!m_pages || row < 0 || row >= m_rows.size())
        return;
    const std::size_t page = std::size_t(row / PageRows);
    if (page >= m_fetched.size() || m_fetched[page])
        return;
    m_fetched[page] = true; // also when it fails: a page that cannot be read is not read again at every paint
    const int first = int(page) * PageRows;
    const int n = std::min(PageRows, int(m_rows.size()) - first);
    QList<QVariantList> rows;
    // An exception must end here, since this runs while the view paints and Qt does not carry
    // exceptions through its event handling. The rows then stay as empty lists, which read as
    // empty cells.
    try {
        rows = m_pages->fetch(first, n);
    } catch (const std::exception &e) {
        qWarning("Grid %s: rows %d to %d could not be read: %s", qPrintable(m_grid->objectName()), first,
                 first + n - 1, e.what());
        return;
    } catch (...) {
        qWarning("Grid %s: rows %d to %d could not be read", qPrintable(m_grid->objectName()), first, first + n - 1);
        return;
    }
    if (rows.size() < n)
        qWarning("Grid %s: rows %d to %d: %d read", qPrintable(m_grid->objectName()), first, first + n - 1,
                 int(rows.size()));
    // Bounded both ways: surplus rows in the answer are ignored, and rows missing from it keep
    // what they held.
    for (int i = 0; i < n && i < rows.size(); ++i)
        takeFetched(first + i, std::move(rows[i]));
}

// Needs m_pages to be set, as it asks it for the colour. The values are stored first because the
// colour is worked out from the stored row.
void GridModel::takeFetched(int row, QVariantList values) const
{
    m_rows[row] = std::move(values);
    if (m_pages->colour) {
        if (const auto colour = m_pages->colour(m_rows.at(row)))
            m_rowBack.insert(row, {bgrColor(*colour), m_pages->colourFrom});
    }
}

// Must run between fills as one piece: the view sees nothing until endResetModel, by which time
// rows, page flags and colours agree. Without `pages` the model is no longer paged, whatever it
// was before.
void GridModel::reset(QStringList columns, QList<QVariantList> rows, std::optional<RowPages> pages)
{
    beginResetModel();
    m_columns = std::move(columns);
    m_rows = std::move(rows);
    // The number of pages is rounded up, 300 rows giving (300 + 127) / 128 = 3. It is taken from
    // `pages` before the next line moves that away.
    m_fetched.assign(pages ? std::size_t((m_rows.size() + PageRows - 1) / PageRows) : 0, false);
    m_pages = std::move(pages);
    // Old row colours have to go before the rows given are taken in, because taking them in sets
    // new row colours.
    dropChanges();
    if (m_pages && !m_pages->first.isEmpty()) {
        // The rows given are moved out of m_pages, so they are not held a second time for as long
        // as the list is shown. Any beyond the row count are dropped.
        QList<QVariantList> first = std::exchange(m_pages->first, {});
        const int given = std::min(int(first.size()), int(m_rows.size()));
        for (int r = 0; r < given; ++r)
            takeFetched(r, std::move(first[r]));
        // A page is fetched when the rows given reach its end (or the list's).
        for (std::size_t page = 0; page < m_fetched.size(); ++page)
            m_fetched[page] = std::min(int(page + 1) * PageRows, int(m_rows.size())) <= given;
    }
    endResetModel();
}

// Leaves the values and the page flags alone; only what lies over the values goes.
void GridModel::dropChanges()
{
    m_texts.clear();
    m_styles.clear();
    m_rowBack.clear();
}

void GridModel::dropChanges(int row)
{
    m_texts.remove(row);
    m_styles.remove(row);
    m_rowBack.remove(row);
}

// A text set with setText comes first and is shown as it stands, without the column's format. A
// row may hold fewer values than there are columns, as rows added empty do; the cells past its end
// show nothing. Row and column must be in range.
QString GridModel::display(int row, int column) const
{
    fetchPageOf(row);
    const auto texts = m_texts.constFind(row);
    if (texts != m_texts.constEnd()) {
        const auto text = texts->constFind(column);
        if (text != texts->constEnd())
            return *text;
    }
    const QVariantList &values = m_rows.at(row);
    return column < values.size() ? m_grid->display(column, values.at(column)) : QString();
}

// Gives null for a cell without a style and adds no entry, so painting does not grow the hash. The
// pointer holds only until m_styles next changes.
const GridModel::CellStyle *GridModel::style(int row, int column) const
{
    const auto cells = m_styles.constFind(row);
    if (cells == m_styles.constEnd())
        return nullptr;
    const auto cell = cells->constFind(column);
    return cell == cells->constEnd() ? nullptr : &*cell;
}

// Creates an empty style when the cell has none, so this is for setters; readers use style().
GridModel::CellStyle &GridModel::styleFor(int row, int column)
{
    return m_styles[row][column];
}

void GridModel::changed(int row, int firstColumn, int lastColumn)
{
    emit dataChanged(index(row, firstColumn), index(row, lastColumn));
}

// The page is fetched before the role is looked at, since a row's colour may arrive with its
// values and the background would otherwise be asked too early.
QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size() || index.column() >= m_columns.size())
        return {};
    const int row = index.row();
    const int column = index.column();
    fetchPageOf(row);
    const CellStyle *cell = style(row, column);
    switch (role) {
    case Qt::DisplayRole:
        return display(row, column);
    // The value behind the cell, unformatted. For a cell rewritten with setText it is that text.
    case Qt::UserRole: {
        const auto texts = m_texts.constFind(row);
        if (texts != m_texts.constEnd() && texts->contains(column))
            return texts->value(column);
        const QVariantList &values = m_rows.at(row);
        return column < values.size() ? values.at(column) : QVariant();
    }
    case Qt::BackgroundRole:
        // A cell's own colour goes before its row's, and the row's applies only from its first
        // painted column on. An invalid colour means none was set.
        if (cell && cell->back.isValid())
            return cell->back;
        if (const auto it = m_rowBack.constFind(row); it != m_rowBack.constEnd() && column >= it->from)
            return it->colour;
        return {};
    case Qt::ForegroundRole:
        if (cell && cell->fore.isValid())
            return cell->fore;
        return {};
    case Qt::FontRole:
        return cell && cell->font ? QVariant(*cell->font) : QVariant();
    case Qt::TextAlignmentRole:
        return cell && cell->alignment ? QVariant(int(*cell->alignment)) : QVariant();
    default:
        return {};
    }
}

// Looks only at the styles, so asking for flags reads no page.
Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const CellStyle *cell = style(index.row(), index.column());
    return cell && cell->flags ? *cell->flags : Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Row numbers count from 1 here, while the rows themselves count from 0.
    if (orientation == Qt::Vertical)
        return section + 1;
    if (section < 0 || section >= m_columns.size())
        return {};
    // A heading set for the position wins; otherwise the column's own name is shown.
    return m_grid->m_headings.value(section, m_columns.at(section));
}

// ---- Grid --------------------------------------------------------------

Grid::Grid(QWidget *parent) : QTableView(parent), m_model(new GridModel(this))
{
    // The model was created before the grid's hashes of headings and formats, which works because
    // its constructor does no more than keep the pointer. Setting it on the view makes the view
    // ask for headers, so that waits until the members exist.
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    // Every row is one line high: the view need not measure a row to lay
    // out a hundred thousand of them.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    installEventFilter(new ColumnWidener(this));

    // One click sends two signals, the cell's first and then the row's; a double click does
    // likewise.
    connect(this, &QTableView::clicked, this, [this](const QModelIndex &index) {
        emit cellClicked(index.row(), index.column());
        emit rowClicked(index.row());
    });
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        emit cellDoubleClicked(index.row(), index.column());
        emit rowDoubleClicked(index.row());
    });
}

int Grid::rowCount() const
{
    return m_model->rowCount();
}

int Grid::columnCount() const
{
    return m_model->columnCount();
}

// Ends paging whatever the new count is, even an unchanged one, and then adds or removes rows at
// the end. A negative count is taken as 0.
void Grid::setRowCount(int rows)
{
    rows = std::max(rows, 0);
    if (m_model->m_pages) { // reshaped, the rows are held as any fill's
        // One row per page is enough to read it: for 300 rows these are 0, 128 and 256. This has
        // to come before m_pages is dropped, because without it nothing could fetch the pages
        // still unread and their rows would stay empty.
        for (int r = 0; r < rowCount(); r += PageRows)
            m_model->fetchPageOf(r);
        m_model->m_pages.reset();
        m_model->m_fetched.clear();
    }
    const int now = rowCount();
    if (rows > now) {
        m_model->beginInsertRows({}, now, rows - 1);
        for (int r = now; r < rows; ++r)
            m_model->m_rows.append(QVariantList());
        m_model->endInsertRows();
    } else if (rows < now) {
        m_model->beginRemoveRows({}, rows, now - 1);
        m_model->m_rows.resize(rows);
        // Texts and styles are kept by row number, so any left behind would show up on a new row
        // later added at the same number.
        for (int r = rows; r < now; ++r)
            m_model->dropChanges(r);
        m_model->endRemoveRows();
    }
}

namespace {

// Waits for one paint of a widget, then hands its step to the event loop:
// the paint is on the screen by the time the step runs.
class AfterPaint : public QObject {
public:
    // Belongs to the painted widget and dies with it, taking its timers along. The one-second
    // timer starts at once and serves a widget that gets no paint.
    AfterPaint(QWidget *painted, QObject *context, std::function<void()> step)
        : QObject(painted), m_context(context), m_step(std::move(step))
    {
        painted->installEventFilter(this);
        QTimer::singleShot(1000, this, [this] { run(); });
    }

    // The filter sees the paint event before the widget does, so the step cannot run here; a zero
    // timer lets the painting finish first. m_done keeps further paints from queuing it again.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QTimer::singleShot(0, this, [this] { run(); });
        }
        return false;
    }

private:
    // Can be reached twice, by the zero timer and by the one-second timer. The first call takes
    // the step out, so a second finds nothing to run. The step is held in a local, and no member
    // is touched after it starts, so it may even destroy the grid and this object with it.
    void run()
    {
        m_done = true;
        std::function<void()> step = std::exchange(m_step, {});
        deleteLater();
        if (step && m_context)
            step();
    }

    QPointer<QObject> m_context;
    std::function<void()> m_step;
    bool m_done = false;
};

} // namespace

// The update asks for a paint, since a grid already on the screen might not get one and would wait
// out the timer. The viewport is watched because that is where a table view draws its cells.
void Grid::afterRowsShown(QObject *context, std::function<void()> step)
{
    viewport()->update();
    new AfterPaint(viewport(), context, std::move(step));
}

// Changes the length of a paged list without a reset, so the current row and the pages already
// read can stay. Rows and page flags must change together: there is one flag for each 128 rows or
// part of them.
void Grid::setPagedCount(int rows)
{
    if (!m_model->m_pages) {
        setRowCount(rows);
        return;
    }
    rows = std::max(rows, 0);
    const int now = rowCount();
    if (rows == now)
        return;
    m_model->m_pages->count = rows;
    // The last page read may have stopped at the old end: it is read again.
    if (now % PageRows != 0 && std::size_t(now / PageRows) < m_model->m_fetched.size())
        m_model->m_fetched[std::size_t(now / PageRows)] = false;
    if (rows > now) {
        m_model->beginInsertRows({}, now, rows - 1);
        m_model->m_rows.resize(rows);
        m_model->m_fetched.resize(std::size_t((rows + PageRows - 1) / PageRows), false);
        m_model->endInsertRows();
    } else {
        m_model->beginRemoveRows({}, rows, now - 1);
        m_model->m_rows.resize(rows);
        m_model->m_fetched.resize(std::size_t((rows + PageRows - 1) / PageRows));
        for (int r = rows; r < now; ++r)
            m_model->dropChanges(r);
        m_model->endRemoveRows();
    }
}

// Changes columns at the right-hand end only; a negative number counts as 0. Added columns have no
// name, so they show a heading only if one was set for their position.
void Grid::setColumnCount(int columns)
{
    columns = std::max(columns, 0);
    const int now = columnCount();
    if (columns > now) {
        m_model->beginInsertColumns({}, now, columns - 1);
        for (int c = now; c < columns; ++c)
            m_model->m_columns.append(QString());
        m_model->endInsertColumns();
        // Widths may have been stored for positions that did not exist until now; this is where
        // they take effect.
        applyLayout();
    } else if (columns < now) {
        m_model->beginRemoveColumns({}, columns, now - 1);
        m_model->m_columns.resize(columns);
        for (auto &cells : m_model->m_texts) {
            for (int c = columns; c < now; ++c)
                cells.remove(c);
        }
        for (auto &cells : m_model->m_styles) {
            for (int c = columns; c < now; ++c)
                cells.remove(c);
        }
        m_model->endRemoveColumns();
    }
}

int Grid::currentRow() const
{
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.row() : -1;
}

void Grid::setCurrentCell(int row, int column)
{
    // Through the view, so the view knows a current cell was chosen (or
    // none) and does not pick the first one itself when it takes the focus.
    if (!inRange(row, column)) {
        setCurrentIndex(QModelIndex());
        clearSelection();
        return;
    }
    setCurrentIndex(m_model->index(row, column));
}

QStringList Grid::columnNames() const
{
    return m_model->m_columns;
}

void Grid::setHeadings(const QStringList &headings)
{
    for (int c = 0; c < headings.size(); ++c)
        setHeading(c, headings.at(c));
}

// Kept even when no such column exists yet, as windows set headings before the first fill. In that
// case there is no header section to report as changed.
void Grid::setHeading(int column, const QString &heading)
{
    m_headings.insert(column, heading);
    if (column < columnCount())
        emit m_model->headerDataChanged(Qt::Horizontal, column, column);
}

void Grid::setColumnWidthsTwips(const QList<int> &twips)
{
    for (int c = 0; c < twips.size(); ++c)
        setColumnWidthTwips(c, twips.at(c));
}

// Remembers the width for later fills and applies it if the column exists. The twips are a lower
// bound: if they come to 60 pixels and the heading or a measured cell needs 75, the column gets
// 75.
void Grid::setColumnWidthTwips(int column, int twips)
{
    m_widths.insert(column, twips);
    if (column < columnCount()) {
        // Shown before it is measured, because a header gives no size for a hidden section.
        setColumnHidden(column, twips <= 0);
        if (twips > 0)
            setColumnWidth(column, std::max(twipsToPixels(twips), neededWidth(*this, column, 0, MeasuredRows)));
    }
}

void Grid::setMoneyColumns(const QList<int> &columns)
{
    for (int c : columns) {
        setColumnFormat(c, [](const QVariant &v) { return Money::fromSql(v).standard(); });
        // Must follow setColumnFormat, which takes the column off this list. The same order keeps
        // a column from being listed twice when it is set again.
        m_moneyColumns << c;
    }
}

// A value that does not read as a date is shown as its plain text, and a null as an empty cell.
void Grid::setDateColumns(const QList<int> &columns)
{
    for (int c : columns) {
        setColumnFormat(c, [](const QVariant &v) {
            const QDate date = dateFromSql(v);
            return date.isValid() ? shortDateText(date) : (v.isNull() ? QString() : v.toString());
        });
    }
}

// Giving a column any format ends its standing as a money column, so money() then throws for it;
// setMoneyColumns puts it back on the list.
void Grid::setColumnFormat(int column, Formatter format)
{
    m_formats.insert(column, std::move(format));
    m_moneyColumns.removeAll(column);
}

// A column's format is handed nulls as well, so each formatter has to cope with them; only
// unformatted columns have nulls turned into empty text here.
QString Grid::display(int column, const QVariant &value) const
{
    const auto it = m_formats.constFind(column);
    if (it != m_formats.constEnd())
        return it.value()(value);
    return value.isNull() ? QString() : value.toString();
}

// The order matters: the layout needs the new columns to exist and the new rows to measure, and
// the current cell is put in the first column left visible by that layout.
void Grid::fill(const Rows &rows)
{
    m_model->reset(rows.columns, rows.data); // the rows shared, not copied
    applyLayout();
    goToRow(rowCount() > 0 ? 0 : -1);
}

void Grid::fillPaged(RowPages pages)
{
    const int count = std::max(pages.count, 0);
    // Copied out first, because the call below moves `pages` away and the order in which its
    // arguments are evaluated is not fixed.
    QStringList columns = pages.columns;
    m_model->reset(std::move(columns), QList<QVariantList>(count), std::move(pages));
    applyLayout();
    // Making row 0 current reads its page, so the first page is fetched within this call unless
    // the rows given already fill it.
    goToRow(rowCount() > 0 ? 0 : -1);
}

// Where two columns share a name, the leftmost is found. The -1 for an unknown name passes through
// the cell readers as out of range, but money() throws on it, as it is no money column.
int Grid::columnOf(const QString &name) const
{
    const QStringList &columns = m_model->m_columns;
    for (int c = 0; c < columns.size(); ++c) {
        if (columns.at(c).compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

// The grid is no longer paged afterwards, so a later setPagedCount acts as setRowCount.
void Grid::clearRows()
{
    m_model->reset(m_model->m_columns, {});
}

// The range check also reads the row's page, so the values put here are not replaced when a
// neighbouring row is first shown. A grid without columns takes no values.
void Grid::setRowValues(int row, const QVariantList &values)
{
    if (!inRange(row, 0))
        return;
    m_model->m_rows[row] = values;
    m_model->dropChanges(row);
    m_model->changed(row, 0, columnCount() - 1);
}

// Each call writes the same width back under a key already there, so the hash gains no entry while
// it is walked.
void Grid::applyLayout()
{
    for (auto it = m_widths.constBegin(); it != m_widths.constEnd(); ++it)
        setColumnWidthTwips(it.key(), it.value());
}

// More than a test: on a paged grid, a yes for row 200 means rows 128 to 255 have been asked for.
// The cell readers and setters here rely on that and do not fetch for themselves.
bool Grid::inRange(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return false;
    // A cell read or styled is a cell of a fetched row, so a later fetch
    // never overwrites what was set on it.
    m_model->fetchPageOf(row);
    return true;
}

QString Grid::text(int row, int column) const
{
    return inRange(row, column) ? m_model->display(row, column) : QString();
}

// Lays the text over the stored value, which stays in the row untouched.
void Grid::setText(int row, int column, const QString &text)
{
    if (!inRange(row, column))
        return;
    m_model->m_texts[row].insert(column, text);
    m_model->changed(row, column, column);
    // Only this one row is measured, and only among the first 60: row 59 can widen the column, row
    // 60 cannot. Columns without a stored width keep the one they have.
    if (row < MeasuredRows && m_widths.value(column) > 0 && !isColumnHidden(column))
        setColumnWidth(column, std::max(columnWidth(column), neededWidth(*this, column, row, row)));
}

QVariant Grid::value(int row, int column) const
{
    return inRange(row, column) ? m_model->data(m_model->index(row, column), Qt::UserRole) : QVariant();
}

// The column is checked before the row, so a column that is not money throws even when the row is
// out of range.
Money Grid::money(int row, int column) const
{
    if (!m_moneyColumns.contains(column))
        throw std::logic_error("Grid::money asks a column that holds no money");
    return Money::fromSql(value(row, column));
}

void Grid::setCellBackColor(int row, int column, std::uint32_t bgr)
{
    if (!inRange(row, column))
        return;
    m_model->styleFor(row, column).back = bgrColor(bgr);
    m_model->changed(row, column, column);
}

void Grid::setCellForeColor(int row, int column, std::uint32_t bgr)
{
    if (!inRange(row, column))
        return;
    m_model->styleFor(row, column).fore = bgrColor(bgr);
    m_model->changed(row, column, column);
}

// One colour is held for the row instead of one per cell. Cell colours go before it when drawn, so
// those from the first painted column on are cleared or they would hide it; fonts, text colours
// and alignment stay. With `from` 2, a colour set on cell 1 remains.
void Grid::setRowBackColor(int row, std::uint32_t bgr, int from)
{
    if (!inRange(row, 0))
        return;
    from = std::max(from, 0);
    m_model->m_rowBack.insert(row, {bgrColor(bgr), from});
    if (auto cells = m_model->m_styles.find(row); cells != m_model->m_styles.end()) {
        for (auto cell = cells->begin(); cell != cells->end(); ++cell) {
            if (cell.key() >= from)
                cell->back = QColor();
        }
    }
    m_model->changed(row, from, columnCount() - 1);
}

void Grid::setCellFont(int row, int column, const QFont &font)
{
    if (!inRange(row, column))
        return;
    m_model->styleFor(row, column).font = font;
    m_model->changed(row, column, column);
}

void Grid::setCellAlignment(int row, int column, Qt::Alignment alignment)
{
    if (!inRange(row, column))
        return;
    m_model->styleFor(row, column).alignment = alignment;
    m_model->changed(row, column, column);
}

// The flags replace the default pair and are not added to it, so a cell that should still be
// selectable and enabled needs both in what is passed.
void Grid::setCellFlags(int row, int column, Qt::ItemFlags flags)
{
    if (!inRange(row, column))
        return;
    m_model->styleFor(row, column).flags = flags;
    m_model->changed(row, column, column);
}

// Gives 0 when every column is hidden, so the result is still a usable position in a grid that has
// columns.
int Grid::firstVisibleColumn() const
{
    for (int c = 0; c < columnCount(); ++c) {
        if (!isColumnHidden(c))
            return c;
    }
    return 0;
}

// Uses a visible column, because the view does not scroll to a cell in a hidden one and lists
// often hide column 0.
void Grid::goToRow(int row)
{
    if (row < 0 || row >= rowCount()) {
        setCurrentCell(-1, -1);
        return;
    }
    setCurrentCell(row, firstVisibleColumn());
    scrollTo(m_model->index(row, firstVisibleColumn()));
}

void Grid::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter is not passed on to the view or the parent, so it does not also press a dialog's
        // default button. The row sent is -1 when none is current.
        event->accept();
        emit enterPressed(currentRow());
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        QTableView::keyPressEvent(event);
        emit rowKeyed(currentRow());
        return;
    default: {
        // Page keys, Home and End, a typed search: any key that moves the
        // current row says so, so what a list acts on follows the highlight.
        const int before = currentRow();
        QTableView::keyPressEvent(event);
        if (currentRow() != before && currentRow() >= 0)
            emit rowKeyed(currentRow());
    }
    }
}

} // namespace platform
