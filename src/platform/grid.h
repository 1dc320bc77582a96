#pragma once

#include "platform/money.h"
#include "platform/rows.h"

#include <QHash>
#include <QTableWidget>

#include <cstdint>
#include <functional>

namespace platform {

// The list grid of the program's windows, over QTableWidget.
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
// Behaviour: whole-row selection, no editing, no sorting. After a fill the
// first row is the current row (no row when empty). Signals report what the
// user did, never a refill: rowClicked (a click on a row), rowDoubleClicked,
// enterPressed (Enter on the current row) and rowKeyed (Up or Down moved
// the current row; carries the new row).
class Grid : public QTableWidget {
    Q_OBJECT
public:
    using Formatter = std::function<QString(const QVariant &)>;

    explicit Grid(QWidget *parent = nullptr);

    void setHeadings(const QStringList &headings); // positions 0, 1, 2 ...
    void setHeading(int column, const QString &heading);
    void setColumnWidthsTwips(const QList<int> &twips); // positions 0, 1, 2 ...
    void setColumnWidthTwips(int column, int twips);
    int columnWidthTwips(int column) const; // 0 for a hidden column
    void setMoneyColumns(const QList<int> &columns);
    // Dates shown in the short display form ("15/03/2024"), as a bound grid
    // shows a date column; the stored "YYYY-MM-DD" stays the value.
    void setDateColumns(const QList<int> &columns);
    void setColumnFormat(int column, Formatter format);

    // Replaces the grid's columns and rows.
    void fill(const Rows &rows);
    // Drops every row, keeping columns and layout.
    void clearRows();

    // Cells by data row and column; empty text / invalid value out of range.
    QString text(int row, int column) const;
    void setText(int row, int column, const QString &text);
    QVariant value(int row, int column) const;
    Money money(int row, int column) const; // the value of a money column, else the text read as money
    // The same by the column's name in the rows of the last fill (matched
    // without regard to case); an unknown name reads as out of range.
    int columnOf(const QString &name) const;
    QString text(int row, const QString &column) const { return text(row, columnOf(column)); }
    QVariant value(int row, const QString &column) const { return value(row, columnOf(column)); }
    Money money(int row, const QString &column) const { return money(row, columnOf(column)); }
    QStringList columnNames() const { return m_columns; }

    // Colours as &HBBGGRR& numbers.
    void setCellBackColor(int row, int column, std::uint32_t bgr);
    void setCellForeColor(int row, int column, std::uint32_t bgr);
    void setRowBackColor(int row, std::uint32_t bgr);
    void setRowForeColor(int row, std::uint32_t bgr);
    QColor cellBackColor(int row, int column) const;
    QColor cellForeColor(int row, int column) const;

    // Makes a row the current one (and scrolls to it); -1 clears it.
    void goToRow(int row);

signals:
    void rowClicked(int row);
    void rowDoubleClicked(int row);
    void enterPressed(int row);
    void rowKeyed(int row);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void applyLayout();
    QTableWidgetItem *cell(int row, int column) const;
    QTableWidgetItem *ensureCell(int row, int column);
    QString display(int column, const QVariant &value) const;
    int firstVisibleColumn() const;

    QStringList m_columns;
    QHash<int, QString> m_headings;
    QHash<int, int> m_widths;
    QHash<int, Formatter> m_formats;
    QList<int> m_moneyColumns;
};

} // namespace platform
