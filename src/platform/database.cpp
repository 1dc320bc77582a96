/*
 * Wraps Qt's SQL classes for SQLite so that a failed statement becomes a thrown DbError carrying
 * the query, a function name and a busy flag. Sql prepares, binds and steps through one statement;
 * execSql and scalarSql are its one-shot forms. Transaction shares a depth and a generation
 * between the scopes open on one connection name: the first scope begins the transaction, inner
 * ones set savepoints, and they must end innermost first. The rest probes whether a file takes
 * writes, runs scripts, and looks up or quotes names.
 */
#include "platform/database.h"

#include "platform/databasecause.h"

#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace platform {

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // An invalid variant has no type name, so validity is tested before strcmp reads it. The
    // variant holds the pointer itself, so constData() is the address of an sqlite3* and is read
    // through once.
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

void releaseCachedPages(const QSqlDatabase &db)
{
    if (!db.isOpen())
        return;
    if (sqlite3 *handle = sqliteHandle(db))
        sqlite3_db_release_memory(handle);
}

// One arg() call fills in the three texts without searching inserted text for markers, so a query
// holding LIKE '%1' stays as written. Chained calls would replace it.
DbError::DbError(const QString &query, const QString &function, const QString &driverText, bool busy)
    : std::runtime_error(QStringLiteral("%1 failed in %2: %3").arg(query, function, driverText).toStdString()),
      m_query(query), m_function(function), m_driverText(driverText), m_busy(busy)
{
}

namespace {

// The driver's error is SQLite's "busy" or "locked".
bool isBusyError(const QSqlError &error)
{
    if (error.type() == QSqlError::NoError)
        return false;
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    // The low byte is the primary result code; extended codes add detail above it. 261 is 5 + 256,
    // so 261 & 0xff gives 5 and counts as busy.
    if (ok && ((code & 0xff) == 5 || (code & 0xff) == 6)) // SQLITE_BUSY, SQLITE_LOCKED
        return true;
    const QString text = error.databaseText();
    return text.contains(QStringLiteral("database is locked"), Qt::CaseInsensitive)
        || text.contains(QStringLiteral("database is busy"), Qt::CaseInsensitive)
        || text.contains(QStringLiteral("database table is locked"), Qt::CaseInsensitive);
}

constexpr int DefaultBusyWaitMs = 5000;

DbError errorOf(const QString &query, const QString &function, const QSqlError &error)
{
    return DbError(query, function, error.text(), isBusyError(error));
}
} // namespace

// A file whose journal cannot be made (a read-only folder) counts as not
// writable too, and the probe never waits for another desk's lock.
bool databaseWritable(const QSqlDatabase &db)
{
    if (!schemaWritable(db))
        return false;
    // SQLite grants the write lock even on a file it opened read-only; only
    // a page write is refused. So the probe writes the header's user
    // version back unchanged and rolls it back. It asks for the lock
    // without waiting: while another desk writes, the file is evidently
    // writable and the start must not wait for it.
    QSqlQuery q(db);
    const int wait = q.exec(QStringLiteral("PRAGMA busy_timeout")) && q.next() ? q.value(0).toInt() : busyWaitMs();
    q.finish();
    sqlite3 *handle = sqliteHandle(db);
    if (handle)
        sqlite3_busy_timeout(handle, 0);
    const auto restoreWait = [&] {
        if (handle)
            sqlite3_busy_timeout(handle, wait);
    };
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        restoreWait();
        return true; // busy or otherwise unknown: the saves will say it
    }
    // Must run before q executes anything else, since it reads q's last error. With a numeric code
    // the low byte decides, so 1032 (8 + 4 * 256) counts as read-only; other numeric errors leave
    // the file counted as writable.
    const auto readOnly = [&q] {
        bool ok = false;
        const int code = q.lastError().nativeErrorCode().toInt(&ok);
        constexpr int SqliteReadOnly = 8;
        constexpr int SqliteCantOpen = 14; // the journal could not be made
        if (ok)
            return (code & 0xff) == SqliteReadOnly || (code & 0xff) == SqliteCantOpen;
        return q.lastError().databaseText().contains(QStringLiteral("readonly"), Qt::CaseInsensitive);
    };
    bool writable = true;
    if (q.exec(QStringLiteral("PRAGMA main.user_version")) && q.next()) {
        const int version = q.value(0).toInt();
        if (!q.exec(QStringLiteral("PRAGMA main.user_version = %1").arg(version)))
            writable = !readOnly();
    }
    QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    restoreWait();
    return writable;
}

