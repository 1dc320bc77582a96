#include "platform/reportsource.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// Copies every column under its name; the names are found once per reading
// of one select list.
ReportSource::Shaper copyColumns()
{
    struct Names {
        ReportRow::Columns columns;
        std::vector<int> slotOf;
    };
    auto names = std::make_shared<Names>();
    return [names](const SteppedReader &r, int) {
        if (!names->columns) {
            std::vector<QString> list;
            for (int i = 0; i < r.columnCount(); ++i) {
                const QString name = r.columnName(i);
                const auto same = std::find_if(list.begin(), list.end(), [&](const QString &n) {
                    return n.compare(name, Qt::CaseInsensitive) == 0;
                });
                names->slotOf.push_back(same == list.end() ? int(list.size()) : int(same - list.begin()));
                if (same == list.end())
                    list.push_back(name);
            }
            names->columns = ReportRow::columns(std::move(list));
        }
        std::vector<QVariant> values(names->columns->size());
        for (std::size_t i = 0; i < names->slotOf.size(); ++i)
            values[std::size_t(names->slotOf[i])] = r.value(int(i));
        return ReportRow(names->columns, std::move(values));
    };
}

} // namespace

ReportSource::ReportSource(const QSqlDatabase &db, SteppedQuery query, int stepRows, Shaper shaper,
                           std::source_location where)
    : m_db(db), m_query(std::move(query)), m_stepRows(std::max(1, stepRows)),
      m_shaper(shaper ? std::move(shaper) : copyColumns()), m_where(where)
{
}

ReportSource::Reading::Reading(const ReportSource &source, const QVariantList &from, int firstRow, int stepRows)
    : m_source(source),
      m_reader(source.m_db, source.m_query, from, stepRows > 0 ? stepRows : source.m_stepRows, source.m_where),
      m_next(firstRow)
{
    m_counted = m_reader.steps();
    m_source.counted(m_counted);
}

bool ReportSource::Reading::next()
{
    const bool more = m_reader.next();
    if (m_reader.steps() != m_counted) {
        m_source.counted(m_reader.steps() - m_counted);
        m_counted = m_reader.steps();
    }
    m_row = more ? m_source.m_shaper(m_reader, m_next++) : ReportRow();
    return more;
}

std::unique_ptr<ReportSource::Reading> ReportSource::read(const QVariantList &from, int firstRow, int stepRows) const
{
    return std::unique_ptr<Reading>(new Reading(*this, from, firstRow, stepRows));
}

std::vector<QString> ReportSource::firstRowColumns() const
{
    SteppedReader reader(m_db, m_query, 1, m_where);
    counted(reader.steps());
    if (!reader.next())
        return {};
    const ReportRow row = m_shaper(reader, 0);
    return row.columnNames() ? *row.columnNames() : std::vector<QString>();
}

ReportRows ReportSource::readAll() const
{
    ReportRows rows;
    const std::unique_ptr<Reading> reading = read();
    while (reading->next())
        rows.push_back(reading->row());
    return rows;
}

} // namespace platform
