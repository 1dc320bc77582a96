#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlQuery;

namespace platform {

class Sql;

// The rows of a query as a plain value: the column names in query order and
// each row's values by position. What a subsystem's data access hands a
// window for a grid (Grid::fill), and what its tests read.
struct Rows {
    QStringList columns;
    QList<QVariantList> data;

    int count() const { return int(data.size()); }
    bool isEmpty() const { return data.isEmpty(); }
    // The value at a row and a column position; invalid when out of range.
    QVariant value(int row, int column) const;
    // The value by column name, matched without regard to case.
    QVariant value(int row, const QString &column) const;
};

// Reads every remaining row of an executed query.
Rows readRows(QSqlQuery &query);
Rows readRows(Sql &query);

// The same into a wider set of columns: each column of the query goes to
// the layout column of its name (without regard to case), so a list that
// reads only what it shows keeps the positions of the whole record. Layout
// columns the query does not read hold no value (null, empty text); a row
// may end after the last column read.
Rows readRows(Sql &query, const QStringList &layout);

} // namespace platform
