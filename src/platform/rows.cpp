#include "platform/rows.h"

#include "platform/database.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace platform {

QVariant Rows::value(int row, int column) const
{
    if (row < 0 || row >= data.size() || column < 0 || column >= data.at(row).size())
        return QVariant();
    return data.at(row).at(column);
}

QVariant Rows::value(int row, const QString &column) const
{
    for (int c = 0; c < columns.size(); ++c) {
        if (columns.at(c).compare(column, Qt::CaseInsensitive) == 0)
            return value(row, c);
    }
    return QVariant();
}

Rows readRows(QSqlQuery &query)
{
    Rows rows;
    const QSqlRecord record = query.record();
    for (int c = 0; c < record.count(); ++c)
        rows.columns << record.fieldName(c);
    while (query.next()) {
        QVariantList row;
        row.reserve(rows.columns.size());
        for (int c = 0; c < rows.columns.size(); ++c)
            row << query.value(c);
        rows.data << row;
    }
    return rows;
}

Rows readRows(Sql &query)
{
    return readRows(query.query());
}

} // namespace platform
