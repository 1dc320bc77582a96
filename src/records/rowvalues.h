#pragma once

// Small conversions the record units share between their structs and the
// values of a row. Internal to records/.

#include "platform/database.h"
#include "platform/money.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace records::detail {

inline QVariant count(const std::optional<int> &value)
{
    return value ? QVariant(*value) : QVariant();
}

inline std::optional<int> countOf(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toInt();
}

inline QVariant money(const std::optional<platform::Money> &value)
{
    return value ? value->toSql() : QVariant();
}

inline std::optional<platform::Money> moneyOf(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return platform::Money::fromSql(value);
}

// The columns an insert writes: all but ID, which the database gives.
inline QStringList withoutId(QStringList columns)
{
    columns.removeAll(QStringLiteral("ID"));
    return columns;
}

// "INSERT INTO table (c1, c2, ...) VALUES (?, ?, ...)" for the columns.
inline QString insertInto(const QString &table, const QStringList &columns)
{
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) +
           QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")");
}

} // namespace records::detail
