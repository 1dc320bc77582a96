#pragma once

// Fixture rows for the night-audit steps, written straight into the tables
// the steps read, and a snapshot of tables to show what a rollback left.

#include "platform/database.h"
#include "platform/money.h"
#include "platform/queries.h"
#include "support/snapshot.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace audittest {

inline platform::Money whole(qint64 units)
{
    return platform::Money::fromWhole(units);
}

inline void exec(const QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> values = {})
{
    platform::execSql(db, sql, values);
}

inline QVariant scalar(const QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> values = {})
{
    return platform::scalarSql(db, sql, values);
}

using testsupport::snapshot;

} // namespace audittest
