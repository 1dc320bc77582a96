#pragma once

#include "platform/rows.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <initializer_list>
#include <source_location>

namespace platform {

// Every row of one statement, with the values bound in order. Throws
// DbError, naming the query and the caller.
Rows queryRows(const QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> values = {},
               std::source_location where = std::source_location::current());

// Whether the statement finds any row. Throws DbError.
bool exists(const QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> values = {},
            std::source_location where = std::source_location::current());

// Accumulators added to in SQL ("today = today + ?") are checked after the
// addition: SQLite turns an integer sum that passes the int64 range into a
// REAL instead of failing. Throws AmountOverflow (platform/money.h) when
// any of `columns` of the rows that `filter` selects (every row when it is
// empty; a condition with its values bound) holds such a value, so the
// caller's transaction rolls back; DbError on failure. The table and
// column names are the caller's own, never input.
void requireExactSums(const QSqlDatabase &db, const QString &table, const QStringList &columns,
                      const QString &filter = QString(), std::initializer_list<QVariant> values = {});

// What adding a record came to: the logic units' one answer for a record
// keyed by a code; the window says the matching message.
enum class AddOutcome {
    Added,
    Incomplete, // a required value is empty or "-"; nothing written
    CodeInUse,  // another record holds the code; nothing written
};

} // namespace platform
