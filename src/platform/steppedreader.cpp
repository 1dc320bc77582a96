#include "platform/steppedreader.h"

#include "platform/rowreader.h"

#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <utility>

namespace platform {

namespace {

std::atomic<std::chrono::milliseconds::rep> &stepTimeMs()
{
    static std::atomic<std::chrono::milliseconds::rep> ms{SteppedReader::DefaultStepTime.count()};
    return ms;
}

// The condition as one arm of a step takes it, the arm holding the first
// `equal` keys equal to the last row read's and reading past it on the
// next: the range terms the condition puts on those keys ("key >= ?",
// "key < ?", "key BETWEEN ? AND ?", each a term of its own), and the lower
// bounds it puts on the next, are written with a unary plus. They hold for
// every row of the arm anyway (the last row met them, and the arm's rows
// equal it there or lie past it), and so kept from the index, none of them
// is taken by SQLite (by its statistics, say) for the index's range in
// place of the arm's own keys: a step never starts back at a period's
// first day, nor walks its run of equal keys from the run's first row.
QString armCondition(const QString &where, const QStringList &order, int equal)
{
    QString out = where;
    if (out.isEmpty())
        return out;
    for (int k = 0; k <= equal && k < order.size(); ++k) {
        const QString ops = k < equal ? QStringLiteral("(?:\\s*(?:>=|<=|>|<)\\s*\\?|\\s+BETWEEN\\b)")
                                      : QStringLiteral("(?:\\s*>=?\\s*\\?)");
        const QRegularExpression term(QStringLiteral("(^|[\\s(])(") + QRegularExpression::escape(order.at(k)) +
                                          QStringLiteral(")(") + ops + QLatin1Char(')'),
                                      QRegularExpression::CaseInsensitiveOption);
        out.replace(term, QStringLiteral("\\1+\\2\\3"));
    }
    return out;
}

} // namespace

void SteppedReader::setStepTime(std::chrono::milliseconds time)
{
    stepTimeMs().store(std::max<std::chrono::milliseconds::rep>(0, time.count()));
}

std::chrono::milliseconds SteppedReader::stepTime()
{
    return std::chrono::milliseconds(stepTimeMs().load());
}

SteppedReader::SteppedReader(const QSqlDatabase &db, SteppedQuery query, int stepRows, std::source_location where)
    : m_db(db), m_query(std::move(query)), m_stepRows(std::max(1, stepRows)), m_where(where), m_from(m_query.start)
{
    step();
}

SteppedReader::SteppedReader(const QSqlDatabase &db, SteppedQuery query, QVariantList from, int stepRows,
                             std::source_location where)
    : m_db(db), m_query(std::move(query)), m_stepRows(std::max(1, stepRows)), m_where(where), m_from(std::move(from))
{
    if (m_from.isEmpty())
        m_from = m_query.start;
    step();
}

QVariantList SteppedReader::key() const
{
    QVariantList out;
    const QVariant *row = current();
    if (!row)
        return out;
    const std::size_t keys = std::size_t(m_query.order.size());
    for (std::size_t k = m_width - keys; k < m_width; ++k)
        out << row[k];
    return out;
}

const QVariant &SteppedReader::lastKey() const
{
    static const QVariant none;
    const QVariant *row = current();
    if (!row || m_query.order.isEmpty())
        return none;
    return row[m_width - 1];
}

bool SteppedReader::next()
{
    if (m_at < m_count) {
        ++m_at;
        return true;
    }
    if (!m_more)
        return false;
    step();
    if (m_count == 0)
        return false;
    m_at = 1;
    return true;
}

QVariant SteppedReader::value(int column) const
{
    const QVariant *row = current();
    if (!row || column < 0 || std::size_t(column) >= m_width)
        return QVariant();
    return row[column];
}

void SteppedReader::step()
{
    const QStringList &order = m_query.order;
    const int keys = int(order.size());
    QVariantList values;
    // After the last row read, or from the given first row on.
    std::vector<QVariant> last;
    bool inclusive = false;
    if (!m_last.empty()) {
        last = m_last;
    } else if (m_from.size() == keys) {
        last.assign(m_from.begin(), m_from.end());
        inclusive = true;
    }
    // Equal on the first i keys and past it on the next, for some i (or,
    // from a given row, equal on all): one alternative per i, each with its
    // values. A null sorts first, so past a null is any value and equal to
    // it is null. None when every row is past the last one.
    QStringList alternatives;
    std::vector<QVariantList> alternativeValues;
    if (!last.empty()) {
        const auto key = [&](int k) -> const QVariant & { return last.at(std::size_t(k)); };
        bool any = false; // an alternative that every row meets
        for (int i = 0; i < keys && !any; ++i) {
            QStringList terms;
            QVariantList termValues;
            for (int k = 0; k <= i; ++k) {
                const bool past = k == i;
                const bool orEqual = past && inclusive && i == keys - 1;
                if (key(k).isNull()) {
                    if (!orEqual)
                        terms << order.at(k) + (past ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL"));
                } else {
                    terms << order.at(k) + (!past ? QStringLiteral(" = ?")
                                                  : orEqual ? QStringLiteral(" >= ?") : QStringLiteral(" > ?"));
                    termValues << key(k);
                }
            }
            if (terms.isEmpty())
                any = true;
            alternatives << terms.join(QStringLiteral(" AND "));
            alternativeValues.push_back(termValues);
        }
        if (any) {
            alternatives.clear();
            alternativeValues.clear();
        }
    }
    const int limit = m_steps == 0 ? std::min(m_stepRows, FirstStep) : m_stepRows;
    QString sql;
    if (!alternatives.isEmpty()) {
        // One arm per alternative, the keys named so the union is ordered
        // by them; each arm a seek of its own (equal on the keys before its
        // own, past the last row on it), reading no more than the rows it
        // adds, so a step reads its rows and none before them.
        QStringList named;
        QStringList names;
        for (int k = 0; k < keys; ++k) {
            names << QStringLiteral("stepkey%1").arg(k);
            named << order.at(k) + QStringLiteral(" AS ") + names.back();
        }
        QStringList arms;
        for (std::size_t a = 0; a < std::size_t(alternatives.size()); ++a) {
            QString arm = QStringLiteral("SELECT ") + m_query.columns + QStringLiteral(", ") +
                          named.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + m_query.from +
                          QStringLiteral(" WHERE ") + alternatives.at(qsizetype(a));
            values += alternativeValues[a];
            if (!m_query.where.isEmpty()) {
                // The same for every step: rewritten once, not per step.
                if (m_armConditions.size() <= a)
                    m_armConditions.push_back(armCondition(m_query.where, order, int(a)));
                arm += QStringLiteral(" AND (") + m_armConditions[a] + QLatin1Char(')');
                values += m_query.values;
            }
            arms << arm;
        }
        sql = arms.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY ") +
              names.join(QStringLiteral(", ")) + QStringLiteral(" LIMIT ?");
    } else {
        sql = QStringLiteral("SELECT ") + m_query.columns + QStringLiteral(", ") + order.join(QStringLiteral(", ")) +
              QStringLiteral(" FROM ") + m_query.from;
        if (!m_query.where.isEmpty()) {
            sql += QStringLiteral(" WHERE (") + m_query.where + QLatin1Char(')');
            values += m_query.values;
        }
        sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", ")) + QStringLiteral(" LIMIT ?");
    }
    values << limit;

