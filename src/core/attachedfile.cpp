#include "core/attachedfile.h"

#include "platform/database.h"
#include "platform/databasecause.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

namespace core {

namespace {

// The journal modes in which SQLite commits attached files as one.
bool commitsAsOne(const QString &journalMode)
{
    const QString mode = journalMode.toLower();
    return mode == QLatin1String("delete") || mode == QLatin1String("truncate") || mode == QLatin1String("persist");
}

// Whether the connection is inside a transaction. A file attached there
// could not be detached again before the transaction ends.
bool inTransaction(const QSqlDatabase &db)
{
    sqlite3 *connection = platform::sqliteHandle(db);
    return connection && sqlite3_get_autocommit(connection) == 0;
}

// A table of the file to take its write lock on, read before any
// transaction: a read inside it would hold the file's read lock, and SQLite
// does not wait to raise a read lock to a write lock.
QString lockTable(const QSqlDatabase &db, const QString &schema)
{
    return platform::scalarSql(db, QStringLiteral("SELECT name FROM ") + schema +
                                       QStringLiteral(".sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                                      "'sqlite%' ORDER BY name LIMIT 1"))
        .toString();
}

// Takes a file's write lock with a statement that writes nothing: a delete
// of no row still asks for the lock, waiting the busy time for it.
void takeWriteLock(const QSqlDatabase &db, const QString &schema, QString table)
{
    if (table.isEmpty())
        return;
    table.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    platform::execSql(db, QStringLiteral("DELETE FROM ") + schema + QStringLiteral(".\"") + table +
                              QStringLiteral("\" WHERE 0"));
}

} // namespace

AttachedFile::AttachedFile(const QSqlDatabase &db, const QString &path, const QString &schema,
                           const QStringList &requiredTables)
    : m_db(db), m_schema(schema)
{
    const QString file = path.trimmed();
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    const QString attach = QStringLiteral("ATTACH DATABASE ? AS ") + m_schema;
    if (inTransaction(m_db))
        throw platform::DbError(attach, QStringLiteral("AttachedFile"),
                                QStringLiteral("a file cannot be attached inside a transaction"));
    try {
        // A file that is not a database fails to attach or at its first
        // read; a database of another kind lacks the tables.
        platform::execSql(m_db, attach, {file});
        m_attached = true;
        int found = 0;
        for (const QString &table : requiredTables)
            found += platform::scalarSql(m_db, QStringLiteral("SELECT COUNT(*) FROM ") + m_schema +
                                                   QStringLiteral(".sqlite_master WHERE type = 'table' AND name = ?"),
                                         {table})
                         .toInt() > 0;
        if (found != requiredTables.size()) {
            qWarning("%s is not a database of this kind: tables missing", qPrintable(file));
            detach();
            return;
        }
        for (const QString &name : {QStringLiteral("main"), m_schema}) {
            const QString mode =
                platform::scalarSql(m_db, QStringLiteral("PRAGMA ") + name + QStringLiteral(".journal_mode"))
                    .toString();
            const QString which = name == m_schema ? file : m_db.databaseName();
            if (!commitsAsOne(mode))
                throw platform::StatedDbError(QStringLiteral("PRAGMA journal_mode"), QStringLiteral("AttachedFile"),
                                              QStringLiteral("the %1 file keeps its journal in mode %2, in which it "
                                                             "cannot be committed together with %3")
                                                  .arg(which, mode, name == m_schema ? m_db.databaseName() : file),
                                              AttachedJournalModeText.arg(which, mode.toUpper()));
        }
        m_lockTable = lockTable(m_db, m_schema);
        m_mainLockTable = lockTable(m_db, QStringLiteral("main"));
        // A file SQLite opened read-only, or one whose folder takes no
        // journal, would fail at the first write: say so before anything.
        if (!platform::schemaWritable(m_db, m_schema))
            throw platform::StatedDbError(attach, QStringLiteral("AttachedFile"),
                                          QStringLiteral("the file %1 cannot be written").arg(file),
                                          AttachedReadOnlyText.arg(file));
        m_open = true;
    } catch (const platform::DbError &e) {
        detach();
        if (!e.busy() && e.function() == QLatin1String("AttachedFile"))
            throw;
        if (e.busy()) {
            m_busy = true;
            return;
        }
        qWarning("%s could not be read: %s", qPrintable(file), e.what());
    }
}


void AttachedFile::takeWriteLocks() const
{
    if (m_open)
        takeWriteLock(m_db, m_schema, m_lockTable);
    takeWriteLock(m_db, QStringLiteral("main"), m_mainLockTable);
}

AttachedFile::~AttachedFile()
{
    detach();
}

void AttachedFile::detach()
{
    if (!m_attached)
        return;
    m_attached = false;
    m_open = false;
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("DETACH DATABASE ") + m_schema))
        qWarning("DETACH DATABASE %s failed: %s", qPrintable(m_schema), qPrintable(q.lastError().text()));
}

} // namespace core
