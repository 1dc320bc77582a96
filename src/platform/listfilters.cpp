/*
 * Builds a filter's choices from a column's distinct values, and the SQL condition for the one
 * chosen. Both rest on isUnset(), so they need the same Unset mode, or the empty entry would match
 * other rows than it stands for.
 */
#include "platform/listfilters.h"

#include "platform/database.h"
#include "platform/dates.h"

namespace platform {

bool isUnset(const QVariant &value, Unset unset)
{
    if (value.isNull())
        return true;
    const QString text = value.toString();
    return unset == Unset::NullOrBlank ? text.trimmed().isEmpty() : text.isEmpty();
}

QList<FilterValue> filterValues(const QSqlDatabase &db, const QString &table, const QString &column, bool dates,
                                Unset unset)
{
    Sql q(db, QStringLiteral("SELECT DISTINCT ") + column + QStringLiteral(" FROM ") + table +
                  QStringLiteral(" ORDER BY ") + column);
    q.exec();
    QList<FilterValue> out;
    bool unsetOffered = false;
    while (q.next()) {
        const QVariant value = q.value(0);
        // Null and '' are distinct to the query, yet share one empty entry, placed where the first
        // of them sorts.
        if (isUnset(value, unset)) {
            if (!unsetOffered)
                out.append({QString(), QVariant()});
            unsetOffered = true;
            continue;
        }
        QString text = value.toString();
        if (dates) {
            const QDate date = dateFromSql(value);
            if (date.isValid())
                text = shortDateText(date);
        }
        out.append({text, value});
    }
    return out;
}

QString filterCondition(const QString &column, const QVariant &value, Unset unset)
{
    if (!isUnset(value, unset))
        return column + QStringLiteral(" = ?");
    // The OR stands without brackets: a caller joining this to further conditions has to bracket
    // it.
    return unset == Unset::NullOrBlank
               ? column + QStringLiteral(" IS NULL OR TRIM(") + column + QStringLiteral(") = ''")
               : column + QStringLiteral(" IS NULL OR ") + column + QStringLiteral(" = ''");
}

} // namespace platform
