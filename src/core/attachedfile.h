#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace core {

// Where the tables of one database file are reached: on a connection of the
// file's own (schema "main"), or on another connection the file is attached
// to under a schema name of its own. Statements name each table through
// table(), so the same routine writes the file on either connection.
struct FileTables {
    // The file's own connection. Not explicit: a connection is the common case.
    FileTables(const QSqlDatabase &db) : db(db) {} // NOLINT(google-explicit-constructor)
    FileTables(const QSqlDatabase &db, const QString &schema) : db(db), schema(schema) {}

    // "schema.table"
    QString table(const char *name) const { return schema + QLatin1Char('.') + QLatin1String(name); }

    QSqlDatabase db;
    QString schema = QStringLiteral("main");
};

// A second database file attached to a connection for the life of this
// value, so that one transaction of that connection writes both files and
// SQLite commits them as one: after a crash at any moment both files hold
// the transaction or neither does. That holds only while both files keep a
// rollback journal, so a file in WAL (or with its journal in memory or off)
// is refused.
//
// Made only outside a transaction of the connection (an attached file
// cannot be detached while a transaction holds it): make this before the
// posting's Transaction and let it end after. Not open when the path is empty, names no file (a folder
// included), or a file without each of requiredTables; busy() when another
// workstation held the file past the busy wait. Throws DbError when the
// attach itself fails (inside a transaction) or either file's journal mode
// cannot commit the two as one.
class AttachedFile {
public:
    AttachedFile(const QSqlDatabase &db, const QString &path, const QString &schema,
                 const QStringList &requiredTables);
    ~AttachedFile();
    AttachedFile(const AttachedFile &) = delete;
    AttachedFile &operator=(const AttachedFile &) = delete;

    bool isOpen() const { return m_open; }
    bool busy() const { return m_busy; }
    FileTables tables() const { return {m_db, m_schema}; }

private:
    void detach();

    QSqlDatabase m_db;
    QString m_schema;
    bool m_attached = false;
    bool m_open = false;
    bool m_busy = false;
};

} // namespace core
