#include "platform/grid.h"

#include "platform/colors.h"
#include "platform/dates.h"
#include "platform/twips.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace platform {

Grid::Grid(QWidget *parent) : QTableWidget(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setWordWrap(false);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);

    connect(this, &QTableWidget::cellClicked, this, [this](int row, int) { emit rowClicked(row); });
    connect(this, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { emit rowDoubleClicked(row); });
}

void Grid::setHeadings(const QStringList &headings)
{
    for (int c = 0; c < headings.size(); ++c)
        setHeading(c, headings.at(c));
}

void Grid::setHeading(int column, const QString &heading)
{
    m_headings.insert(column, heading);
    if (column < columnCount()) {
        QTableWidgetItem *item = horizontalHeaderItem(column);
        if (!item) {
            item = new QTableWidgetItem;
            setHorizontalHeaderItem(column, item);
        }
        item->setText(heading);
    }
}

void Grid::setColumnWidthsTwips(const QList<int> &twips)
{
    for (int c = 0; c < twips.size(); ++c)
        setColumnWidthTwips(c, twips.at(c));
}

void Grid::setColumnWidthTwips(int column, int twips)
{
    m_widths.insert(column, twips);
    if (column < columnCount()) {
        setColumnHidden(column, twips <= 0);
        if (twips > 0)
            setColumnWidth(column, twipsToPixels(twips));
    }
}

int Grid::columnWidthTwips(int column) const
{
    return isColumnHidden(column) ? 0 : pixelsToTwips(columnWidth(column));
}

void Grid::setMoneyColumns(const QList<int> &columns)
{
    for (int c : columns) {
        setColumnFormat(c, [](const QVariant &v) { return Money::fromSql(v).standard(); });
        m_moneyColumns << c;
    }
}

void Grid::setDateColumns(const QList<int> &columns)
{
    for (int c : columns) {
        setColumnFormat(c, [](const QVariant &v) {
            const QDate date = dateFromSql(v);
            return date.isValid() ? shortDateText(date) : (v.isNull() ? QString() : v.toString());
        });
    }
}

void Grid::setColumnFormat(int column, Formatter format)
{
    m_formats.insert(column, std::move(format));
    m_moneyColumns.removeAll(column);
}

QString Grid::display(int column, const QVariant &value) const
{
    const auto it = m_formats.constFind(column);
    if (it != m_formats.constEnd())
        return it.value()(value);
    return value.isNull() ? QString() : value.toString();
}

void Grid::fill(const Rows &rows)
{
    setUpdatesEnabled(false);
    clearContents();
    setRowCount(0);
    m_columns = rows.columns;
    setColumnCount(int(rows.columns.size()));
    for (int c = 0; c < rows.columns.size(); ++c)
        setHorizontalHeaderItem(c, new QTableWidgetItem(m_headings.value(c, rows.columns.at(c))));
    setRowCount(rows.count());
    for (int r = 0; r < rows.count(); ++r) {
        const QVariantList &values = rows.data.at(r);
        for (int c = 0; c < values.size() && c < columnCount(); ++c) {
            auto *item = new QTableWidgetItem(display(c, values.at(c)));
            item->setData(Qt::UserRole, values.at(c));
            setItem(r, c, item);
        }
    }
    applyLayout();
    setUpdatesEnabled(true);
    goToRow(rowCount() > 0 ? 0 : -1);
}

int Grid::columnOf(const QString &name) const
{
    for (int c = 0; c < m_columns.size(); ++c) {
        if (m_columns.at(c).compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

void Grid::clearRows()
{
    clearContents();
    setRowCount(0);
}

void Grid::applyLayout()
{
    for (auto it = m_widths.constBegin(); it != m_widths.constEnd(); ++it)
        setColumnWidthTwips(it.key(), it.value());
}

QTableWidgetItem *Grid::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    return item(row, column);
}

QTableWidgetItem *Grid::ensureCell(int row, int column)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    QTableWidgetItem *it = item(row, column);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(row, column, it);
    }
    return it;
}

QString Grid::text(int row, int column) const
{
    const QTableWidgetItem *it = cell(row, column);
    return it ? it->text() : QString();
}

void Grid::setText(int row, int column, const QString &text)
{
    if (QTableWidgetItem *it = ensureCell(row, column)) {
        it->setText(text);
        it->setData(Qt::UserRole, text);
    }
}

QVariant Grid::value(int row, int column) const
{
    const QTableWidgetItem *it = cell(row, column);
    return it ? it->data(Qt::UserRole) : QVariant();
}

Money Grid::money(int row, int column) const
{
    if (m_moneyColumns.contains(column))
        return Money::fromSql(value(row, column));
    return Money::parseOr(text(row, column));
}

void Grid::setCellBackColor(int row, int column, std::uint32_t bgr)
{
    if (QTableWidgetItem *it = ensureCell(row, column))
        it->setBackground(bgrColor(bgr));
}

void Grid::setCellForeColor(int row, int column, std::uint32_t bgr)
{
    if (QTableWidgetItem *it = ensureCell(row, column))
        it->setForeground(bgrColor(bgr));
}

void Grid::setRowBackColor(int row, std::uint32_t bgr)
{
    for (int c = 0; c < columnCount(); ++c)
        setCellBackColor(row, c, bgr);
}

void Grid::setRowForeColor(int row, std::uint32_t bgr)
{
    for (int c = 0; c < columnCount(); ++c)
        setCellForeColor(row, c, bgr);
}

QColor Grid::cellBackColor(int row, int column) const
{
    const QTableWidgetItem *it = cell(row, column);
    return it && it->background().style() != Qt::NoBrush ? it->background().color() : QColor();
}

QColor Grid::cellForeColor(int row, int column) const
{
    const QTableWidgetItem *it = cell(row, column);
    return it && it->foreground().style() != Qt::NoBrush ? it->foreground().color() : QColor();
}

int Grid::firstVisibleColumn() const
{
    for (int c = 0; c < columnCount(); ++c) {
        if (!isColumnHidden(c))
            return c;
    }
    return 0;
}

void Grid::goToRow(int row)
{
    if (row < 0 || row >= rowCount()) {
        setCurrentCell(-1, -1);
        clearSelection();
        return;
    }
    setCurrentCell(row, firstVisibleColumn());
    scrollTo(model()->index(row, firstVisibleColumn()));
}

void Grid::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        event->accept();
        emit enterPressed(currentRow());
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        QTableWidget::keyPressEvent(event);
        emit rowKeyed(currentRow());
        return;
    default:
        QTableWidget::keyPressEvent(event);
    }
}

} // namespace platform