int busyWaitMs()
{
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue(BusyWaitVariable, &ok);
    // Unset or unreadable text leaves ok false: "abc" and "-1" both give 5000, while "0" gives 0
    // and so no waiting.
    return ok && ms >= 0 ? ms : DefaultBusyWaitMs;
}

Sql::Sql(const QSqlDatabase &db, const QString &sql, std::source_location where)
    : m_query(db), m_sql(sql), m_function(QString::fromLatin1(where.function_name()))
{
    // Rows are read once, front to back: the driver need not keep a copy of
    // every row read so far (a list of a hundred thousand rows would be held
    // twice).
    m_query.setForwardOnly(true);
    if (!m_query.prepare(sql))
        throw errorOf(m_sql, m_function, m_query.lastError());
}

Sql &Sql::bind(const QVariant &value)
{
    m_query.addBindValue(value);
    return *this;
}

Sql &Sql::bind(const QString &placeholder, const QVariant &value)
{
    m_query.bindValue(placeholder, value);
    return *this;
}

Sql &Sql::bindAll(std::initializer_list<QVariant> values)
{
    for (const QVariant &v : values)
        m_query.addBindValue(v);
    return *this;
}

Sql &Sql::exec()
{
    if (!m_query.exec())
        throw errorOf(m_sql, m_function, m_query.lastError());
    return *this;
}

void execSql(const QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> values,
             std::source_location where)
{
    Sql q(db, sql, where);
    q.bindAll(values).exec();
}

QVariant scalarSql(const QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> values,
                   std::source_location where)
{
    Sql q(db, sql, where);
    q.bindAll(values).exec();
    return q.next() ? q.value(0) : QVariant();
}

namespace {
std::atomic<int> savepointCounter{0};

// Where each connection stands: how many scopes are open, and which
// transaction they belong to (a new number whenever one begins or is
// rolled back whole, so scopes of a transaction that is gone know it).
struct TransactionState {
    int depth = 0;
    int generation = 0;
};

QHash<QString, TransactionState> &transactionStates()
{
    static QHash<QString, TransactionState> states;
    return states;
}

// A connection name met for the first time gets depth 0 and generation 0. The reference points
// into the hash and may not outlive the next insertion, so fetch it afresh in each method.
TransactionState &stateOf(const QSqlDatabase &db)
{
    return transactionStates()[db.connectionName()];
}

QSqlError runPlain(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return QSqlError();
    return q.lastError();
}

// Ends whatever transaction the connection is in. A failure to roll back
// is logged: SQLite has then ended the transaction itself.
void rollbackAll(const QSqlDatabase &db, TransactionState &state)
{
    const QSqlError e = runPlain(db, QStringLiteral("ROLLBACK"));
    if (e.type() != QSqlError::NoError)
        qWarning("ROLLBACK failed in Transaction on %s: %s", qPrintable(db.connectionName()), qPrintable(e.text()));
    // Reset even when ROLLBACK failed. The raised generation tells scopes still open that theirs
    // is gone: from 1 a rollback makes it 2 and the next BEGIN 3, so the old scopes do not match
    // the new transaction.
    state.depth = 0;
    ++state.generation;
}

DbError notSaved(const QString &query, const QSqlError &error)
{
    const bool busy = isBusyError(error);
    const QString why = busy ? QStringLiteral("the database was busy; nothing was saved")
                             : QStringLiteral("nothing was saved");
    return DbError(query, QStringLiteral("Transaction"), QStringLiteral("%1 (%2)").arg(why, error.text()), busy);
}
} // namespace

Transaction::Transaction(const QSqlDatabase &db, Lock lock) : m_db(db)
{
    TransactionState &state = stateOf(m_db);
    // The depth is raised only after BEGIN or SAVEPOINT succeeds: a constructor that throws runs
    // no destructor, so a failed start must leave the count as it was. An inner scope ignores
    // lock, as the transaction around it has already begun.
    if (state.depth == 0) {
        const QString begin = lock == Lock::Deferred ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE");
        const QSqlError e = runPlain(m_db, begin);
        if (e.type() != QSqlError::NoError)
            throw DbError(begin, QStringLiteral("Transaction"), e.text(), isBusyError(e));
        ++state.generation;
    } else {
        m_name = QStringLiteral("sp%1").arg(++savepointCounter);
        const QString savepoint = QStringLiteral("SAVEPOINT ") + m_name;
        const QSqlError e = runPlain(m_db, savepoint);
        if (e.type() != QSqlError::NoError)
            throw DbError(savepoint, QStringLiteral("Transaction"), e.text(), isBusyError(e));
    }
    ++state.depth;
    m_generation = state.generation;
}

