#pragma once

// Another workstation on the same database file: a connection of its own
// that takes and holds SQLite's locks, so a test can meet a busy database.

#include "platform/database.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QUuid>

namespace testsupport {

class OtherWorkstation {
public:
    explicit OtherWorkstation(const QString &file)
        : m_name(QStringLiteral("other-") + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        m_open = db.open();
    }
    ~OtherWorkstation()
    {
        release();
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    OtherWorkstation(const OtherWorkstation &) = delete;
    OtherWorkstation &operator=(const OtherWorkstation &) = delete;

    bool isOpen() const { return m_open; }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

    // A read transaction: others may read and prepare a write, but no
    // commit gets through while it lasts.
    void holdRead() { run("BEGIN"); run("SELECT COUNT(*) FROM sqlite_master"); }
    // A write in progress: others may read, no one else may begin a write.
    void holdWrite() { run("BEGIN IMMEDIATE"); }
    // The whole file: no one else may even read.
    void holdAll() { run("BEGIN EXCLUSIVE"); run("SELECT COUNT(*) FROM sqlite_master"); }
    void release()
    {
        if (m_holding) {
            QSqlQuery(db()).exec(QStringLiteral("COMMIT"));
            m_holding = false;
        }
    }

private:
    void run(const char *sql)
    {
        platform::execSql(db(), QString::fromLatin1(sql));
        m_holding = true;
    }

    QString m_name;
    bool m_open = false;
    bool m_holding = false;
};

// Makes a connection give up on a lock after `ms` instead of the program's
// busy wait, so a test meets a busy database without waiting long.
inline void setBusyWait(const QSqlDatabase &db, int ms)
{
    platform::execSql(db, QStringLiteral("PRAGMA busy_timeout = %1").arg(ms));
}

// Sets the program's busy wait (for connections opened from now on) for
// one scope, the way a site sets it: through its environment variable.
class ShortBusyWait {
public:
    explicit ShortBusyWait(int ms)
        : m_previous(qgetenv(platform::BusyWaitVariable)), m_wasSet(qEnvironmentVariableIsSet(platform::BusyWaitVariable))
    {
        qputenv(platform::BusyWaitVariable, QByteArray::number(ms));
    }
    ~ShortBusyWait()
    {
        if (m_wasSet)
            qputenv(platform::BusyWaitVariable, m_previous);
        else
            qunsetenv(platform::BusyWaitVariable);
    }
    ShortBusyWait(const ShortBusyWait &) = delete;
    ShortBusyWait &operator=(const ShortBusyWait &) = delete;

private:
    QByteArray m_previous;
    bool m_wasSet;
};

} // namespace testsupport
