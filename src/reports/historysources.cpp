#include "reports/historyparts.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/money.h"
#include "platform/rowreader.h"
#include "records/reportframe.h"
#include "reports/historyscratch.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <vector>

namespace reports {

using namespace detail;

namespace {

std::shared_ptr<const platform::ReportSource> historySource(const QSqlDatabase &db, platform::SteppedQuery query,
                                                            const QStringList &by, const QStringList &only = {});

using platform::Money;

// Columns of the history tables that hold amounts.
const QSet<QString> &moneyColumns()
{
    static const QSet<QString> set = {QStringLiteral("jumlah"), QStringLiteral("tax"),   QStringLiteral("service"),
                                      QStringLiteral("total"),  QStringLiteral("total1"), QStringLiteral("saldo"),
                                      QStringLiteral("harian"), QStringLiteral("totaltagihan")};
    return set;
}

} // namespace

namespace detail {

// Columns of the history tables that hold dates.
const QSet<QString> &dateColumns()
{
    static const QSet<QString> set = {QStringLiteral("tanggal"), QStringLiteral("tanggal_ci"),
                                      QStringLiteral("tanggal_co"), QStringLiteral("tanggal_rs"),
                                      QStringLiteral("tgllahir")};
    return set;
}

// Orders as SQL orders one key: null first, numbers before texts, texts by
// their characters (ASCII letters without regard to case when `noCase`).
int compareAsSql(const QVariant &a, const QVariant &b, bool noCase)
{
    if (a.isNull() || b.isNull())
        return int(!a.isNull()) - int(!b.isNull());
    const auto numeric = [](const QVariant &v) {
        const int t = v.typeId();
        return t == QMetaType::LongLong || t == QMetaType::Int || t == QMetaType::Double;
    };
    if (numeric(a) != numeric(b))
        return numeric(a) ? -1 : 1;
    if (numeric(a)) {
        if (a.typeId() == QMetaType::Double || b.typeId() == QMetaType::Double) {
            const double x = a.toDouble(), y = b.toDouble();
            return x < y ? -1 : (y < x ? 1 : 0);
        }
        const qint64 x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    const QString x = a.toString(), y = b.toString();
    const qsizetype n = std::min(x.size(), y.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t c = x.at(i).unicode(), d = y.at(i).unicode();
        if (noCase) {
            if (c >= u'A' && c <= u'Z')
                c = char16_t(c + 32);
            if (d >= u'A' && d <= u'Z')
                d = char16_t(d + 32);
        }
        if (c != d)
            return c < d ? -1 : 1;
    }
    return x.size() < y.size() ? -1 : (y.size() < x.size() ? 1 : 0);
}

} // namespace detail

namespace {

// Puts `items` in the order of their keys (compared as SQL compares them,
// the first `noCase` keys without regard to case), rows of equal keys
// staying in the order read.
template <class Item>
void putInOrder(std::vector<Item> &items, std::vector<std::vector<QVariant>> &keys, int noCase = 0)
{
    std::vector<std::size_t> order(items.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
        const std::vector<QVariant> &a = keys[x], &b = keys[y];
        for (std::size_t k = 0; k < a.size(); ++k) {
            if (const int c = compareAsSql(a[k], b[k], int(k) < noCase))
                return c < 0;
        }
        return false;
    });
    std::vector<Item> sorted;
    sorted.reserve(items.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
    keys.clear();
}

} // namespace

namespace detail {

// Runs one statement with `values` bound in order.
int execWith(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    platform::Sql q(db, sql);
    for (const QVariant &v : values)
        q.bind(v);
    q.exec();
    return q.rowsAffected();
}

} // namespace detail

namespace {

// Makes report rows of a history query's rows: dates in the short date
// form, amounts as exact Money, only the columns kept. The columns are
// looked up once, on the first row, not on every row; a name that comes
// again (without regard to case) takes the place of the first, whose value
// it replaces. The print order's keys, read after the columns, are left out.
class HistoryShape {
public:
    HistoryShape(const QStringList &by, const QStringList &only, int orderKeys)
        : m_by(by), m_only(only), m_orderKeys(orderKeys)
    {
    }

