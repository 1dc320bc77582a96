#pragma once

// The rows the report work table temp_report holds, read with plain SQL on
// the connection that owns it (the table is the connection's own).

#include "core/reportwork.h"
#include "platform/database.h"

namespace testsupport {

// Every row in the order of the fill: ten texts (empty for NULL) and five
// amounts (none for NULL).
inline QList<core::ReportWorkRow> workTableRows(const QSqlDatabase &db)
{
    platform::Sql q(db, QStringLiteral("SELECT T1, T2, T3, T4, T5, T6, T7, T8, T9, T10, n1, n2, n3, n4, n5 "
                                       "FROM temp_report ORDER BY id"));
    q.exec();
    QList<core::ReportWorkRow> rows;
    while (q.next()) {
        core::ReportWorkRow row;
        for (int c = 0; c < 10; ++c)
            row.texts << (q.value(c).isNull() ? QString() : q.value(c).toString());
        for (int c = 10; c < 15; ++c)
            row.numbers << (q.value(c).isNull() ? std::nullopt : std::optional(platform::Money::fromSql(q.value(c))));
        rows << row;
    }
    return rows;
}

} // namespace testsupport
