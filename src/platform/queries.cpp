#include "platform/queries.h"

#include "platform/database.h"

namespace platform {

Rows queryRows(const QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> values,
               std::source_location where)
{
    Sql q(db, sql, where);
    for (const QVariant &v : values)
        q.bind(v);
    q.exec();
    return readRows(q);
}

bool exists(const QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> values,
            std::source_location where)
{
    Sql q(db, sql, where);
    for (const QVariant &v : values)
        q.bind(v);
    q.exec();
    return q.next();
}

} // namespace platform
