#pragma once

// Fixture rows for the night-audit steps, written straight into the tables
// the steps read, and a snapshot of tables to show what a rollback left.

#include "platform/database.h"
#include "platform/money.h"
#include "platform/queries.h"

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

// Every row of the tables, each as one text, in the tables' stored order.
inline QStringList snapshot(const QSqlDatabase &db, const QStringList &tables)
{
    QStringList out;
    for (const QString &table : tables) {
        const platform::Rows rows = platform::queryRows(db, QStringLiteral("SELECT * FROM ") + table);
        out << table + QStringLiteral(": ") + QString::number(rows.count());
        for (const QVariantList &row : rows.data) {
            QStringList cells;
            for (const QVariant &v : row)
                cells << (v.isNull() ? QStringLiteral("<null>") : v.toString());
            out << cells.join(QLatin1Char('|'));
        }
    }
    return out;
}

} // namespace audittest
