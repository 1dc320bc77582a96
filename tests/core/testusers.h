/*
 * Writes test rows straight into the user1 and tambahan2 tables through platform::execSql.
 */
#pragma once

#include "platform/database.h"
#include "platform/passwords.h"

#include <QSqlDatabase>
#include <QString>

namespace testsupport {

// Adds a user1 row the way the user windows store one.
inline void addUser(const QSqlDatabase &db, const QString &name, const QString &id, const QString &password,
                    const QString &flag = QString(59, QLatin1Char('1')),
                    const QString &group = QStringLiteral("a"))
{
    // The values bind by position, so their order must match the column list. Only the hash of the
    // password is stored.
    platform::execSql(db,
                      QStringLiteral("INSERT INTO user1 (\"user\", user_id, Password, Flag, kelompok) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {name, id, platform::hashPassword(password), flag, group});
}

// Replaces a settings row.
inline void setSetting(const QSqlDatabase &db, const QString &code, const QVariant &nilai,
                       const QVariant &nilai2 = QString())
{
    // Deleting first leaves one row per code however often a test sets it; for a new code the
    // delete matches nothing.
    platform::execSql(db, QStringLiteral("DELETE FROM tambahan2 WHERE kode = ?"), {code});
    platform::execSql(db, QStringLiteral("INSERT INTO tambahan2 (kode, nilai, nilai2) VALUES (?, ?, ?)"),
                      {code, nilai, nilai2});
}

} // namespace testsupport
