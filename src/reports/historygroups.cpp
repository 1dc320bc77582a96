#include "reports/historyparts.h"

#include "platform/dates.h"
#include "platform/rowreader.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace reports {

using namespace detail;

namespace {

// One group of a grouped read: the column's values that make it (texts
// equal as the report groups them; a null among them stands for itself) and
// the order keys of its first row.
struct FoundGroup {
    QVariantList values;
    bool null = false;
    std::vector<QVariant> first;
};

// The text a row's group value is told apart by, as the rows are shaped:
// a date column's date, else the value's text (a null's is empty).
QString groupText(const QVariant &value, bool dateColumn)
{
    if (dateColumn && !value.isNull()) {
        const QDate date = platform::dateFromSql(value);
        if (date.isValid())
            return date.toString(Qt::ISODate);
    }
    return value.toString();
}

// Per order key, whether the index compares it without regard to case: the
// keys that follow the group column in the index.
std::vector<bool> noCaseKeys(const QSqlDatabase &db, const GroupedRead &read)
{
    std::vector<bool> out(std::size_t(read.rows.order.size()), false);
    platform::RowReader q(db, QStringLiteral("SELECT name, coll FROM pragma_index_xinfo(?) WHERE key = 1 ORDER BY seqno"),
                          {read.index});
    int at = -1;
    while (q.next()) {
        if (at < 0) {
            if (q.text(0).compare(read.column, Qt::CaseInsensitive) == 0)
                at = 0;
            continue;
        }
        if (at < int(out.size()))
            out[std::size_t(at)] = q.text(1).compare(QStringLiteral("NOCASE"), Qt::CaseInsensitive) == 0;
        ++at;
    }
    return out;
}

// Whether order keys `a` come before `b`, each compared as SQL compares it
// (without regard to case where `noCase` says so).
bool keysBefore(const std::vector<QVariant> &a, const std::vector<QVariant> &b, const std::vector<bool> &noCase)
{
    for (std::size_t k = 0; k < a.size() && k < b.size(); ++k)
        if (const int c = compareAsSql(a[k], b[k], noCase[k]))
            return c < 0;
    return false;
}

// The groups of a grouped read as they are found: a value joins the group
// of its text, which keeps the first of its rows.
class GroupsFound {
public:
    GroupsFound(const QSqlDatabase &db, const GroupedRead &read)
        : m_noCase(noCaseKeys(db, read)), m_dateColumn(dateColumns().contains(read.column.toLower()))
    {
    }

    bool before(const std::vector<QVariant> &a, const std::vector<QVariant> &b) const
    {
        return keysBefore(a, b, m_noCase);
    }

    void found(const QVariant &value, std::vector<QVariant> first)
    {
        const QString text = groupText(value, m_dateColumn);
        auto it = m_groupOf.find(text);
        if (it == m_groupOf.end()) {
            it = m_groupOf.insert(text, m_groups.size());
            m_groups.emplace_back();
        }
        FoundGroup &g = m_groups[*it];
        if (value.isNull())
            g.null = true;
        else
            g.values << value;
        if (g.first.empty() || before(first, g.first))
            g.first = std::move(first);
    }