    // The step's rows one after another in one block, a row's keys after
    // its columns: no block of its own per row.
    std::vector<QVariant> cells;
    std::size_t count = 0;
    std::size_t width = 0;
    bool cut = false; // ended by its time, not its rows
    {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point ends = Clock::now() + stepTime();
        RowReader reader(m_db, sql, values, m_where);
        const int columns = reader.columnCount();
        width = std::size_t(columns);
        if (m_names.empty()) {
            for (int c = 0; c < columns - keys; ++c) {
                m_names.push_back(reader.columnName(c));
                m_read.push_back(m_query.only.isEmpty() || m_query.only.contains(m_names.back(), Qt::CaseInsensitive));
            }
            m_read.resize(std::size_t(columns), true);
        }
        cells.reserve(std::size_t(limit) * width);
        while (reader.next()) {
            for (int c = 0; c < columns; ++c)
                cells.push_back(m_read[std::size_t(c)] ? reader.value(c) : QVariant());
            ++count;
            if (int(count) < limit && Clock::now() >= ends) {
                cut = true;
                break;
            }
        }
    } // the statement ends here: no lock is held until the next step
    ++m_steps;
    m_more = cut || int(count) == limit;
    if (count > 0)
        m_last.assign(cells.end() - keys, cells.end());
    m_cells = std::move(cells);
    m_count = count;
    m_width = width;
    m_at = 0;
}

} // namespace platform