    platform::ReportRow operator()(platform::SteppedReader &q)
    {
        if (!m_shared)
            resolve(q);
        std::vector<QVariant> cells(m_names.size());
        for (int c = 0; c < int(m_slotOf.size()); ++c) {
            if (m_slotOf[std::size_t(c)] < 0)
                continue;
            QVariant value = q.take(c);
            const Kind kind = m_kinds[std::size_t(c)]; // most columns are kept as read: asked first
            if (kind == Kind::Date && !value.isNull()) {
                // A date stays a value: the band formats it when placed.
                // Rows in date order come many to a day: a date's text is
                // read once for the rows of its column that follow.
                LastDate &last = m_lastDates[std::size_t(c)];
                const QString *text = value.metaType() == QMetaType::fromType<QString>()
                                          ? static_cast<const QString *>(value.constData())
                                          : nullptr;
                if (!text || text->isNull() || !last.known || *text != last.text) {
                    const QDate date = platform::dateFromSql(value);
                    last.known = text && !text->isNull();
                    last.text = last.known ? *text : QString();
                    if (date.isValid())
                        value = date;
                    last.date = value;
                } else {
                    value = last.date;
                }
            } else if (kind == Kind::Amount && !value.isNull()) {
                value = QVariant::fromValue(Money::fromSql(value));
            }
            cells[std::size_t(m_slotOf[std::size_t(c)])] = std::move(value);
        }
        return platform::ReportRow(m_shared, std::move(cells));
    }

private:
    enum class Kind { AsIs, Date, Amount };
    // A date column's text read last and the value it made.
    struct LastDate {
        bool known = false; // read from a text
        QString text;
        QVariant date;
    };

    void resolve(const platform::SteppedReader &q)
    {
        const int columns = q.columnCount() - m_orderKeys;
        for (int c = 0; c < columns; ++c) {
            const QString name = q.columnName(c);
            const QString key = name.toLower();
            if (!m_only.isEmpty() && !m_only.contains(name, Qt::CaseInsensitive)
                && !m_by.contains(name, Qt::CaseInsensitive)) {
                m_slotOf.push_back(-1);
                m_kinds.push_back(Kind::AsIs);
                continue;
            }
            const auto same = std::find_if(m_names.begin(), m_names.end(), [&](const QString &n) {
                return n.compare(name, Qt::CaseInsensitive) == 0;
            });
            m_slotOf.push_back(same == m_names.end() ? int(m_names.size()) : int(same - m_names.begin()));
            if (same == m_names.end())
                m_names.push_back(name);
            m_kinds.push_back(dateColumns().contains(key)    ? Kind::Date
                              : moneyColumns().contains(key) ? Kind::Amount
                                                             : Kind::AsIs);
        }
        m_shared = platform::ReportRow::columns(m_names);
        m_lastDates.resize(m_kinds.size());
    }

