#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace core {

// A database file on a connection of its own, removed again when this goes
// out of scope: the accounting file a posting or an export writes to. It
// never falls back to a sample and never touches the program's own
// connections. Not open when the path is empty, names no file (a folder
// included), or a file without each of requiredTables; busy() when another
// workstation held the file past the busy wait.
class PrivateConnection {
public:
    PrivateConnection(const QString &path, const QStringList &requiredTables);
    ~PrivateConnection();
    PrivateConnection(const PrivateConnection &) = delete;
    PrivateConnection &operator=(const PrivateConnection &) = delete;

    bool isOpen() const { return m_open; }
    bool busy() const { return m_busy; }
    QSqlDatabase db() const;

private:
    QString m_connection;
    bool m_open = false;
    bool m_busy = false;
};

} // namespace core
