#pragma once

#include "platform/money.h"
#include "platform/rows.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QTableView>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace platform {

class Grid;

// A list a Grid reads a page at a time, as its rows are shown or read: the
// number of rows is known at the fill, their values are fetched when a row
// of the page is first drawn or read, so the first screen of a list of any
// size comes at once and every row stays reachable.
struct RowPages {
    QStringList columns;
    int count = 0;
    // The `n` rows from row `first`, in order. A failure (an exception) or a
    // short answer leaves the page's missing rows empty; it is logged.
    std::function<QList<QVariantList>(int first, int n)> fetch;
    // The row colour (&HBBGGRR&) of a fetched row from column colourFrom on,
    // or none for the grid's ground. Unset: no row is painted.
    std::function<std::optional<std::uint32_t>(const QVariantList &row)> colour;
    int colourFrom = 0;
    // The rows from row 0 already read (a first screen read with the list's
    // order): the grid holds them as fetched rows, painted as `colour` says,
    // and never fetches a page they fill again, so a list shown by its
    // first screen is read once before it is painted.
    QList<QVariantList> first;
};

// The rows a Grid shows: the values as read, with the grid's formats applied
// when a cell is drawn, so a fill costs no more than holding the rows and a
// list of a hundred thousand reservations fills as fast as it is read.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridModel(Grid *grid);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    friend class Grid;
    struct CellStyle {
        QColor back, fore;
        std::optional<QFont> font;
        std::optional<Qt::Alignment> alignment;
        std::optional<Qt::ItemFlags> flags;
    };
    QString display(int row, int column) const;
    const CellStyle *style(int row, int column) const;
    CellStyle &styleFor(int row, int column);
    void changed(int row, int firstColumn, int lastColumn);
    // Fetches the page holding the row when the grid is filled by pages and
    // the page has not been fetched yet.
    void fetchPageOf(int row) const;
    // Holds a fetched row's values and its colour.
    void takeFetched(int row, QVariantList values) const;
    // Replaces every row in one model reset (rows fetched by `pages` when
    // given), dropping what was set on the old ones.
    void reset(QStringList columns, QList<QVariantList> rows, std::optional<RowPages> pages = std::nullopt);
    // Drops the texts, styles and row colours set since the fill: of every
    // row, or of one.
    void dropChanges();
    void dropChanges(int row);

    Grid *m_grid;
    QStringList m_columns;
    mutable QList<QVariantList> m_rows;
    std::optional<RowPages> m_pages;
    mutable std::vector<bool> m_fetched; // by page, while filled by pages
    QHash<int, QHash<int, QString>> m_texts;     // cells rewritten with setText, by row
    QHash<int, QHash<int, CellStyle>> m_styles;  // cell colours, fonts, alignment, by row
    struct RowColour {
        QColor colour;
        int from = 0; // the first column painted
    };
    mutable QHash<int, RowColour> m_rowBack; // row colours
};

// The list grid of the program's windows: a table view over GridModel.
//
// Rows and columns: the headings are the header, not a row, so data row 0
// is the first record (the old grids' row 1) and rowCount() is the number
// of records. Columns keep the query's order; column 0 is the first
// selected column, which lists usually hide.
//
// Layout set once (usually in the window's constructor) and kept over every
// refill: headings by position (the rest show their column names), widths
// in twips (0 hides the column), and formatted columns (money in the
// standard format, dates in the short date form, or any formatter). A formatted cell shows the formatted
// text and keeps the value as read, so value() and money() hand on the
// number, text() what the user sees.
//
// Cell styles: colours, a font and an alignment per cell, and colours per
// row (a row colour replaces the colours its cells had); the model gives
// them to the view under Qt's roles (BackgroundRole, FontRole ...).
//
// Behaviour: whole-row selection, no editing, no sorting. After a fill the
// first row is the current row (no row when empty). Signals report what the
// user did, never a refill: rowClicked (a click on a row), rowDoubleClicked,
// enterPressed (Enter on the current row) and rowKeyed (a key moved the
// current row: Up or Down, a page key, Home, End, a typed search; carries
// the new row; Up and Down say it even at the list's end).
class Grid : public QTableView {
    Q_OBJECT
public:
    using Formatter = std::function<QString(const QVariant &)>;

