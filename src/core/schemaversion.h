#pragma once

#include <QSqlDatabase>
#include <QString>

namespace core {

// The hotel and the accounting file each carry the version of their layout
// in the one row of schema_version. A file without that table is version 0
// (made before versions were kept).
inline constexpr int HotelSchemaVersion = 22;
inline constexpr int AccountingSchemaVersion = 1;

enum class SchemaKind { Hotel, Accounting };

// The file's version; 0 without a version table. Throws DbError.
int schemaVersion(const QSqlDatabase &db);

enum class SchemaCheck {
    Current,  // the file is at the program's version
    Upgraded, // it was older and now is at the program's version
    TooNew,   // a newer program made it; nothing was touched
};

// Brings an older file up to the program's version one step at a time, each
// step in its own transaction together with the raised version, so a step
// that fails leaves the file at the last finished step. Every step is safe
// to run again. A file newer than the program knows is left untouched.
// Throws DbError when a step fails.
SchemaCheck upgradeSchema(const QSqlDatabase &db, SchemaKind kind);

// The message for a file newer than the program knows.
QString newerSchemaText(const QString &file, int found, int known);

} // namespace core
