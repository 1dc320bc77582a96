/*
 * Turns an executed query into a Rows value and looks cells up in it by position or column name.
 * The readRows overloads settle where each query column belongs in a row, then readPlaced does the
 * reading for them. On a forward-only SQLite query it takes the first row from the driver and
 * steps the same statement itself for the rest; otherwise the driver delivers every row.
 */
#include "platform/rows.h"

#include "platform/database.h"
#include "platform/textcache.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace platform {

QVariant Rows::value(int row, int column) const
{
    // The column bound is this row's own length, not columns.size(), because a row read into a
    // layout may end before the column list does.
    if (row < 0 || row >= data.size() || column < 0 || column >= data.at(row).size())
        return QVariant();
    return data.at(row).at(column);
}

QVariant Rows::value(int row, const QString &column) const
{
    // When two columns share a name, the first one answers.
    for (int c = 0; c < columns.size(); ++c) {
        if (columns.at(c).compare(column, Qt::CaseInsensitive) == 0)
            return value(row, c);
    }
    return QVariant();
}

namespace {

// One column of the statement's current row as the SQLite driver gives it.
QVariant columnValue(sqlite3_stmt *st, int c, TextCache &cache)
{
    // The type is asked before any fetch, since SQLite leaves it undefined once a fetch has
    // converted the cell.
    switch (sqlite3_column_type(st, c)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(st, c)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, c));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(st, c)), sqlite3_column_bytes(st, c)));
    default: {
        // The text is fetched before its length, so the length counts the bytes of the UTF-8 form
        // just returned.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, c));
        return QVariant(cache.text(text, sqlite3_column_bytes(st, c)));
    }
    }
}

// Reads the rows with query column c at position place[c] of each row of
// the given width.
Rows readPlaced(QSqlQuery &query, QStringList columns, const QList<int> &place, int width)
{
    Rows rows;
    rows.columns = std::move(columns);
    const int n = int(place.size());
    if (!query.next())
        return rows;
    // The first row comes through the driver, which has stepped to it; the
    // rest are read from the statement itself, sparing the driver's copy of
    // every row.
    auto readDriverRow = [&] {
        QVariantList row(width);
        for (int c = 0; c < n; ++c)
            row[place.at(c)] = query.value(c);
        rows.data << row;
    };
    readDriverRow();
    sqlite3_stmt *st = nullptr;
    // A query that can scroll back keeps its rows in the driver's cache, which would miss rows
    // stepped here, so only a forward-only one qualifies.
    if (query.isForwardOnly() && query.driver() && query.driver()->dbmsType() == QSqlDriver::SQLite) {
        const QVariant handle = query.result()->handle();
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3_stmt*") == 0)
            st = *static_cast<sqlite3_stmt *const *>(handle.constData());
    }
    if (!st) {
        while (query.next())
            readDriverRow();
        return rows;
    }
    std::vector<TextCache> caches{std::size_t(n)};
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QVariantList row(width);
        for (int c = 0; c < n; ++c)
            row[place.at(c)] = columnValue(st, c, caches[std::size_t(c)]);
        rows.data << row;
    }
    // An error ends the loop too; the rows gathered so far are then dropped with the throw.
    if (rc != SQLITE_DONE)
        throw DbError(query.lastQuery(), QStringLiteral("readRows"), QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(st))),
                      rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    // The driver has not seen the statement reach its end. Finishing makes the query inactive, so
    // a later next() returns false instead of stepping the statement again.
    query.finish();
    return rows;
}

} // namespace

Rows readRows(QSqlQuery &query)
{
    const QSqlRecord record = query.record();
    QStringList columns;
    QList<int> place;
    for (int c = 0; c < record.count(); ++c) {
        columns << record.fieldName(c);
        place << c;
    }
    return readPlaced(query, columns, place, int(place.size()));
}

Rows readRows(Sql &query, const QStringList &layout)
{
    const QSqlRecord record = query.query().record();
    QList<int> place;
    int width = 0;
    for (int c = 0; c < record.count(); ++c) {
        int at = -1;
        for (int l = 0; l < layout.size() && at < 0; ++l) {
            if (layout.at(l).compare(record.fieldName(c), Qt::CaseInsensitive) == 0)
                at = l;
        }
        if (at < 0)
            throw DbError(query.query().lastQuery(), QStringLiteral("readRows"),
                          QStringLiteral("column %1 is not in the list's layout").arg(record.fieldName(c)), false);
        place << at;
        // With layout A, B, C, D and a query reading C then A, place is {2, 0} and width 3: B
        // stays invalid and D lies past the row's end.
        width = std::max(width, at + 1);
    }
    return readPlaced(query.query(), layout, place, width);
}

Rows readRows(Sql &query)
{
    return readRows(query.query());
}

} // namespace platform
