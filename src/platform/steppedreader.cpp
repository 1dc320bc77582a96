#include "platform/steppedreader.h"

#include "platform/database.h"
#include "platform/rowreader.h"

#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <map>
#include <tuple>
#include <mutex>
#include <set>
#include <utility>

namespace platform {

namespace {

// The readers alive now, whatever their thread.
struct LiveReaders {
    std::mutex lock;
    std::set<SteppedReader *> readers;
};

LiveReaders &liveReaders()
{
    static LiveReaders live;
    return live;
}

std::atomic<qint64> prepared{0}, runAgain{0};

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
QString rewriteArmCondition(const QString &where, const QStringList &order, int equal)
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

// The same, rewritten once per thread for a condition, an order and an arm:
// a grouped report reads a part per group with one condition, and each
// part's reader would otherwise build the rewrite's patterns again.
QString armCondition(const QString &where, const QStringList &order, int equal)
{
    thread_local std::map<std::tuple<QString, QStringList, int>, QString> made;
    auto key = std::make_tuple(where, order, equal);
    if (const auto found = made.find(key); found != made.end())
        return found->second;
    if (made.size() >= 64) // a few reports' worth
        made.clear();
    return made.emplace(std::move(key), rewriteArmCondition(where, order, equal)).first->second;
}

// Where a step starts: after the last row read, or from the given first
// row on (that row included); nowhere in particular (the first row on)
// when neither is known.
struct ResumePoint {
    std::vector<QVariant> last;
    bool inclusive = false;
};

ResumePoint resumePoint(const std::vector<QVariant> &lastRead, const QVariantList &from, int keys)
{
    ResumePoint out;
    if (!lastRead.empty()) {
        out.last = lastRead;
    } else if (from.size() == keys) {
        out.last.assign(from.begin(), from.end());
        out.inclusive = true;
    }
    return out;
}

// One seek of a step: its condition on the order keys and the values it binds.
struct Seek {
    QString condition;
    QVariantList values;
};

// Equal on the first i keys and past it on the next, for some i (or, from
// a given row, equal on all): one seek per i, each with its values. A null
// sorts first, so past a null is any value and equal to it is null. None
// when every row is past the resume point (or there is none).
std::vector<Seek> seeksPast(const QStringList &order, const ResumePoint &from)
{
    std::vector<Seek> seeks;
    if (from.last.empty())
        return seeks;
    const int keys = int(order.size());
    const auto key = [&](int k) -> const QVariant & { return from.last.at(std::size_t(k)); };
    bool any = false; // a seek that every row meets
    for (int i = 0; i < keys && !any; ++i) {
        QStringList terms;
        QVariantList termValues;
        for (int k = 0; k <= i; ++k) {
            const bool past = k == i;
            const bool orEqual = past && from.inclusive && i == keys - 1;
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
        seeks.push_back({terms.join(QStringLiteral(" AND ")), termValues});
    }
    if (any)
        seeks.clear();
    return seeks;
}

// A statement of a step and its values, in the order they bind.
struct Statement {
    QString sql;
    QVariantList values;
};

// The statement of a seek (equal on the keys before one, past the last row
// on it), with the query's condition as that seek takes it, the keys named
// as `names` so a union of seeks is ordered by them.
QString seekStatement(const SteppedQuery &query, const Seek &seek, const QString &condition, const QStringList &named,
                      QVariantList &values)
{
    QString arm = QStringLiteral("SELECT ") + query.columns + QStringLiteral(", ") + named.join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM ") + query.from + QStringLiteral(" WHERE ") + seek.condition;
    values += seek.values;
    if (!query.where.isEmpty()) {
        arm += QStringLiteral(" AND (") + condition + QLatin1Char(')');
        values += query.values;
    }
    return arm;
}

// The statement of seek `a` alone, in key order. Ends with its LIMIT, its
// value for the caller to bind. `armConditions` keeps each arm's condition
// once made, for the reading's later steps.
Statement seekArm(const SteppedQuery &query, const std::vector<Seek> &seeks, std::size_t a,
                  std::vector<QString> &armConditions)
{
    Statement out;
    QStringList named;
    QStringList names;
    for (qsizetype k = 0; k < query.order.size(); ++k) {
        names << QStringLiteral("stepkey%1").arg(k);
        named << query.order.at(k) + QStringLiteral(" AS ") + names.back();
    }
    // The same for every step: rewritten once, not per step.
    while (!query.where.isEmpty() && armConditions.size() < seeks.size())
        armConditions.push_back(armCondition(query.where, query.order, int(armConditions.size())));
    out.sql = seekStatement(query, seeks[a], query.where.isEmpty() ? QString() : armConditions[a], named, out.values) +
              QStringLiteral(" ORDER BY ") + names.join(QStringLiteral(", ")) + QStringLiteral(" LIMIT ?");
    return out;
}

// From the first row on: one statement in key order. Ends with the step's
// LIMIT, its value for the caller to bind.
Statement wholeStatement(const SteppedQuery &query)
{
    Statement out;
    const QString order = query.order.join(QStringLiteral(", "));
    out.sql = QStringLiteral("SELECT ") + query.columns + QStringLiteral(", ") + order + QStringLiteral(" FROM ") +
              query.from;
    if (!query.where.isEmpty()) {
        out.sql += QStringLiteral(" WHERE (") + query.where + QLatin1Char(')');
        out.values += query.values;
    }
    out.sql += QStringLiteral(" ORDER BY ") + order + QStringLiteral(" LIMIT ?");
    return out;
}

// The items of a select list, split at its top-level commas.
QStringList selectItems(const QString &columns)
{
    QStringList out;
    int depth = 0;
    QChar quote;
    qsizetype start = 0;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QChar c = columns.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            quote = c == QLatin1Char('[') ? QLatin1Char(']') : c;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (c == QLatin1Char(',') && depth == 0) {
            out << columns.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    out << columns.mid(start).trimmed();
    return out;
}

// The select list with each `*` (over one table) and `table.*` naming the
// columns of `only` alone, in the table's order: SQLite then leaves the
// other columns of a row unread, where it would copy each of them into the
// step's row only for the reader to pass them over (a history line has 20
// columns, a stay 35; a report prints a few). An item that names no such
// column, or a name that is no table of the file, stays as it is.
QString narrowedColumns(const QSqlDatabase &db, const SteppedQuery &query)
{
    static const QRegularExpression word(QStringLiteral("^\\w+$"));
    static const QRegularExpression tableAll(QStringLiteral("^(\\w+)\\.\\*$"));
    QStringList items = selectItems(query.columns);
    bool narrowed = false;
    for (QString &item : items) {
        QString table;
        if (item == QLatin1String("*") && word.match(query.from.trimmed()).hasMatch())
            table = query.from.trimmed();
        else if (const QRegularExpressionMatch m = tableAll.match(item); m.hasMatch())
            table = m.captured(1);
        if (table.isEmpty())
            continue;
        QStringList columns;
        try {
            columns = tableColumns(db, table);
        } catch (const DbError &) {
            continue; // an alias, no table of the file
        }
        QStringList kept;
        for (const QString &name : columns)
            if (query.only.contains(name, Qt::CaseInsensitive))
                kept << table + QLatin1Char('.') + sqlName(name);
        if (kept.isEmpty())
            continue;
        item = kept.join(QStringLiteral(", "));
        narrowed = true;
    }
    return narrowed ? items.join(QStringLiteral(", ")) : query.columns;
}

} // namespace

void SteppedReader::setStepTime(std::chrono::milliseconds time)
{
    stepTimeMs().store(std::max<std::chrono::milliseconds::rep>(0, time.count()));
}

qint64 SteppedReader::statementsPrepared()
{
    return prepared.load();
}

qint64 SteppedReader::statementsRunAgain()
{
    return runAgain.load();
}

std::chrono::milliseconds SteppedReader::stepTime()
{
    return std::chrono::milliseconds(stepTimeMs().load());
}

SteppedReader::SteppedReader(const QSqlDatabase &db, SteppedQuery query, int stepRows, std::source_location where)
    : m_db(db), m_query(std::move(query)), m_stepRows(std::max(1, stepRows)), m_where(where), m_from(m_query.start)
{
    narrowColumns();
    step();
}

SteppedReader::SteppedReader(const QSqlDatabase &db, SteppedQuery query, QVariantList from, int stepRows,
                             std::source_location where)
    : m_db(db), m_query(std::move(query)), m_stepRows(std::max(1, stepRows)), m_where(where), m_from(std::move(from))
{
    if (m_from.isEmpty())
        m_from = m_query.start;
    narrowColumns();
    step();
}

SteppedReader::SteppedReader(const QSqlDatabase &db, SteppedQuery query, QVariantList from, int stepRows,
                             std::source_location where, Statements kept)
    : m_db(db), m_query(std::move(query)), m_stepRows(std::max(1, stepRows)), m_where(where), m_from(std::move(from)),
      m_statements(std::move(kept))
{
    if (m_from.isEmpty())
        m_from = m_query.start;
    narrowColumns();
    step();
}

SteppedReader::~SteppedReader() = default;

void SteppedReader::narrowColumns()
{
    if (!m_query.only.isEmpty() && sqliteHandle(m_db))
        m_query.columns = narrowedColumns(m_db, m_query);
}

SteppedReader::Registration::Registration(SteppedReader *r) : reader(r)
{
    const std::lock_guard guard(liveReaders().lock);
    liveReaders().readers.insert(reader);
}

SteppedReader::Registration::~Registration()
{
    const std::lock_guard guard(liveReaders().lock);
    liveReaders().readers.erase(reader);
}

void SteppedReader::releaseStatements(const QSqlDatabase &db)
{
    sqlite3 *handle = sqliteHandle(db);
    if (!handle)
        return;
    const std::lock_guard guard(liveReaders().lock);
    for (SteppedReader *reader : liveReaders().readers)
        if (sqliteHandle(reader->m_db) == handle)
            reader->m_statements.clear();
}

SteppedReader::Statements SteppedReader::takeStatements()
{
    Statements out;
    out.swap(m_statements);
    return out;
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

QVariant SteppedReader::take(int column)
{
    if (!current() || column < 0 || std::size_t(column) >= m_width)
        return QVariant();
    // Moved out, the cell is left empty (an invalid value) with no value
    // made or destroyed for it.
    return std::move(m_cells[(m_at - 1) * m_width + std::size_t(column)]);
}

void SteppedReader::step()
{
    const ResumePoint from = resumePoint(m_last, m_from, int(m_query.order.size()));
    const std::vector<Seek> seeks = seeksPast(m_query.order, from);
    const int limit = m_steps == 0 ? std::min(m_stepRows, FirstStep) : m_stepRows;
    const Clock::time_point ends = Clock::now() + stepTime();
    StepRows rows;
    bool cut = false; // ended by its time, not its rows
    if (seeks.empty()) {
        Statement statement = wholeStatement(m_query);
        statement.values << limit;
        readRows(statement.sql, statement.values, limit, ends, rows, cut);
    } else {
        // The seeks' rows do not overlap, and every row of a seek holding
        // more keys equal comes before every row of one holding fewer: the
        // seeks run one after another, the one holding most keys equal
        // first, each for the rows still wanted. Each row comes straight
        // from its index to the step, never copied through a merge.
        for (std::size_t a = seeks.size(); a-- > 0 && int(rows.count) < limit && !cut;) {
            Statement statement = seekArm(m_query, seeks, a, m_armConditions);
            statement.values << limit - int(rows.count);
            readRows(statement.sql, statement.values, limit, ends, rows, cut);
        }
    }
    keepStep(std::move(rows), cut, limit);
}

void SteppedReader::readRows(const QString &sql, const QVariantList &values, int limit, Clock::time_point ends,
                             StepRows &rows, bool &cut)
{
    RowReader &reader = statementFor(sql, values);
    try {
        const int columns = reader.columnCount();
        rows.width = std::size_t(columns);
        if (m_names.empty())
            learnColumns(reader);
        if (m_texts.size() < rows.width)
            m_texts.resize(rows.width);
        rows.cells.reserve(std::size_t(limit) * rows.width);
        while (reader.next()) {
            for (int c = 0; c < columns; ++c)
                rows.cells.push_back(m_read[std::size_t(c)] ? reader.value(c, m_texts[std::size_t(c)]) : QVariant());
            ++rows.count;
            if (int(rows.count) < limit && Clock::now() >= ends) {
                cut = true;
                break;
            }
        }
    } catch (...) {
        forget(reader);
        throw;
    }
    reader.finish(); // the step's statement lets the file go: no lock is held until the next step
}

RowReader &SteppedReader::statementFor(const QString &sql, const QVariantList &values)
{
    for (auto &[text, kept] : m_statements) {
        if (text == sql && kept->reusable()) {
            try {
                kept->rerun(values);
            } catch (...) {
                forget(*kept);
                throw;
            }
            ++runAgain;
            return *kept;
        }
    }
    auto reader = std::make_unique<RowReader>(m_db, sql, values, m_where);
    ++prepared;
    // A statement of another driver runs once (it is prepared anew on every
    // step); and a few statements are kept at most.
    std::erase_if(m_statements, [](const auto &kept) { return !kept.second->reusable(); });
    if (m_statements.size() >= MostStatements)
        m_statements.erase(m_statements.begin());
    m_statements.emplace_back(sql, std::move(reader));
    return *m_statements.back().second;
}

void SteppedReader::forget(const RowReader &reader)
{
    std::erase_if(m_statements, [&reader](const auto &kept) { return kept.second.get() == &reader; });
}

void SteppedReader::learnColumns(const RowReader &reader)
{
    const int columns = reader.columnCount();
    const int keys = int(m_query.order.size());
    for (int c = 0; c < columns - keys; ++c) {
        m_names.push_back(reader.columnName(c));
        m_read.push_back(m_query.only.isEmpty() || m_query.only.contains(m_names.back(), Qt::CaseInsensitive));
    }
    m_read.resize(std::size_t(columns), true);
}

void SteppedReader::keepStep(StepRows rows, bool cut, int limit)
{
    const auto keys = qsizetype(m_query.order.size());
    ++m_steps;
    m_more = cut || int(rows.count) == limit;
    if (rows.count > 0)
        m_last.assign(rows.cells.end() - keys, rows.cells.end());
    m_cells = std::move(rows.cells);
    m_count = rows.count;
    m_width = rows.width;
    m_at = 0;
}

} // namespace platform
