#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <source_location>

struct sqlite3_stmt;

namespace platform {

class Sql;
class TextCache;

// Reads the rows of one query front to back for a long list (a report of a
// hundred thousand rows). On a SQLite connection it steps the statement
// itself and converts only the cells asked for, where the driver would copy
// every row into a cache of values first; other drivers go through Sql.
// Values are what QSqlQuery::value would hand for the same cell. Every
// value is bound in order; a failure throws DbError.
class RowReader {
public:
    RowReader(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {},
              std::source_location where = std::source_location::current());
    ~RowReader();
    RowReader(const RowReader &) = delete;
    RowReader &operator=(const RowReader &) = delete;

    // Whether the statement can run again (rerun) rather than be prepared
    // anew: on SQLite's own interface.
    bool reusable() const { return m_stmt != nullptr; }
    // Runs the statement again from its first row with these values.
    void rerun(const QVariantList &values);
    // Ends the run: the statement lets the file go (a statement stopped
    // before its last row still holds its read until then) and may rerun.
    void finish();

    int columnCount() const;
    QString columnName(int column) const;
    // Moves to the next row; false after the last.
    bool next();
    QVariant value(int column) const;
    // The same, a text handed out again from `cache` (the column's own)
    // where the column repeats it.
    QVariant value(int column, TextCache &cache) const;
    // value(column).toString(), without the QVariant for a text cell.
    QString text(int column) const;

private:
    void bindAll(const QVariantList &values);

    sqlite3_stmt *m_stmt = nullptr;
    std::unique_ptr<Sql> m_query; // on another driver
    QString m_sql;
    QString m_function;
};

// The columns of a table as the table spells them, in its order, from a
// statement prepared and never run: it reads no row and takes no lock on
// the file. Throws DbError when the connection has no such table.
QStringList tableColumns(const QSqlDatabase &db, const QString &table);

} // namespace platform
