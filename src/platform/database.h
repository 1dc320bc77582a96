#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <source_location>
#include <stdexcept>

namespace platform {

// A failed statement: names the query, the function that ran it and the
// driver's own text.
class DbError : public std::runtime_error {
public:
    DbError(const QString &query, const QString &function, const QString &driverText);
    const QString &query() const { return m_query; }
    const QString &function() const { return m_function; }
    const QString &driverText() const { return m_driverText; }

private:
    QString m_query;
    QString m_function;
    QString m_driverText;
};

// One prepared statement with bound values. Every value goes in through
// bind(); exec() throws DbError on failure.
//
// A window's data access keeps its queries as Sql values scoped to the
// routine that runs them: each run prepares a fresh statement and the old
// one is finished when its value goes out of scope (or the window unloads).
// So nothing is ever left open to be closed before a query runs again, and
// windows need no "close the recordset if it is open" helper.
class Sql {
public:
    Sql(const QSqlDatabase &db, const QString &sql,
        std::source_location where = std::source_location::current());

    Sql &bind(const QVariant &value);                      // next positional '?'
    Sql &bind(const QString &placeholder, const QVariant &value); // ":name"
    Sql &exec();

    bool next() { return m_query.next(); }
    QVariant value(int column) const { return m_query.value(column); }
    QVariant value(const QString &column) const { return m_query.value(column); }
    int rowsAffected() const { return m_query.numRowsAffected(); }
    QVariant lastInsertId() const { return m_query.lastInsertId(); }
    QSqlQuery &query() { return m_query; }

private:
    QSqlQuery m_query;
    QString m_sql;
    QString m_function;
};

// Runs one statement with the given values bound in order.
void execSql(const QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> values = {},
             std::source_location where = std::source_location::current());

// The first column of the first row, or an invalid QVariant when there is no row.
QVariant scalarSql(const QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> values = {},
                   std::source_location where = std::source_location::current());

// A scoped transaction: rolls back unless commit() is reached. Nests through
// savepoints, so a routine that needs a transaction may be called inside
// another one.
class Transaction {
public:
    explicit Transaction(const QSqlDatabase &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    QSqlDatabase m_db;
    QString m_name;
    bool m_done = false;
};

// Splits a script of statements separated by ';' (quotes and comments
// respected; no trigger bodies) and runs them in order. Throws DbError.
void runSqlScript(const QSqlDatabase &db, const QString &script);

// True when the table exists on the connection (temporary tables included).
bool tableExists(const QSqlDatabase &db, const QString &table);

} // namespace platform
