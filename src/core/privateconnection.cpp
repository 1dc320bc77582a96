/*
 * Opens a database file under a connection name unique within the process, and removes that
 * connection in the destructor if it was opened.
 */
#include "core/privateconnection.h"

#include "core/connection.h"

#include <QAtomicInt>

namespace core {

namespace {

QString nextConnectionName()
{
    static QAtomicInt serial;
    return QStringLiteral("private-%1").arg(serial.fetchAndAddRelaxed(1));
}

} // namespace

PrivateConnection::PrivateConnection(const QString &path, const QStringList &requiredTables)
    : m_connection(nextConnectionName())
{
    const QString file = path.trimmed();
    if (file.isEmpty())
        return;
    const OpenResult result = openDatabase(m_connection, file, requiredTables);
    m_open = result == OpenResult::Opened;
    m_busy = result == OpenResult::Busy;
}

PrivateConnection::~PrivateConnection()
{
    if (!m_open)
        return;
    {
        // The block ends this handle before removeDatabase(), since Qt warns of a connection still
        // in use while a copy lives. Copies taken from db() must be gone by then too.
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

QSqlDatabase PrivateConnection::db() const
{
    return QSqlDatabase::database(m_connection, false);
}

} // namespace core
