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
        RowReader reader(db, page, values + QVariantList{n, first});
        while (reader.next())
            ids << reader.value(0).toLongLong();
        return ids;
    };
}

PagedKeys firstScreenKeys(const QSqlDatabase &db, const QString &sql, const QString &countSql, int screen)
{
    PagedKeys keys;
    keys.idsAt = idsByPage(sql);
    keys.count = int(keys.idsAt(db, 0, screen).size());
    if (keys.count == screen)
        keys.countLater = [countSql](const QSqlDatabase &on) { return scalarSql(on, countSql).toInt(); };
    return keys;
}

} // namespace platform
