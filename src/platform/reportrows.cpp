#include "platform/report.h"

#include "platform/database.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace platform {

ReportRow::ReportRow(std::initializer_list<std::pair<QString, QVariant>> cells)
{
    // The names are gathered once; a name given again (without regard to
    // case) takes the later value, as set() would.
    std::vector<QString> names;
    names.reserve(cells.size());
    m_values.reserve(cells.size());
    for (const auto &c : cells) {
        const auto same = std::find_if(names.begin(), names.end(), [&](const QString &n) {
            return n.compare(c.first, Qt::CaseInsensitive) == 0;
        });
        if (same != names.end()) {
            m_values[std::size_t(same - names.begin())] = c.second;
            continue;
        }
        names.push_back(c.first);
        m_values.push_back(c.second);
    }
    m_columns = columns(std::move(names));
}

ReportRow::Columns ReportRow::columns(std::vector<QString> names)
{
    return std::make_shared<const std::vector<QString>>(std::move(names));
}

int ReportRow::indexOf(const QString &column) const
{
    if (!m_columns)
        return -1;
    const std::vector<QString> &names = *m_columns;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i].compare(column, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void ReportRow::set(const QString &column, const QVariant &value)
{
    const int i = indexOf(column);
    if (i >= 0) {
        m_values[std::size_t(i)] = value;
        return;
    }
    // A new column: this row's names part from the rows it shared them with.
    std::vector<QString> names = m_columns ? *m_columns : std::vector<QString>();
    names.push_back(column);
    m_columns = columns(std::move(names));
    m_values.push_back(value);
}

QVariant ReportRow::value(const QString &column) const
{
    const int i = indexOf(column);
    return i >= 0 ? m_values[std::size_t(i)] : QVariant();
}

ReportRows snapshotRows(QSqlQuery &query)
{
    ReportRows rows;
    // The columns are resolved once: a name that comes again (without
    // regard to case) takes the place of the first, whose value it replaces.
    const QSqlRecord rec = query.record();
    std::vector<QString> names;
    std::vector<int> slotOf;
    for (int i = 0; i < rec.count(); ++i) {
        const QString name = rec.fieldName(i);
        const auto same = std::find_if(names.begin(), names.end(),
                                       [&](const QString &n) { return n.compare(name, Qt::CaseInsensitive) == 0; });
        slotOf.push_back(same == names.end() ? int(names.size()) : int(same - names.begin()));
        if (same == names.end())
            names.push_back(name);
    }
    const ReportRow::Columns columns = ReportRow::columns(names);
    while (query.next()) {
        std::vector<QVariant> values(names.size());
        for (int i = 0; i < int(slotOf.size()); ++i)
            values[std::size_t(slotOf[std::size_t(i)])] = query.value(i);
        rows.emplace_back(columns, std::move(values));
    }
    return rows;
}

ReportRows snapshotRows(const QSqlDatabase &db, const QString &sql, std::initializer_list<QVariant> values)
{
    Sql q(db, sql);
    q.bindAll(values).exec();
    return snapshotRows(q.query());
}

} // namespace platform