    const QStringList m_by, m_only;
    const int m_orderKeys;
    std::vector<QString> m_names;
    std::vector<int> m_slotOf; // -1: a column not kept
    std::vector<Kind> m_kinds;
    std::vector<LastDate> m_lastDates; // per column
    platform::ReportRow::Columns m_shared;
};

// The names SQL gives the expressions of an order: the part after a table's name.
QStringList columnNamesOf(const QStringList &expressions)
{
    QStringList out;
    for (const QString &e : expressions)
        out << e.section(QLatin1Char('.'), -1);
    return out;
}

// Whether the rows read in the query's order come grouped already: the
// grouping columns lead the order, so every group's rows follow each other
// and the groups come in the order of their first rows.
bool readGrouped(const platform::SteppedQuery &query, const QStringList &by, const QStringList &printOrder)
{
    const QStringList order = columnNamesOf(query.order);
    if (!printOrder.isEmpty() || by.size() >= order.size())
        return false;
    for (int i = 0; i < by.size(); ++i)
        if (by.at(i).compare(order.at(i), Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

} // namespace

platform::ReportRows historyRows(const QSqlDatabase &db, platform::SteppedQuery query, const QStringList &by,
                                 const QStringList &only, const QStringList &printOrder)
{
    // The print order's keys are read after the columns, and left out of
    // the rows.
    const int orderKeys = int(printOrder.size());
    if (orderKeys > 0)
        query.columns += QStringLiteral(", ") + printOrder.join(QStringLiteral(", "));
    if (!only.isEmpty())
        query.only = only + by + columnNamesOf(printOrder);
    HistoryShape shape(by, only, orderKeys);
    platform::SteppedReader q(db, std::move(query));
    const int columns = q.columnCount() - orderKeys;
    platform::ReportRows rows;
    std::vector<std::vector<QVariant>> keys;
    while (q.next()) {
        rows.push_back(shape(q));
        if (orderKeys > 0) {
            std::vector<QVariant> key;
            key.reserve(std::size_t(orderKeys));
            for (int k = 0; k < orderKeys; ++k)
                key.push_back(q.value(columns + k));
            keys.push_back(std::move(key));
        }
    }
    if (orderKeys > 0)
        putInOrder(rows, keys);
    return records::groupRows(std::move(rows), by);
}

namespace {

// A source of the query's rows shaped as history rows; `keep` lives as long
// as the source (a scratch file the query reads).
std::shared_ptr<const platform::ReportSource> shapedSource(const QSqlDatabase &db, platform::SteppedQuery query,
                                                           const QStringList &by, const QStringList &only,
                                                           std::shared_ptr<const void> keep = {})
{
    if (!only.isEmpty())
        query.only = only + by;
    auto shape = std::make_shared<HistoryShape>(by, only, 0);
    return std::make_shared<const platform::ReportSource>(
        db, std::move(query), platform::SteppedReader::DefaultStep,
        [shape, keep](platform::SteppedReader &q, int) { return (*shape)(q); });
}

} // namespace

namespace detail {

// The same for a source in parts, read one after the other, whose first
// part may still grow (ReportSource::setGrowth), `stepRows` rows a step.
// The parts read the work tables of `scratch`, which lives as long as the
// source, and every reading runs through it: a failure of that file is
// said as its own.
std::shared_ptr<const platform::ReportSource> shapedParts(const QSqlDatabase &db, std::vector<platform::SteppedQuery> parts,
                                                          const QStringList &by, const QStringList &only,
                                                          std::shared_ptr<const ScratchFile> scratch,
                                                          std::function<bool()> grow,
                                                          int stepRows)
{
    for (platform::SteppedQuery &part : parts)
        if (!only.isEmpty())
            part.only = only + by;
    auto shape = std::make_shared<HistoryShape>(by, only, 0);
    auto source = std::make_shared<platform::ReportSource>(
        db, std::move(parts), stepRows,
        [shape, scratch](platform::SteppedReader &q, int) { return (*shape)(q); });
    if (grow)
        source->setGrowth(std::move(grow));
    if (scratch)
        source->setRunner([scratch](const std::function<void()> &work) { scratch->run(work); });
    return source;
}

} // namespace detail

namespace {

// The same rows as a report's source, for a query whose order keeps each
// group's rows together (the grouping columns lead it): read in short steps
// when the report is laid out, and again page by page as it is shown.
std::shared_ptr<const platform::ReportSource> historySource(const QSqlDatabase &db, platform::SteppedQuery query,
                                                            const QStringList &by, const QStringList &only)
{
    return shapedSource(db, std::move(query), by, only);
}

} // namespace

std::shared_ptr<const platform::ReportSource> groupedSource(const QSqlDatabase &db, const GroupedRead &read,
                                                            const QStringList &only, int stepRows, int batch)
{
    std::vector<platform::SteppedQuery> parts = groupedParts(db, read, batch);
    const QStringList by = {read.column};
    for (platform::SteppedQuery &part : parts) {
        part.from = read.table;
        part.keyedByRowId = true; // one table, its row id last in every order
        if (!only.isEmpty())
            part.only = only + by;
    }
    auto shape = std::make_shared<HistoryShape>(by, only, 0);
    return std::make_shared<const platform::ReportSource>(
        db, std::move(parts), stepRows, [shape](platform::SteppedReader &q, int) { return (*shape)(q); });
}

namespace detail {

// Gives the report its rows: from historySource() when the query's order
// already groups them as printed, else historyRows() (the rows regrouped or
// put in the print order in memory). Throws DbError.
void setHistoryRows(const QSqlDatabase &db, platform::Report &report, platform::SteppedQuery query,
                    const QStringList &by, const QStringList &printOrder)
{
    if (readGrouped(query, by, printOrder))
        report.setSource(historySource(db, std::move(query), by, report.layout().boundFields()));
    else
        report.setRows(historyRows(db, std::move(query), by, report.layout().boundFields(), printOrder));
}

} // namespace detail

} // namespace reports