Transaction::~Transaction()
{
    if (m_done)
        return;
    TransactionState &state = stateOf(m_db);
    if (state.generation != m_generation || state.depth == 0)
        return; // already rolled back whole
    if (m_name.isEmpty()) {
        rollbackAll(m_db, state);
        return;
    }
    // ROLLBACK TO undoes the work but leaves the savepoint on SQLite's stack; RELEASE takes it
    // off, so the scopes outside go on as before.
    QSqlError e = runPlain(m_db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + m_name);
    if (e.type() == QSqlError::NoError)
        e = runPlain(m_db, QStringLiteral("RELEASE SAVEPOINT ") + m_name);
    if (e.type() != QSqlError::NoError) {
        qWarning("rolling back savepoint %s failed: %s; the whole transaction is rolled back",
                 qPrintable(m_name), qPrintable(e.text()));
        rollbackAll(m_db, state);
        return;
    }
    --state.depth;
}

void Transaction::commit()
{
    if (m_done)
        return;
    // Set before anything can throw, so the destructor does not roll back a second time after a
    // failed commit. A repeated commit() returns quietly.
    m_done = true;
    TransactionState &state = stateOf(m_db);
    if (state.generation != m_generation || state.depth == 0)
        throw DbError(QStringLiteral("COMMIT"), QStringLiteral("Transaction"),
                      QStringLiteral("the transaction was already rolled back; nothing was saved"));
    // Releasing a savepoint only merges its work into the scope outside it; the work becomes
    // permanent with the outermost COMMIT.
    const QString statement = m_name.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE SAVEPOINT ") + m_name;
    const QSqlError e = runPlain(m_db, statement);
    if (e.type() != QSqlError::NoError) {
        rollbackAll(m_db, state);
        throw notSaved(statement, e);
    }
    --state.depth;
}

void runSqlScript(const QSqlDatabase &db, const QString &script)
{
    // The script is split in full before the first statement runs; quote holds the character that
    // closes the open literal, or null outside one. When a statement fails, those before it keep
    // their effect unless a transaction is open around them.
    QStringList statements;
    QString current;
    QChar quote;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        const QChar next = i + 1 < script.size() ? script.at(i + 1) : QChar();
        if (!quote.isNull()) {
            current += c;
            if (c == quote) {
                // In 'it''s' the quote after t is followed by another, so both are copied and the
                // literal stays open; the last one closes it.
                if (next == quote) { // doubled quote inside a literal
                    current += next;
                    ++i;
                } else {
                    quote = QChar();
                }
            }
            continue;
        }
        if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            while (i < script.size() && script.at(i) != QLatin1Char('\n'))
                ++i;
            current += QLatin1Char('\n');
            continue;
        }
        if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            const qsizetype end = script.indexOf(QStringLiteral("*/"), i + 2);
            i = end < 0 ? script.size() : end + 1;
            current += QLatin1Char(' ');
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            quote = c;
        else if (c == QLatin1Char('['))
            quote = QLatin1Char(']');
        if (c == QLatin1Char(';')) {
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();

    for (const QString &s : statements) {
        QSqlQuery q(db);
        if (!q.exec(s))
            throw errorOf(s, QStringLiteral("runSqlScript"), q.lastError());
    }
}

bool tableExists(const QSqlDatabase &db, const QString &table)
{
    const QVariant n = scalarSql(db,
        QStringLiteral("SELECT COUNT(*) FROM (SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? "
                       "UNION ALL SELECT name FROM sqlite_temp_master WHERE type = 'table' AND name = ?)"),
        {table, table});
    return n.toInt() > 0;
}

QString sqlName(const QString &name)
{
    // Doubling the inner quotes keeps the name one identifier: a"b becomes "a""b". QString(name)
    // is a copy, as replace() changes its string in place.
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

} // namespace platform
