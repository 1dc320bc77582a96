/*
 * Opens a database file read-only on a named connection and reads table and column names out of a
 * SQLite catalogue. The object keeps only the connection's name: Qt's registry holds the
 * connection, and db() fetches it from there on each call. The two list functions work on whatever
 * connection they are handed.
 */
#include "schema/schemadb.h"

#include "platform/database.h"
#include "support/fixture.h"

#include <QDir>

#include <algorithm>

namespace testsupport {

BuiltDatabase::BuiltDatabase(const QString &relativePath)
    : m_name(QStringLiteral("built-") + relativePath)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(QDir(builtProgramFolder()).filePath(relativePath));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    db.open();
}

BuiltDatabase::~BuiltDatabase()
{
    {
        // The block ends this handle's life before removeDatabase runs; Qt warns of a connection
        // still in use while a copy of it exists.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase BuiltDatabase::db() const
{
    return QSqlDatabase::database(m_name, false);
}

QStringList tableNames(const QSqlDatabase &db, const QString &schema)
{
    // The schema name picks a fixed catalogue table; it is never outside input.
    const QString catalogue = schema == QLatin1String("temp") ? QStringLiteral("sqlite_temp_master")
                                                              : QStringLiteral("sqlite_master");
    // A bare underscore in LIKE matches one arbitrary character, so it is escaped: sqlite_sequence
    // is left out, sqlitexy would stay.
    platform::Sql q(db, QStringLiteral("SELECT name FROM %1 WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                                       "ESCAPE '\\'").arg(catalogue));
    q.exec();
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    std::sort(names.begin(), names.end());
    return names;
}

QStringList columnNames(const QSqlDatabase &db, const QString &schema, const QString &table)
{
    platform::Sql q(db, QStringLiteral("SELECT name FROM pragma_table_info(?, ?) ORDER BY cid"));
    q.bind(table).bind(schema).exec();
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    return names;
}

} // namespace testsupport
