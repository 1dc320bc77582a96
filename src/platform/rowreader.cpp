/*
 * Runs one SQL statement and gives its rows out one at a time, straight through SQLite's C
 * interface when the connection yields a handle, else through a Sql query. Which path is in use
 * shows in m_stmt: it stays null on the query path, and the reading methods test it first. The
 * constructor prepares and binds, next() steps to a row, and value() and text() then read cells of
 * that row, so they hold only after next() returned true. On the direct path failures to prepare,
 * bind or step are thrown as DbError with the statement and the caller's function name.
 */
#include "platform/rowreader.h"

#include "platform/database.h"
#include "platform/textcache.h"

#include <QByteArray>
#include <QSqlRecord>

#include <sqlite3.h>


namespace platform {

namespace {

// Binds as the driver binds: by the value's type, a null as NULL, anything
// else as its text.
int bindValue(sqlite3_stmt *st, int index, const QVariant &v)
{
    // Comes before the type switch, so a null QString is stored as NULL and not as empty text.
    if (v.isNull())
        return sqlite3_bind_null(st, index);
    switch (v.typeId()) {
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        // SQLITE_TRANSIENT makes SQLite take its own copy, needed because the local bytes are gone
        // once this returns.
        return sqlite3_bind_blob(st, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::Int:
    case QMetaType::Bool:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(st, index, v.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(st, index, v.toDouble());
    default: {
        const QString text = v.toString();
        // The length is in bytes, two to each UTF-16 unit: "abc" passes 6.
        return sqlite3_bind_text16(st, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
    }
    }
}

} // namespace

RowReader::RowReader(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                     std::source_location where)
    : m_sql(sql), m_function(QString::fromLatin1(where.function_name()))
{
    sqlite3 *handle = sqliteHandle(db);
    if (!handle) {
        m_query = std::make_unique<Sql>(db, sql, where);
        for (const QVariant &v : values)
            m_query->bind(v);
        m_query->exec();
        return;
    }
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &m_stmt, nullptr) != SQLITE_OK) {
        // The message is copied before the finalize, which may change the connection's last error.
        const QString why = QString::fromUtf8(sqlite3_errmsg(handle));
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        throw DbError(m_sql, m_function, why);
    }
    bindAll(values);
}

void RowReader::bindAll(const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i) {
        // SQLite numbers parameters from 1, so values.at(0) goes to parameter 1.
        if (bindValue(m_stmt, i + 1, values.at(i)) != SQLITE_OK) {
            const QString why = QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_stmt)));
            // A constructor that throws runs no destructor, so the statement is released here;
            // nulling it keeps the destructor from releasing it again when the call came from
            // rerun().
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
            throw DbError(m_sql, m_function, why);
        }
    }
}

void RowReader::rerun(const QVariantList &values)
{
    // SQLite refuses to bind to a statement that is still being stepped, so the reset comes first.
    // Clearing then leaves parameters beyond a shorter list NULL instead of holding their former
    // values.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
    bindAll(values);
}

void RowReader::finish()
{
    // Ends the statement's reading without waiting for its last row, while the prepared statement
    // and its bindings stay for another run.
    if (m_stmt)
        sqlite3_reset(m_stmt);
}

RowReader::~RowReader()
{
    sqlite3_finalize(m_stmt);
}

int RowReader::columnCount() const
{
    return m_stmt ? sqlite3_column_count(m_stmt) : m_query->query().record().count();
}

QString RowReader::columnName(int column) const
{
    if (!m_stmt)
        return m_query->query().record().fieldName(column);
    return QString::fromUtf8(sqlite3_column_name(m_stmt, column));
}

bool RowReader::next()
{
    if (!m_stmt)
        return m_query->next();
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The low byte is the primary code, so extended codes count too: SQLITE_BUSY_SNAPSHOT is 517,
    // and 517 & 0xff is 5, SQLITE_BUSY.
    const int code = rc & 0xff;
    throw DbError(m_sql, m_function, QString::fromUtf8(sqlite3_errmsg(sqlite3_db_handle(m_stmt))),
                  code == SQLITE_BUSY || code == SQLITE_LOCKED);
}

QVariant RowReader::value(int column) const
{
    if (!m_stmt)
        return m_query->value(column);
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_stmt, column)),
                          sqlite3_column_bytes(m_stmt, column));
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(m_stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, column);
    case SQLITE_NULL:
        // A null of string type: isNull() holds, yet toString() gives empty text.
        return QVariant(QMetaType::fromType<QString>());
    default:
        return text(column);
    }
}

QVariant RowReader::value(int column, TextCache &cache) const
{
    if (!m_stmt)
        return value(column);
    // The cell taken once and read through its value: a report reads a
    // million cells, and each call on the statement looks the column up
    // again. The value is the statement's own (unprotected), read at once
    // on the connection's one thread, before the statement steps on.
    sqlite3_value *cell = sqlite3_column_value(m_stmt, column);
    switch (sqlite3_value_type(cell)) {
    case SQLITE_TEXT: {
        const auto *chars = reinterpret_cast<const char *>(sqlite3_value_text(cell));
        return cache.text(chars, sqlite3_value_bytes(cell));
    }
    case SQLITE_INTEGER:
        return qint64(sqlite3_value_int64(cell));
    case SQLITE_NULL:
        return QVariant(QMetaType::fromType<QString>());
    default:
        // Doubles and blobs take the plain reading; only text goes through the cache.
        return value(column);
    }
}

QString RowReader::text(int column) const
{
    if (!m_stmt)
        return m_query->value(column).toString();
    const int type = sqlite3_column_type(m_stmt, column);
    if (type == SQLITE_NULL)
        return QString();
    // value() sends text cells here and this sends the other types there, so the type test is what
    // keeps the two from calling each other without end.
    if (type != SQLITE_TEXT)
        return value(column).toString();
    // The text is asked for before its size, so that the byte count is that of the UTF-8 form.
    const auto *chars = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return QString::fromUtf8(chars, sqlite3_column_bytes(m_stmt, column));
}

QStringList tableColumns(const QSqlDatabase &db, const QString &table)
{
    // On the direct path preparing alone makes the column names known, so no row is stepped to and
    // an empty table still lists its columns.
    const RowReader all(db, QStringLiteral("SELECT * FROM ") + sqlName(table));
    QStringList out;
    for (int c = 0; c < all.columnCount(); ++c)
        out << all.columnName(c);
    return out;
}

} // namespace platform
