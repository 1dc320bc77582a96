/*
 * Reads list keys by page. A page function made here holds just its SQL text and bound values and
 * is handed the database at each call, so building one reads nothing. The first screen's rows are
 * read at once, and whether they fill the screen decides if a whole count is still owed.
 */
#include "platform/pagedkeys.h"

#include "platform/database.h"
#include "platform/rowreader.h"

namespace platform {

QList<qint64> PagedKeys::idsFrom(const QSqlDatabase &db, int first, int n) const
{
    if (idsAt)
        return idsAt(db, first, n);
    return ids.mid(first, n);
}

std::function<QList<qint64>(const QSqlDatabase &db, int first, int n)> idsByPage(const QString &sql,
                                                                                const QVariantList &values)
{
    const QString page = sql + QStringLiteral(" LIMIT ? OFFSET ?");
    return [page, values](const QSqlDatabase &db, int first, int n) {
        QList<qint64> ids;
        // The page size is bound before the offset, as LIMIT comes first in the statement.
        RowReader reader(db, page, values + QVariantList{n, first});
        while (reader.next())
            ids << reader.value(0).toLongLong();
        return ids;
    };
}

PagedKeys firstScreenKeys(const QSqlDatabase &db, const FirstScreen &list)
{
    PagedKeys keys;
    keys.idsAt = idsByPage(list.keys);
    RowReader reader(db, list.rows + QStringLiteral(" LIMIT ?"), {list.screen});
    const int columns = reader.columnCount();
    while (reader.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << reader.value(c);
        keys.firstRows << (list.shape ? list.shape(std::move(row)) : std::move(row));
    }
    keys.count = int(keys.firstRows.size());
    // With a screen of 50, 49 rows are the whole list, while 50 may go on.
    if (keys.count == list.screen)
        keys.countLater = [countSql = list.count](const QSqlDatabase &on) { return scalarSql(on, countSql).toInt(); };
    return keys;
}

} // namespace platform
