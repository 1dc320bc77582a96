#pragma once

#include "platform/queries.h"

#include <QSqlDatabase>
#include <QStringList>

namespace testsupport {

// Every row of the tables, each as one text, in the tables' stored order:
// two snapshots are equal exactly when no row of those tables changed.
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

} // namespace testsupport
