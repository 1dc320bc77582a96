#pragma once

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <source_location>
#include <stdexcept>

struct sqlite3;

namespace platform {

// The SQLite handle under a connection of the SQLite driver; none on any
// other driver.
sqlite3 *sqliteHandle(const QSqlDatabase &db);

// Gives back the pages the connection keeps in its cache that no statement
// is using: after a long read, so what it read does not stay with the
// program. Nothing happens on a closed connection.
void releaseCachedPages(const QSqlDatabase &db);

// A failed statement: names the query, the function that ran it and the
// driver's own text.
class DbError : public std::runtime_error {
public:
    DbError(const QString &query, const QString &function, const QString &driverText, bool busy = false);
    const QString &query() const { return m_query; }
    const QString &function() const { return m_function; }
    const QString &driverText() const { return m_driverText; }
    // Another connection held the database past the busy wait (the driver
    // said "database is locked" or "database is busy").
    bool busy() const { return m_busy; }

private:
    QString m_query;
    QString m_function;
    QString m_driverText;
    bool m_busy = false;
};

// Whether the connection may write to its file: false when SQLite refuses to
// write a page as the file (or its folder) is read-only. Writes the header's
// user version back unchanged and rolls back: nothing changes. A busy file
// counts as writable (its saves will say busy).
bool databaseWritable(const QSqlDatabase &db);

// How long a statement waits for another connection's lock before it fails
// with a busy error, in milliseconds: 5000, or what the site sets in the
// environment variable CORVANTIS_BUSY_WAIT_MS (a whole number of
// milliseconds, 0 or more; anything else is ignored). Connections take it
// when they open.
inline constexpr char BusyWaitVariable[] = "CORVANTIS_BUSY_WAIT_MS";
int busyWaitMs();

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
    Sql &bindAll(std::initializer_list<QVariant> values);        // each to the next '?'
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

// A scoped transaction: rolls back unless commit() is reached.
//
// The outermost scope of a connection starts with BEGIN IMMEDIATE: the write
// lock is taken at the start (waiting the busy time for another writer), so
// a save that reads before it writes never meets a lock it cannot wait for.
// It ends with COMMIT, or with a full ROLLBACK when the commit fails or the
// scope is left without commit(). Scopes inside it are savepoints, so a
// routine that needs a transaction may be called inside another one.
//
// After any failure the connection is outside every transaction: a failed
// commit rolls everything back and throws a DbError (busy() when another
// connection held the lock) saying nothing was saved. A savepoint that
// cannot be rolled back to ends the whole transaction the same way; the
// outer scopes then find it gone and their commit() throws.
class Transaction {
public:
    // Deferred: the outermost scope starts with a plain BEGIN, for work that
    // writes only the connection's temporary tables: it takes no lock on
    // the file, so another workstation may save meanwhile.
    enum class Lock { Immediate, Deferred };
    explicit Transaction(const QSqlDatabase &db, Lock lock = Lock::Immediate);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    void commit();

private:
    QSqlDatabase m_db;
    QString m_name; // the savepoint's; empty for the outermost scope
    int m_generation = 0;
    bool m_done = false;
};

// Splits a script of statements separated by ';' (quotes and comments
// respected; no trigger bodies) and runs them in order. Throws DbError.
void runSqlScript(const QSqlDatabase &db, const QString &script);

// True when the table exists on the connection (temporary tables included).
bool tableExists(const QSqlDatabase &db, const QString &table);

// A name (a table's, an index's, a column's) as SQL quotes it.
QString sqlName(const QString &name);

} // namespace platform
