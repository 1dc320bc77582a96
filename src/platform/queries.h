#pragma once

#include "platform/rows.h"

#include <QSqlDatabase>
#include <QString>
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

// What adding a record came to: the logic units' one answer for a record
// keyed by a code; the window says the matching message.
enum class AddOutcome {
    Added,
    Incomplete, // a required value is empty or "-"; nothing written
    CodeInUse,  // another record holds the code; nothing written
};

} // namespace platform