    explicit Grid(QWidget *parent = nullptr);

    void setHeadings(const QStringList &headings); // positions 0, 1, 2 ...
    void setHeading(int column, const QString &heading);
    void setColumnWidthsTwips(const QList<int> &twips); // positions 0, 1, 2 ...
    void setColumnWidthTwips(int column, int twips);
    void setMoneyColumns(const QList<int> &columns);
    // Dates shown in the short display form ("15/03/2024"), as a bound grid
    // shows a date column; the stored "YYYY-MM-DD" stays the value.
    void setDateColumns(const QList<int> &columns);
    void setColumnFormat(int column, Formatter format);

    int rowCount() const;
    int columnCount() const;
    // Shapes the grid without a fill: added rows and columns are empty
    // (their cells take text through setText), removed ones take their
    // texts and styles with them.
    void setRowCount(int rows);
    // The number of rows of a grid filled by pages, once it is known (a
    // list shown by its first screen before it was counted): rows already
    // read stay, the others are read as they are shown. On a grid filled
    // otherwise, setRowCount.
    void setPagedCount(int rows);
    // Runs `step` once the grid's rows have reached the screen: from the
    // event loop after the viewport's next paint, so what it costs (a count
    // of the whole list) never holds back the first screen, whichever comes
    // first on the display, the window's expose or a zero timer (a window
    // filled before it is shown paints once it is). A grid that no paint
    // reaches within a second (hidden, or never shown) runs it then.
    // Nothing runs once `context` is gone.
    void afterRowsShown(QObject *context, std::function<void()> step);
    void setColumnCount(int columns);
    int currentRow() const; // -1 when no row is current
    void setCurrentCell(int row, int column);

    // Replaces the grid's columns and rows.
    void fill(const Rows &rows);
    // The same with rows fetched a page at a time (see RowPages). Every
    // cell reader fetches the page it reads, so callers read a paged grid as
    // any other. Meant for lists that are read, not rewritten cell by cell.
    void fillPaged(RowPages pages);
    // Drops every row, keeping columns and layout.
    void clearRows();
    // Replaces one row's values, as a refill would show them: the row's
    // texts set by setText, its cell styles and its row colours go. Out of
    // range: nothing.
    void setRowValues(int row, const QVariantList &values);

    // Cells by data row and column; empty text / invalid value out of range.
    QString text(int row, int column) const;
    void setText(int row, int column, const QString &text);
    QVariant value(int row, int column) const;
    // The stored value of a money column. Its shown text is never read
    // back: asking another column is a fault and throws std::logic_error.
    Money money(int row, int column) const;
    // The same by the column's name in the rows of the last fill (matched
    // without regard to case); an unknown name reads as out of range.
    int columnOf(const QString &name) const;
    QString text(int row, const QString &column) const { return text(row, columnOf(column)); }
    QVariant value(int row, const QString &column) const { return value(row, columnOf(column)); }
    Money money(int row, const QString &column) const { return money(row, columnOf(column)); }
    QStringList columnNames() const;

    // Colours as &HBBGGRR& numbers.
    void setCellBackColor(int row, int column, std::uint32_t bgr);
    void setCellForeColor(int row, int column, std::uint32_t bgr);
    // A row's colour from column `from` on (the columns before keep theirs).
    void setRowBackColor(int row, std::uint32_t bgr, int from = 0);
    void setCellFont(int row, int column, const QFont &font);
    void setCellAlignment(int row, int column, Qt::Alignment alignment);
    // What the user can do with a cell (by default select and enable it).
    void setCellFlags(int row, int column, Qt::ItemFlags flags);

    // Makes a row the current one (and scrolls to it); -1 clears it.
    void goToRow(int row);

signals:
    void rowClicked(int row);
    void cellClicked(int row, int column);
    void cellDoubleClicked(int row, int column);
    void rowDoubleClicked(int row);
    void enterPressed(int row);
    void rowKeyed(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class GridModel;
    void applyLayout();
    bool inRange(int row, int column) const;
    QString display(int column, const QVariant &value) const;
    int firstVisibleColumn() const;

    GridModel *m_model;

    QHash<int, QString> m_headings;
    QHash<int, int> m_widths;
    QHash<int, Formatter> m_formats;
    QList<int> m_moneyColumns;
};

} // namespace platform
