#pragma once

#include "platform/database.h"

#include <QString>

namespace platform {

// A failure whose cause the clerk is told in so many words (a file in a
// journal mode or on a medium that cannot take the save, a search text too
// long to run): the failure policy shows clerkText() in place of the
// window's own text. Nothing was written.
class StatedDbError : public DbError {
public:
    StatedDbError(const QString &query, const QString &function, const QString &driverText, const QString &clerkText)
        : DbError(query, function, driverText), m_clerkText(clerkText)
    {
    }
    const QString &clerkText() const { return m_clerkText; }

private:
    QString m_clerkText;
};

// Whether one file of the connection ("main", or an attached schema) can
// take a save, judged without any lock: false when SQLite opened it
// read-only, or when the file or its folder (where the journal is made)
// refuses writing. Never waits for another connection.
bool schemaWritable(const QSqlDatabase &db, const QString &schema = QStringLiteral("main"));

} // namespace platform