    // The groups in the order of their first rows.
    std::vector<const FoundGroup *> ranked() const
    {
        std::vector<const FoundGroup *> out;
        out.reserve(m_groups.size());
        for (const FoundGroup &g : m_groups)
            out.push_back(&g);
        std::stable_sort(out.begin(), out.end(),
                         [&](const FoundGroup *x, const FoundGroup *y) { return before(x->first, y->first); });
        return out;
    }

private:
    const std::vector<bool> m_noCase;
    const bool m_dateColumn;
    std::vector<FoundGroup> m_groups;
    QHash<QString, std::size_t> m_groupOf;
};

// The rows whose group column is null: one seek.
void findNullGroup(const QSqlDatabase &db, const GroupedRead &read, GroupsFound &groups)
{
    const platform::SteppedQuery &rows = read.rows;
    const QString &table = read.table;
    const QString &column = read.column;
    const QString order = rows.order.join(QStringLiteral(", "));
    const QString where = QLatin1Char('(') + rows.where + QLatin1Char(')');
    platform::RowReader q(db,
                          QStringLiteral("SELECT ") + order + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") +
                              column + QStringLiteral(" IS NULL AND ") + where + QStringLiteral(" ORDER BY ") + order +
                              QStringLiteral(" LIMIT 1"),
                          rows.values);
    if (q.next()) {
        std::vector<QVariant> first;
        for (int k = 0; k < rows.order.size(); ++k)
            first.push_back(q.value(k));
        groups.found(QVariant(), std::move(first));
    }
}

// The other values, each the next after the one before in the index (a
// seek each), a batch of them a statement, with the first of each one's
// rows in the report (a seek each).
void findValueGroups(const QSqlDatabase &db, const GroupedRead &read, int batch, GroupsFound &groups)
{
    const platform::SteppedQuery &rows = read.rows;
    const QString &table = read.table;
    const QString &column = read.column;
    const QString exact = column + QStringLiteral(" COLLATE BINARY");
    const QString order = rows.order.join(QStringLiteral(", "));
    const QString &rowid = rows.order.back();
    const QString where = QLatin1Char('(') + rows.where + QLatin1Char(')');
    const QString narrow = read.narrow.isEmpty() ? QString() : QLatin1Char('(') + read.narrow + QStringLiteral(") AND ");
    const auto nextAfter = [&](const QString &after) {
        return QStringLiteral("(SELECT ") + column + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") + narrow +
               exact + QStringLiteral(" > ") + after + QStringLiteral(" ORDER BY ") + exact + QStringLiteral(" LIMIT 1)");
    };
    const QString lowest = QStringLiteral("(SELECT ") + column + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") +
                           narrow + (read.lowest.isValid() ? exact + QStringLiteral(" >= ?") : column + QStringLiteral(" IS NOT NULL")) +
                           QStringLiteral(" ORDER BY ") + exact + QStringLiteral(" LIMIT 1)");
    const QString firstOf = QStringLiteral("(SELECT ") + rowid + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") +
                            exact + QStringLiteral(" = g.v AND ") + where + QStringLiteral(" ORDER BY ") + order +
                            QStringLiteral(" LIMIT 1)");
    QStringList keys;
    for (const QString &k : rows.order)
        keys << QStringLiteral("f.") + k;
    const QString tail = QStringLiteral(" UNION ALL SELECT ") + nextAfter(QStringLiteral("g.v")) +
                         QStringLiteral(" FROM g WHERE g.v IS NOT NULL LIMIT ?) SELECT g.v, f.") + rowid +
                         QStringLiteral(" IS NOT NULL, ") + keys.join(QStringLiteral(", ")) + QStringLiteral(" FROM g LEFT JOIN ") +
                         table + QStringLiteral(" AS f ON f.") + rowid + QStringLiteral(" = ") + firstOf;
    QVariant last;
    bool started = false;
    for (bool more = true; more;) {
        // Bound in the order of their marks: the first value's seek, the
        // next values' seeks, the batch, the first rows' seeks.
        QVariantList values = read.narrowValues;
        if (started)
            values << last;
        else if (read.lowest.isValid())
            values << read.lowest;
        values += read.narrowValues;
        values << std::max(1, batch);
        values += rows.values;
        const QString sql = QStringLiteral("WITH RECURSIVE g(v) AS (SELECT ") +
                            (started ? nextAfter(QStringLiteral("?")) : lowest) + tail;
        platform::RowReader q(db, sql, values);
        int seen = 0;
        more = false;
        while (q.next()) {
            const QVariant value = q.value(0);
            if (value.isNull())
                break; // past the last value
            ++seen;
            last = value;
            if (q.value(1).toBool()) {
                std::vector<QVariant> first;
                for (int k = 0; k < rows.order.size(); ++k)
                    first.push_back(q.value(2 + k));
                groups.found(value, std::move(first));
            }
        }
        more = seen == std::max(1, batch);
        started = true;
    }
}

// A group's rows, read in the report's order by its own values.
platform::SteppedQuery groupPart(const GroupedRead &read, const FoundGroup &g)
{
    const platform::SteppedQuery &rows = read.rows;
    const QString &column = read.column;
    const QString exact = column + QStringLiteral(" COLLATE BINARY");
    const QString where = QLatin1Char('(') + rows.where + QLatin1Char(')');
    platform::SteppedQuery part = rows;
    QStringList alternatives;
    if (g.null)
        alternatives << column + QStringLiteral(" IS NULL");
    if (g.values.size() == 1) {
        alternatives << exact + QStringLiteral(" = ?");
    } else if (!g.values.isEmpty()) {
        QStringList marks;
        for (qsizetype v = 0; v < g.values.size(); ++v)
            marks << QStringLiteral("?");
        alternatives << exact + QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    const QString in = alternatives.size() == 1 ? alternatives.front()
                                                : QLatin1Char('(') + alternatives.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    part.where = in + QStringLiteral(" AND ") + where;
    part.values = g.values + rows.values;
    return part;
}

} // namespace

namespace detail {

// The groups of the read, in print order, as queries of their rows. The
// values are looked for `batch` at a statement. Throws DbError.
std::vector<platform::SteppedQuery> groupedParts(const QSqlDatabase &db, const GroupedRead &read, int batch)
{
    GroupsFound groups(db, read);
    findNullGroup(db, read, groups);
    findValueGroups(db, read, batch, groups);
    // The groups in the order of their first rows, each read in the
    // report's order by its own values.
    std::vector<platform::SteppedQuery> parts;
    for (const FoundGroup *g : groups.ranked())
        parts.push_back(groupPart(read, *g));
    return parts;
}

} // namespace detail

} // namespace reports
