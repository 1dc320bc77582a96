/*
 * Runs one-off statements with bound values. The sum check builds a search for inexact values and
 * relies on exists() to run it; it looks at rows already written, so the caller's transaction must
 * still be open.
 */
#include "platform/queries.h"

#include "platform/database.h"
#include "platform/money.h"

namespace platform {

Rows queryRows(const QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> values,
               std::source_location where)
{
    Sql q(db, sql, where);
    q.bindAll(values).exec();
    return readRows(q);
}

bool exists(const QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> values,
            std::source_location where)
{
    Sql q(db, sql, where);
    q.bindAll(values).exec();
    return q.next();
}

void requireExactSums(const QSqlDatabase &db, const QString &table, const QStringList &columns,
                      const QString &filter, std::initializer_list<QVariant> values)
{
    // A value that is no whole number in range differs from its own cast.
    QStringList inexact;
    // A sum turned REAL at 9223372036854775808 casts to 9223372036854775807 and so differs. A NULL
    // compares as NULL and is passed over.
    for (const QString &c : columns)
        inexact << c + QStringLiteral(" <> CAST(") + c + QStringLiteral(" AS BIGINT)");
    // The parentheses keep the ORs together when the filter is joined by AND.
    QString sql = QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE (") +
                  inexact.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    if (!filter.isEmpty())
        sql += QStringLiteral(" AND (") + filter + QLatin1Char(')');
    if (exists(db, sql + QStringLiteral(" LIMIT 1"), values))
        throw AmountOverflow();
}

} // namespace platform
