#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace testsupport {

// A database file of the built program folder (New/hotelbaru.db, hotel.db,
// bohotel.db), opened read-only on a connection of its own for as long as
// the object lives.
class BuiltDatabase {
public:
    explicit BuiltDatabase(const QString &relativePath);
    ~BuiltDatabase();
    BuiltDatabase(const BuiltDatabase &) = delete;
    BuiltDatabase &operator=(const BuiltDatabase &) = delete;

    QSqlDatabase db() const;

private:
    QString m_name;
};

// The tables of a schema ("main" or "temp"), sorted by name, SQLite's own
// bookkeeping tables left out.
QStringList tableNames(const QSqlDatabase &db, const QString &schema);

// The columns of a table in their stored order.
QStringList columnNames(const QSqlDatabase &db, const QString &schema, const QString &table);

} // namespace testsupport
