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

// What the clerk is told when the attached file cannot take the save
// (%1: the file). Nothing was written in either file.
inline const QString AttachedJournalModeText = QStringLiteral(
    "File database %1 memakai mode jurnal %2 (misalnya WAL), sehingga tidak dapat disimpan bersama data hotel. "
    "Tidak ada data yang disimpan. Kembalikan file itu ke mode jurnal DELETE.");
inline const QString AttachedReadOnlyText = QStringLiteral(
    "File database %1 tidak dapat ditulisi (file atau foldernya hanya dapat dibaca). Tidak ada data yang disimpan.");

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
// attach itself fails (inside a transaction), and a StatedDbError naming
// the cause (AttachedJournalModeText, AttachedReadOnlyText) when either
// file's journal mode cannot commit the two as one or the attached file
// cannot be written.
class AttachedFile {
public:
    AttachedFile(const QSqlDatabase &db, const QString &path, const QString &schema,
                 const QStringList &requiredTables);
    ~AttachedFile();
    AttachedFile(const AttachedFile &) = delete;
    AttachedFile &operator=(const AttachedFile &) = delete;

    bool isOpen() const { return m_open; }

    // Takes the write locks for a posting inside a platform::Transaction of
    // the connection begun Deferred (Lock::Deferred), before anything is
    // read: first the attached file's (when open), then the connection's
    // own file's. So while the posting waits for the attached file (the
    // back office writing), it holds no lock of the hotel file, and other
    // desks save meanwhile. Throws DbError (busy() past the busy wait).
    void takeWriteLocks() const;
    bool busy() const { return m_busy; }
    FileTables tables() const { return {m_db, m_schema}; }

private:
    void detach();

    QSqlDatabase m_db;
    QString m_schema;
    QString m_lockTable, m_mainLockTable;
    bool m_attached = false;
    bool m_open = false;
    bool m_busy = false;
};

} // namespace core
