#include "reports/historyreports.h"

#include "core/connection.h"
#include "core/reportwork.h"
#include "platform/database.h"
#include "platform/dates.h"
#include "platform/failure.h"
#include "platform/messages.h"
#include "platform/money.h"
#include "platform/progressbar.h"
#include "platform/rowreader.h"
#include "platform/reportoutput.h"
#include "platform/reportspool.h"
#include "platform/steppedreader.h"
#include "platform/texts.h"
#include "records/reportframe.h"
#include "reports/historylayouts.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QTemporaryFile>

#include <algorithm>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

namespace reports {

namespace {

std::shared_ptr<const platform::ReportSource> historySource(const QSqlDatabase &db, platform::SteppedQuery query,
                                                            const QStringList &by, const QStringList &only = {});
std::vector<platform::SteppedQuery> groupedParts(const QSqlDatabase &db, const GroupedRead &read, int batch = 256);

using platform::Money;
using records::OnFailure;

// Columns of the history tables that hold dates and amounts.
const QSet<QString> &dateColumns()
{
    static const QSet<QString> set = {QStringLiteral("tanggal"), QStringLiteral("tanggal_ci"),
                                      QStringLiteral("tanggal_co"), QStringLiteral("tanggal_rs"),
                                      QStringLiteral("tgllahir")};
    return set;
}

const QSet<QString> &moneyColumns()
{
    static const QSet<QString> set = {QStringLiteral("jumlah"), QStringLiteral("tax"),   QStringLiteral("service"),
                                      QStringLiteral("total"),  QStringLiteral("total1"), QStringLiteral("saldo"),
                                      QStringLiteral("harian"), QStringLiteral("totaltagihan")};
    return set;
}

struct Definition {
    platform::ReportLayout (*layout)();
    platform::SteppedQuery read; // the period's two dates bound last
    QStringList by;
    QStringList printOrder; // when the rows print in another order than read
    // Grouped by one column through this index (GroupedRead), when not empty.
    QString index;
    QString narrow; // GroupedRead::narrow
    // The group column is the one the period selects by: only its values in
    // the period are looked at.
    bool groupInPeriod = false;
};

// The rows whose `column` lies in the period, its two dates bound in
// order. Two terms, not a BETWEEN: SQLite takes a BETWEEN's bounds for an
// index's range over a step's own lower bound, so every step of a reading
// ordered by the column would start again at the period's first row.
QString inPeriod(const QString &column)
{
    return column + QStringLiteral(" >= ? AND ") + column + QStringLiteral(" <= ?");
}

Definition reservationHistory(platform::ReportLayout (*layout)(), const char *column, const char *index = nullptr)
{
    return {layout,
            {QStringLiteral("*"), QStringLiteral("reservasihis"), inPeriod(QStringLiteral("tanggal_CI")), {},
             {QStringLiteral("tanggal_CI"), QStringLiteral("ID")}, {}},
            {QString::fromLatin1(column)},
            {},
            index ? QString::fromLatin1(index) : QString(),
            {},
            false};
}

// The columns of a checked-out stay and of its bill lines.
#define STAY_LINE_COLUMNS                                                                                                \
    "tamuhis.nokamar, tamuhis.notagihan, tamuhis.nama, tamuhis.grup, tamuhis.tanggal_CI, "                             \
    "tamuhis.Tanggal_CO AS tanggal_CO, tamuhis.waktuCO, tamuhis.lama, tagihanhis.tanggal, tagihanhis.nobill, "         \
    "tagihanhis.dept, tagihanhis.keterangan, tagihanhis.TOTAL AS total, tagihanhis.saldo, tagihanhis.jam, "            \
    "tagihanhis.paket"

QStringList stayKey()
{
    return {QStringLiteral("tanggal_CO"), QStringLiteral("waktuCO"),    QStringLiteral("nokamar"),
            QStringLiteral("notagihan"),  QStringLiteral("nama"),       QStringLiteral("tanggal_CI"),
            QStringLiteral("lama")};
}

// The bill lines of the stays checked out in the period, read by
// stayLinesSource(): its layout alone.
Definition stayLines()
{
    return {layouts::HisTagKamar, {}, stayKey(), {}, {}, {}, false};
}

// Lines of tagihanhis in the order of their dates and bill numbers.
platform::SteppedQuery linesByDate(const QString &columns, const QString &where)
{
    return {columns, QStringLiteral("tagihanhis"), where + QStringLiteral(" AND ") + inPeriod(QStringLiteral("tanggal")), {},
            {QStringLiteral("tanggal"), QStringLiteral("nobill"), QStringLiteral("ID")}, {}};
}

const QString NoPackage = QStringLiteral(" AND (paket <> 'PACK' OR paket IS NULL)");

// The bill and cash lines per account: kas, then the account compared
// exactly, then the lines' order, with the columns the reports filter on.
const QString DeptIndex = QStringLiteral("tagihanhis_dept_report");

Definition definition(DateRangeReport which)
{
    const QString checkedOut = inPeriod(QStringLiteral("Tanggal_CO"));
    const QStringList byCheckOut = {QStringLiteral("Tanggal_CO"), QStringLiteral("id")};
    switch (which) {
    case DateRangeReport::Feedback:
        return {layouts::lapFeed,
                {QStringLiteral("*"), QStringLiteral("tamuhis"), checkedOut + QStringLiteral(" AND LENGTH(feedback) > 2"),
                 {}, byCheckOut, {}},
                {QStringLiteral("tanggal_CO")},
                {},
                {},
                {},
                false};
    case DateRangeReport::BillsPerTravelAgent:
        return {layouts::LapTagihanKamHisPerTA,
                {QStringLiteral("tamuhis.idtravel AS idTravel, tamuhis.namatravel AS namaTravel, tagihanhis.*"),
                 QStringLiteral("tagihanhis INNER JOIN tamuhis ON tagihanhis.notamu = tamuhis.notamu"),
                 QStringLiteral("tagihanhis.kas = 'N' AND (tagihanhis.paket <> 'PACK' OR tagihanhis.paket IS NULL) AND ") +
                     inPeriod(QStringLiteral("tagihanhis.tanggal")),
                 {},
                 {QStringLiteral("tagihanhis.tanggal"), QStringLiteral("tagihanhis.nobill"), QStringLiteral("tagihanhis.ID"),
                  QStringLiteral("tamuhis.id")},
                 {}},
                {QStringLiteral("idTravel"), QStringLiteral("namaTravel")},
                {},
                {},
                {},
                false};
    case DateRangeReport::Bills:
        return {layouts::LapTagihanKamHis, linesByDate(QStringLiteral("*"), QStringLiteral("kas = 'N'") + NoPackage),
                {QStringLiteral("dept")}, {}, DeptIndex, QStringLiteral("kas = 'N'"), false};
    case DateRangeReport::ReservationsByStatus:
        return reservationHistory(layouts::LapReservasiHisSta, "status", "reservasihis_Status_report");
    case DateRangeReport::GuestsByCheckOut:
        // Printed by arrival; read by the check-out index, which the period
        // selects by.
        return {layouts::LapTamuHis,
                {QStringLiteral("*"), QStringLiteral("tamuhis"), checkedOut, {}, byCheckOut, {}},
                {QStringLiteral("tanggal_CO")},
                {QStringLiteral("tanggal_CI"), QStringLiteral("id")},
                QStringLiteral("tamuhis_Tanggal_CO_report"),
                {},
                true};
    case DateRangeReport::ReservationsByArrival:
        return reservationHistory(layouts::LapReservasiHis, "tanggal_CI");
    case DateRangeReport::ReservationsBySegment:
        return reservationHistory(layouts::LapReservasihisSg, "segmen", "reservasihis_segmen_report");
    case DateRangeReport::ReservationsByCity:
        return reservationHistory(layouts::LapReservasiHisKota, "kota", "reservasihis_kota_report");
    case DateRangeReport::ReservationsByNationality:
        return reservationHistory(layouts::LapReservasiHisNat, "warga", "reservasihis_warga_report");
    case DateRangeReport::ReservationsByTravelAgent:
        return reservationHistory(layouts::LapReservasiHisTrav, "namatravel", "reservasihis_namatravel_report");
    case DateRangeReport::RoomBills:
        return stayLines();
    case DateRangeReport::Cash:
        break;
    }
    return {layouts::LaporanKasHis, linesByDate(QStringLiteral("*, -TOTAL AS total1"), QStringLiteral("kas = 'Y'")),
            {QStringLiteral("dept")}, {}, DeptIndex, QStringLiteral("kas = 'Y'"), false};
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

// A scratch database of one report's own, attached to the report's
// connection for its work tables: a file of its own, never the hotel file
// (whose journal other desks share), paged through a small cache rather
// than held in memory, and detached and deleted when the report lets go of
// it. Its writes take no lock on the hotel file; a statement that copies
// from the hotel file into it holds the hotel file for that statement only.
class ScratchFile {
public:
    // Throws platform::ScratchFileError, which says its cause to the clerk,
    // when the file cannot be made (a read-only or full temp folder) or
    // attached (the connection holds as many files as SQLite allows: too
    // many such reports are open).
    explicit ScratchFile(const QSqlDatabase &db)
        : m_db(db), m_file(platform::scratchFileTemplate(QStringLiteral(".db")))
    {
        static std::atomic<int> made{0};
        m_alias = QStringLiteral("reportwork%1").arg(++made);
        if (!m_file.open())
            throw platform::ScratchFileError(m_file.fileTemplate(), m_file.errorString());
        m_file.close(); // SQLite opens the empty file as a new database
        try {
            platform::execSql(m_db, QStringLiteral("ATTACH DATABASE ? AS ") + m_alias, {m_file.fileName()});
        } catch (const platform::DbError &e) {
            if (e.busy())
                throw;
            const bool tooMany = e.driverText().contains(QLatin1String("too many attached"), Qt::CaseInsensitive);
            throw platform::ScratchFileError(e.query(), e.driverText(),
                                             tooMany ? platform::TooManyReportsText : platform::scratchFileText());
        }
        m_attached = true;
        // A crash loses nothing here: the file dies with the report. Its
        // pages go through the small cache, not mapped into the program
        // (as the hotel file's are), so a year's table holds no memory.
        for (const char *pragma : {"journal_mode = OFF", "synchronous = OFF", "cache_size = -8192", "mmap_size = 0"})
            platform::scalarSql(m_db, QStringLiteral("PRAGMA %1.%2").arg(m_alias, QLatin1String(pragma)));
    }
    ~ScratchFile()
    {
        // A connection closed meanwhile took the file with it.
        if (!m_attached || !m_db.isOpen())
            return;
        try {
            platform::execSql(m_db, QStringLiteral("DETACH DATABASE ") + m_alias);
        } catch (const platform::DbError &) {
            // left attached until the connection closes; the file is gone
        }
    }
    ScratchFile(const ScratchFile &) = delete;
    ScratchFile &operator=(const ScratchFile &) = delete;

    // The name of one of its tables, for SQL.
    QString operator()(const char *table) const { return m_alias + QLatin1Char('.') + QLatin1String(table); }

private:
    QSqlDatabase m_db;
    QString m_alias;
    QTemporaryFile m_file;
    bool m_attached = false;
};

// The distinct values of tagihanhis.tanggal (or the column `column` of
// `table`, which an index leads with, or follows the columns of `narrow`
// with) in the period, in order, one short statement each, as the
// period's BETWEEN finds them. `narrow`, when given, is a condition of the
// rows with its values.
class Days {
public:
    Days(const QSqlDatabase &db, const QString &table, const QString &column, const Period &period,
         const QString &narrow = {}, QVariantList narrowValues = {})
        : m_db(db), m_to(platform::sqlDate(period.to)), m_last(platform::sqlDate(period.from)),
          m_narrowValues(std::move(narrowValues))
    {
        const QString where = QStringLiteral(" FROM %1 WHERE %2%3")
                                  .arg(table, narrow.isEmpty() ? QString() : narrow + QStringLiteral(" AND "), column);
        m_first = QStringLiteral("SELECT MIN(%1)%2 >= ? AND %1 <= ?").arg(column, where);
        m_next = QStringLiteral("SELECT MIN(%1)%2 > ? AND %1 <= ?").arg(column, where);
        m_along = QStringLiteral("SELECT %1%2 >= ? AND %1 <= ? ORDER BY %1 LIMIT 1 OFFSET ?").arg(column, where);
    }
    // The next day, or null after the last.
    QVariant next()
    {
        if (m_done)
            return {};
        const QVariant day = value(m_started ? m_next : m_first, {m_last, m_to});
        m_started = true;
        if (!day.isValid() || day.isNull()) {
            m_done = true;
            return {};
        }
        m_last = day;
        return day;
    }
    // The next days together, as the first and the last of them: up to the
    // day of the `rows`th row from the first on (whole days, so a range may
    // hold a few more), or to the period's end. Nulls after the last day.
    std::pair<QVariant, QVariant> nextDays(int rows)
    {
        const QVariant first = next();
        if (first.isNull())
            return {};
        QVariant last = value(m_along, {first, m_to, std::max(0, rows - 1)});
        if (!last.isValid() || last.isNull()) {
            last = m_to;
            m_done = true;
        }
        m_last = last;
        return {first, last};
    }

private:
    QVariant value(const QString &sql, const QVariantList &values) const
    {
        platform::Sql q(m_db, sql);
        for (const QVariant &v : m_narrowValues)
            q.bind(v);
        for (const QVariant &v : values)
            q.bind(v);
        q.exec();
        return q.next() ? q.value(0) : QVariant();
    }

    QSqlDatabase m_db;
    QVariant m_to, m_last;
    QVariantList m_narrowValues;
    QString m_next, m_first, m_along;
    bool m_started = false, m_done = false;
};

// The stays a statement of a stay copy takes (about a few milliseconds).
constexpr int StaysAStatement = 1000;
// The stays the first statement takes: page 1's and a few pages more. Each
// stay is a row of its own read from the hotel file, which for one group's
// stays, lying days apart, is a page of its own; page 1 waits for these
// alone.
constexpr int StaysFirstStatement = 50;
// The lines a step of the room bills reads: each is a seek into the stay's
// lines and a row of its own, wherever the stay lies in the file, so a
// step read from a cold disk still ends well within a second.
constexpr int StayLinesAStep = 500;
constexpr int LinesAStatement = LinesCopiedAStatement;
// The lines a step of b11 reads: each is a row of its own, wherever the
// line lies in the file (lines in bill order are not stored together), so
// a step read from a cold disk still ends well within a second.
constexpr int AccountLinesAStep = 500;
// The days of an account a statement of b11's bill bounds seeks (three
// seeks a day, so a statement is a few milliseconds even from a cold disk).
constexpr int DaysAStatement = 64;

// Runs one statement with `values` bound in order.
void execWith(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    platform::Sql q(db, sql);
    for (const QVariant &v : values)
        q.bind(v);
    q.exec();
}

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

    platform::ReportRow operator()(const platform::SteppedReader &q)
    {
        if (!m_shared)
            resolve(q);
        std::vector<QVariant> cells(m_names.size());
        for (int c = 0; c < int(m_slotOf.size()); ++c) {
            if (m_slotOf[std::size_t(c)] < 0)
                continue;
            QVariant value = q.value(c);
            if (!value.isNull() && m_kinds[std::size_t(c)] == Kind::Date) {
                // A date stays a value: the band formats it when placed.
                const QDate date = platform::dateFromSql(value);
                if (date.isValid())
                    value = date;
            } else if (!value.isNull() && m_kinds[std::size_t(c)] == Kind::Amount) {
                value = QVariant::fromValue(Money::fromSql(value));
            }
            cells[std::size_t(m_slotOf[std::size_t(c)])] = std::move(value);
        }
        return platform::ReportRow(m_shared, std::move(cells));
    }

private:
    enum class Kind { AsIs, Date, Amount };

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
    }

    const QStringList m_by, m_only;
    const int m_orderKeys;
    std::vector<QString> m_names;
    std::vector<int> m_slotOf; // -1: a column not kept
    std::vector<Kind> m_kinds;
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
        [shape, keep](const platform::SteppedReader &q, int) { return (*shape)(q); });
}

// The same for a source in parts, read one after the other, whose first
// part may still grow (ReportSource::setGrowth), `stepRows` rows a step.
std::shared_ptr<const platform::ReportSource> shapedParts(const QSqlDatabase &db, std::vector<platform::SteppedQuery> parts,
                                                          const QStringList &by, const QStringList &only,
                                                          std::shared_ptr<const void> keep,
                                                          std::function<bool()> grow,
                                                          int stepRows = platform::SteppedReader::DefaultStep)
{
    for (platform::SteppedQuery &part : parts)
        if (!only.isEmpty())
            part.only = only + by;
    auto shape = std::make_shared<HistoryShape>(by, only, 0);
    auto source = std::make_shared<platform::ReportSource>(
        db, std::move(parts), stepRows,
        [shape, keep](const platform::SteppedReader &q, int) { return (*shape)(q); });
    if (grow)
        source->setGrowth(std::move(grow));
    return source;
}

// The same rows as a report's source, for a query whose order keeps each
// group's rows together (the grouping columns lead it): read in short steps
// when the report is laid out, and again page by page as it is shown.
std::shared_ptr<const platform::ReportSource> historySource(const QSqlDatabase &db, platform::SteppedQuery query,
                                                            const QStringList &by, const QStringList &only)
{
    return shapedSource(db, std::move(query), by, only);
}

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

// The groups of the read, in print order, as queries of their rows. The
// values are looked for `batch` at a statement. Throws DbError.
std::vector<platform::SteppedQuery> groupedParts(const QSqlDatabase &db, const GroupedRead &read, int batch)
{
    const platform::SteppedQuery &rows = read.rows;
    const QString &table = read.table;
    const QString &column = read.column;
    const QString exact = column + QStringLiteral(" COLLATE BINARY");
    const QString order = rows.order.join(QStringLiteral(", "));
    const QString &rowid = rows.order.back();
    const QString where = QLatin1Char('(') + rows.where + QLatin1Char(')');
    const QString narrow = read.narrow.isEmpty() ? QString() : QLatin1Char('(') + read.narrow + QStringLiteral(") AND ");
    const bool dateColumn = dateColumns().contains(column.toLower());
    const std::vector<bool> noCase = noCaseKeys(db, read);
    const auto before = [&](const std::vector<QVariant> &a, const std::vector<QVariant> &b) {
        for (std::size_t k = 0; k < a.size() && k < b.size(); ++k)
            if (const int c = compareAsSql(a[k], b[k], noCase[k]))
                return c < 0;
        return false;
    };

    std::vector<FoundGroup> groups;
    QHash<QString, std::size_t> groupOf;
    const auto found = [&](const QVariant &value, std::vector<QVariant> first) {
        const QString text = groupText(value, dateColumn);
        auto it = groupOf.find(text);
        if (it == groupOf.end()) {
            it = groupOf.insert(text, groups.size());
            groups.emplace_back();
        }
        FoundGroup &g = groups[*it];
        if (value.isNull())
            g.null = true;
        else
            g.values << value;
        if (g.first.empty() || before(first, g.first))
            g.first = std::move(first);
    };

    // The rows whose group column is null: one seek.
    {
        platform::RowReader q(db,
                              QStringLiteral("SELECT ") + order + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ") +
                                  column + QStringLiteral(" IS NULL AND ") + where + QStringLiteral(" ORDER BY ") + order +
                                  QStringLiteral(" LIMIT 1"),
                              rows.values);
        if (q.next()) {
            std::vector<QVariant> first;
            for (int k = 0; k < rows.order.size(); ++k)
                first.push_back(q.value(k));
            found(QVariant(), std::move(first));
        }
    }

    // The other values, each the next after the one before in the index (a
    // seek each), a batch of them a statement, with the first of each one's
    // rows in the report (a seek each).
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
                found(value, std::move(first));
            }
        }
        more = seen == std::max(1, batch);
        started = true;
    }

    // The groups in the order of their first rows, each read in the
    // report's order by its own values.
    std::vector<std::size_t> ranked(groups.size());
    for (std::size_t i = 0; i < ranked.size(); ++i)
        ranked[i] = i;
    std::stable_sort(ranked.begin(), ranked.end(),
                     [&](std::size_t x, std::size_t y) { return before(groups[x].first, groups[y].first); });
    std::vector<platform::SteppedQuery> parts;
    parts.reserve(groups.size());
    for (std::size_t i : ranked) {
        const FoundGroup &g = groups[i];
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
        parts.push_back(std::move(part));
    }
    return parts;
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
        db, std::move(parts), stepRows, [shape](const platform::SteppedReader &q, int) { return (*shape)(q); });
}

namespace {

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

// The bill lines of the stays checked out in the period (of one group when
// `group` is given), a stay's lines together in the order of their dates,
// times and line numbers. The stays come in the order of the columns they
// are grouped by, compared as their exact text (check-out date and time,
// room, folio, name, check-in date, nights; ties by stay), so a group's
// stays follow each other and no group spans two check-out days. They are
// numbered into a scratch work table whole check-out days of about a
// thousand stays a statement (the first, of a few pages' stays) while the
// report is read (ReportSource::setGrowth): page 1 waits for the days it
// shows, not for the period. A stay's lines are read by the index of its lines by date
// and time, in short steps. Throws DbError.
std::shared_ptr<const platform::ReportSource> stayLinesSource(const QSqlDatabase &db, const Period &period,
                                                             const std::optional<QString> &group,
                                                             const QStringList &only)
{
    struct Copy {
        std::shared_ptr<ScratchFile> scratch;
        Days days;
        QString copy;
        std::optional<QString> group;
        bool started = false; // the first statement ran
    };
    auto scratch = std::make_shared<ScratchFile>(db);
    const ScratchFile &w = *scratch;
    platform::execSql(db, QStringLiteral("CREATE TABLE %1 (pos INTEGER PRIMARY KEY, sid INTEGER)").arg(w("placed")));
    QStringList order;
    for (const QString &c : stayKey())
        order << QStringLiteral("COALESCE(CAST(tamuhis.%1 AS TEXT), '')").arg(c);
    order << QStringLiteral("tamuhis.id");
    auto copy = std::make_shared<Copy>(Copy{
        scratch,
        // A group's stays by its own check-out days.
        group ? Days(db, QStringLiteral("tamuhis"), QStringLiteral("Tanggal_CO"), period, QStringLiteral("Grup = ?"),
                     {*group})
              : Days(db, QStringLiteral("tamuhis"), QStringLiteral("Tanggal_CO"), period),
        QStringLiteral("INSERT INTO %1 (sid) SELECT tamuhis.id FROM tamuhis WHERE %2tamuhis.Tanggal_CO BETWEEN ? AND ? "
                       "ORDER BY %3")
            .arg(w("placed"), group ? QStringLiteral("tamuhis.Grup = ? AND ") : QString(),
                 order.join(QStringLiteral(", "))),
        group,
        false});
    // The next check-out days; false once every day is in.
    const auto grow = [db, copy] {
        const auto range = copy->days.nextDays(copy->started ? StaysAStatement : StaysFirstStatement);
        copy->started = true;
        if (range.first.isNull())
            return false;
        execWith(db, copy->copy,
                 copy->group ? QVariantList{*copy->group, range.first, range.second}
                             : QVariantList{range.first, range.second});
        return true;
    };
    std::vector<platform::SteppedQuery> parts;
    parts.push_back({QStringLiteral(STAY_LINE_COLUMNS),
                     w("placed") + QStringLiteral(" AS o INNER JOIN tamuhis ON tamuhis.id = o.sid "
                                                  "INNER JOIN tagihanhis ON tamuhis.notagihan = tagihanhis.notagihan"),
                     QStringLiteral("tagihanhis.nobill <> 'PACK'"),
                     {},
                     {QStringLiteral("o.pos"), QStringLiteral("tagihanhis.tanggal"), QStringLiteral("tagihanhis.jam"),
                      QStringLiteral("tagihanhis.ID")},
                     {}});
    return shapedParts(db, std::move(parts), stayKey(), only, scratch, grow, StayLinesAStep);
}

// b14's lines with their stays' travel agents, as definition() reads them,
// from a scratch work table rather than in memory. The period's lines are
// taken from the hotel file in the order of their dates and line ids, a
// bounded count of lines a statement (each going on from the last line
// taken, by the index of the lines by date), every line with the stays of
// its guest and their agents as the grouping compares them, into a staging
// table of the scratch file; the days taken whole are moved from there into
// the lines in the order read (date, bill number, line, stay), keeping only
// the bill lines with a stay, and each agent new there is numbered by its
// first line. The copy goes on while the report is read: the first agent's
// lines are read as they come in, so page 1 waits for the days it shows,
// not for the year; the other agents follow once every day is copied, each
// agent's lines in the order copied, in short steps. Throws DbError.
std::shared_ptr<const platform::ReportSource> agentLinesSource(const QSqlDatabase &db, const Period &period,
                                                              const QStringList &only)
{
    struct Copy {
        std::shared_ptr<ScratchFile> scratch;
        QVariant from, to;
        QVariant day, id; // the last line taken; null before the first
        bool done = false; // every line of the period taken
        qint64 last = 0;   // the last line moved into the lines
    };
    auto scratch = std::make_shared<ScratchFile>(db);
    const ScratchFile &w = *scratch;
    platform::execSql(db, QStringLiteral("CREATE TABLE %1 (seq INTEGER PRIMARY KEY, k1 TEXT, k2 TEXT, lid INTEGER, "
                                         "sid INTEGER)")
                              .arg(w("lines")));
    platform::execSql(db, QStringLiteral("CREATE INDEX %1 ON lines (k1, k2, seq)").arg(w("lines_agent")));
    platform::execSql(db, QStringLiteral("CREATE TABLE %1 (first INTEGER PRIMARY KEY, k1 TEXT, k2 TEXT, "
                                         "UNIQUE (k1, k2))")
                              .arg(w("agents")));
    // The lines taken and not yet moved, with what the report filters and
    // orders them by kept as read (compared as the lines' columns compare).
    platform::execSql(db, QStringLiteral("CREATE TABLE %1 (seq INTEGER PRIMARY KEY, tanggal, nobill COLLATE NOCASE, "
                                         "kas COLLATE NOCASE, paket COLLATE NOCASE, lid INTEGER, sid INTEGER, "
                                         "k1 TEXT, k2 TEXT)")
                              .arg(w("staged")));
    auto copy = std::make_shared<Copy>(
        Copy{scratch, platform::sqlDate(period.from), platform::sqlDate(period.to), {}, {}, false, 0});
    // A line without a stay is taken too (its stay null), so the next
    // statement goes on from the last line taken whatever it joins.
    const QString lineColumns = QStringLiteral("SELECT tanggal, nobill, kas, paket, ID, notamu FROM tagihanhis WHERE ");
    const QString stage = QStringLiteral("INSERT INTO %1 (tanggal, nobill, kas, paket, lid, sid, k1, k2) "
                                         "SELECT l.tanggal, l.nobill, l.kas, l.paket, l.ID, tamuhis.id, "
                                         "COALESCE(CAST(tamuhis.idtravel AS TEXT), ''), "
                                         "COALESCE(CAST(tamuhis.namatravel AS TEXT), '') FROM (%2) AS l "
                                         "LEFT JOIN tamuhis ON tamuhis.notamu = l.notamu")
                              .arg(w("staged"));
    const QString stageFirst =
        stage.arg(lineColumns + QStringLiteral("tanggal >= ? AND tanggal <= ? ORDER BY tanggal, ID LIMIT ?"));
    // The rest of the last line's day, and the days after it: a seek each.
    const QString stageNext =
        stage.arg(lineColumns + QStringLiteral("tanggal = ? AND ID > ? UNION ALL ") + lineColumns +
                  QStringLiteral("tanggal > ? AND tanggal <= ? ORDER BY tanggal, ID LIMIT ?"));
    const QString kept = QStringLiteral("sid IS NOT NULL AND kas = 'N' AND (paket <> 'PACK' OR paket IS NULL)");
    // Lines more; false once every line is copied.
    const auto grow = [db, copy, stageFirst, stageNext, kept] {
        if (copy->done)
            return false;
        const ScratchFile &w = *copy->scratch;
        const qint64 before =
            platform::scalarSql(db, QStringLiteral("SELECT COALESCE(MAX(seq), 0) FROM %1").arg(w("staged"))).toLongLong();
        if (copy->day.isNull())
            execWith(db, stageFirst, {copy->from, copy->to, LinesAStatement});
        else
            execWith(db, stageNext, {copy->day, copy->id, copy->day, copy->to, LinesAStatement});
        qint64 taken = 0;
        {
            platform::RowReader q(db,
                                  QStringLiteral("SELECT COUNT(DISTINCT lid) FROM %1 WHERE seq > ?").arg(w("staged")),
                                  {before});
            if (q.next())
                taken = q.value(0).toLongLong();
        }
        if (taken > 0) {
            platform::RowReader q(db,
                                  QStringLiteral("SELECT tanggal, lid FROM %1 WHERE seq > ? ORDER BY tanggal DESC, "
                                                 "lid DESC LIMIT 1")
                                      .arg(w("staged")),
                                  {before});
            if (q.next()) {
                copy->day = q.value(0);
                copy->id = q.value(1);
            }
        }
        copy->done = taken < LinesAStatement;
        // The days taken whole: all of them once every line is taken, else
        // those before the last line's.
        const QString whole = copy->done ? QString() : QStringLiteral("tanggal < ? AND ");
        const QVariantList wholeValues = copy->done ? QVariantList() : QVariantList{copy->day};
        execWith(db,
                 QStringLiteral("INSERT INTO %1 (k1, k2, lid, sid) SELECT k1, k2, lid, sid FROM %2 WHERE %3%4 "
                                "ORDER BY tanggal, nobill, lid, sid")
                     .arg(w("lines"), w("staged"), whole, kept),
                 wholeValues);
        execWith(db,
                 QStringLiteral("DELETE FROM %1%2")
                     .arg(w("staged"), copy->done ? QString() : QStringLiteral(" WHERE tanggal < ?")),
                 wholeValues);
        // Lines are moved in order, so an agent's first line is the one it
        // came with first.
        execWith(db,
                 QStringLiteral("INSERT OR IGNORE INTO %1 (first, k1, k2) SELECT MIN(seq), k1, k2 FROM %2 "
                                "WHERE seq > ? GROUP BY k1, k2")
                     .arg(w("agents"), w("lines")),
                 {copy->last});
        copy->last = platform::scalarSql(db, QStringLiteral("SELECT COALESCE(MAX(seq), 0) FROM %1").arg(w("lines")))
                         .toLongLong();
        return !copy->done;
    };
    // The first agent is the first line's: the lines up to the first one kept.
    while (copy->last == 0 && grow()) {
    }
    const QString lines = QStringLiteral(" AS b INNER JOIN tagihanhis ON tagihanhis.ID = b.lid "
                                         "INNER JOIN tamuhis ON tamuhis.id = b.sid");
    const QString columns = QStringLiteral("tamuhis.idtravel AS idTravel, tamuhis.namatravel AS namaTravel, tagihanhis.*");
    std::vector<platform::SteppedQuery> parts;
    QVariantList first;
    {
        platform::RowReader q(db, QStringLiteral("SELECT first, k1, k2 FROM %1 ORDER BY first LIMIT 1").arg(w("agents")));
        if (q.next())
            first = {q.value(0), q.value(1), q.value(2)};
    }
    if (!first.isEmpty()) {
        parts.push_back({columns, w("lines") + lines, QStringLiteral("b.k1 = ? AND b.k2 = ?"),
                         {first.value(1), first.value(2)}, {QStringLiteral("b.seq")}, {}});
        parts.push_back({columns,
                         w("agents") + QStringLiteral(" AS a INNER JOIN ") + w("lines") +
                             QStringLiteral(" AS b ON b.k1 = a.k1 AND b.k2 = a.k2 INNER JOIN tagihanhis ON "
                                            "tagihanhis.ID = b.lid INNER JOIN tamuhis ON tamuhis.id = b.sid"),
                         QStringLiteral("a.first > ?"),
                         {first.value(0)},
                         {QStringLiteral("a.first"), QStringLiteral("b.seq")},
                         {}});
    }
    return shapedParts(db, std::move(parts), {QStringLiteral("idTravel"), QStringLiteral("namaTravel")}, only,
                       scratch, copy->done ? std::function<bool()>() : std::function<bool()>(grow));
}

// An account as the lines store it (the index's exact value) and its
// exact text, by which the report groups: a null reads as an empty text.
struct AccountValue {
    QVariant dept;
    QString text;
};

// The accounts of the period's lines that are no package component, each
// with the payment flag its lines carry (one of each set of flags the flag
// column holds equal), found by the index of the lines by flag, account
// and date: a seek per distinct flag and account, never a read of the
// period's lines. `progress` hears the flags. Throws DbError.
std::vector<std::pair<QVariant, AccountValue>> periodAccounts(const QSqlDatabase &db, const Period &period,
                                                              const platform::Progress &progress)
{
    const QVariant from = platform::sqlDate(period.from), to = platform::sqlDate(period.to);
    std::vector<QVariant> flags;
    if (platform::scalarSql(db, QStringLiteral("SELECT EXISTS (SELECT 1 FROM tagihanhis WHERE kas IS NULL)")).toBool())
        flags.push_back(QVariant());
    for (QVariant flag = platform::scalarSql(db, QStringLiteral("SELECT MIN(kas) FROM tagihanhis"));
         flag.isValid() && !flag.isNull();
         flag = platform::scalarSql(db, QStringLiteral("SELECT MIN(kas) FROM tagihanhis WHERE kas > ?"), {flag}))
        flags.push_back(flag);
    if (progress.started)
        progress.started(int(flags.size()));
    const QString inPeriod = QStringLiteral("SELECT EXISTS (SELECT 1 FROM tagihanhis WHERE kas IS ? AND dept %1 "
                                            "AND tanggal BETWEEN ? AND ?") +
                             NoPackage + QStringLiteral(")");
    const QString firstAccount = QStringLiteral("SELECT dept, COALESCE(CAST(dept AS TEXT), '') FROM tagihanhis "
                                                "WHERE kas IS ? AND dept IS NOT NULL ORDER BY dept COLLATE BINARY LIMIT 1");
    const QString nextAccount = QStringLiteral("SELECT dept, COALESCE(CAST(dept AS TEXT), '') FROM tagihanhis "
                                               "WHERE kas IS ? AND dept COLLATE BINARY > ? ORDER BY dept COLLATE BINARY "
                                               "LIMIT 1");
    std::vector<std::pair<QVariant, AccountValue>> out;
    for (std::size_t f = 0; f < flags.size(); ++f) {
        const QVariant &flag = flags[f];
        if (platform::scalarSql(db, inPeriod.arg(QStringLiteral("IS NULL")), {flag, from, to}).toBool())
            out.push_back({flag, {QVariant(), QString()}});
        std::optional<QVariant> last;
        for (;;) {
            AccountValue account;
            {
                platform::RowReader q(db, last ? nextAccount : firstAccount,
                                      last ? QVariantList{flag, *last} : QVariantList{flag});
                if (!q.next())
                    break;
                account = {q.value(0), q.value(1).toString()};
            }
            last = account.dept;
            if (platform::scalarSql(db, inPeriod.arg(QStringLiteral("= ? COLLATE BINARY")),
                                    {flag, account.dept, from, to})
                    .toBool())
                out.push_back({flag, account});
        }
        if (progress.advanced)
            progress.advanced(int(f + 1));
    }
    return out;
}

// Whether two accounts are the same stored value (a null only the same as
// a null).
bool sameAccount(const AccountValue &a, const AccountValue &b)
{
    return compareAsSql(a.dept, b.dept, false) == 0;
}

// The accounts in order without regard to case, in runs: accounts equal
// that way, and any that share an exact text with one in the run (a null
// and an empty one), are one run, so no group spans two runs and the runs
// come in the order of their lines.
std::vector<std::vector<AccountValue>> accountRuns(const std::vector<std::pair<QVariant, AccountValue>> &found)
{
    std::vector<AccountValue> accounts;
    for (const auto &[flag, account] : found)
        if (std::none_of(accounts.begin(), accounts.end(), [&](const AccountValue &a) { return sameAccount(a, account); }))
            accounts.push_back(account);
    std::stable_sort(accounts.begin(), accounts.end(), [](const AccountValue &a, const AccountValue &b) {
        return compareAsSql(a.dept, b.dept, true) < 0;
    });
    std::vector<std::vector<AccountValue>> runs;
    const std::size_t n = accounts.size();
    for (std::size_t i = 0; i < n;) {
        std::size_t end = i + 1;
        for (;;) {
            while (end < n && compareAsSql(accounts[end].dept, accounts[end - 1].dept, true) == 0)
                ++end;
            std::size_t far = end;
            for (std::size_t j = end; j < n; ++j)
                if (std::any_of(accounts.begin() + long(i), accounts.begin() + long(end),
                                [&](const AccountValue &a) { return a.text == accounts[j].text; }))
                    far = j + 1;
            if (far == end)
                break;
            end = far;
        }
        runs.emplace_back(accounts.begin() + long(i), accounts.begin() + long(end));
        i = end;
    }
    return runs;
}

// A work row of b11 with the line's total as cash and as room bill beside
// it (n6, n7), which the footer sums.
platform::ReportRow transactionRow(qint64 id, const core::ReportWorkRow &row, const Money &cash, const Money &bills)
{
    const platform::ReportRow work = core::reportWorkRow(id, row);
    static const platform::ReportRow::Columns names = [&work] {
        std::vector<QString> n = *work.columnNames();
        n.push_back(QStringLiteral("n6"));
        n.push_back(QStringLiteral("n7"));
        return platform::ReportRow::columns(std::move(n));
    }();
    std::vector<QVariant> values;
    values.reserve(names->size());
    for (std::size_t c = 0; c < work.columnNames()->size(); ++c)
        values.push_back(work.at(int(c)));
    values.push_back(QVariant::fromValue(cash));
    values.push_back(QVariant::fromValue(bills));
    return platform::ReportRow(names, std::move(values));
}

// The lines of one account (one stored value) with one payment flag: the
// condition and its values.
std::pair<QString, QVariantList> accountLines(const QVariant &flag, const AccountValue &account)
{
    if (account.dept.isNull())
        return {QStringLiteral("kas IS ? AND dept IS NULL"), {flag}};
    return {QStringLiteral("kas IS ? AND dept = ? COLLATE BINARY"), {flag, account.dept}};
}

// The lowest and the highest bill number (without regard to case) of the
// period's lines of one stored account that are no package component, or
// none when it has none. `dates` are the period's first and last day. Bill
// order is not date order, so either may be on any of the period's days;
// the index by flag, account and date keeps each day's lines in bill
// order, so a day's lowest and highest are a seek each, and the days are
// found a seek each too: a few seeks a day, however many lines a day has,
// never the lines themselves. Throws DbError.
std::optional<std::pair<QVariant, QVariant>> billBounds(const QSqlDatabase &db,
                                                        const std::vector<std::pair<QVariant, AccountValue>> &found,
                                                        const AccountValue &of, const QVariantList &dates)
{
    QVariant low, high;
    for (const auto &[flag, account] : found) {
        if (!sameAccount(account, of))
            continue;
        const auto [match, values] = accountLines(flag, account);
        const QString bounds =
            QStringLiteral("WITH RECURSIVE days (day, n) AS ("
                           "SELECT MIN(tanggal), 1 FROM tagihanhis WHERE %1 AND tanggal %3 ? AND tanggal <= ? "
                           "UNION ALL SELECT (SELECT MIN(tanggal) FROM tagihanhis WHERE %1 AND tanggal > days.day "
                           "AND tanggal <= ?), n + 1 FROM days WHERE days.day IS NOT NULL AND n < ?) "
                           "SELECT day, (SELECT nobill FROM tagihanhis WHERE %1 AND tanggal = days.day "
                           "AND nobill IS NOT NULL%2 ORDER BY nobill LIMIT 1), (SELECT nobill FROM tagihanhis "
                           "WHERE %1 AND tanggal = days.day%2 ORDER BY nobill DESC LIMIT 1) "
                           "FROM days WHERE day IS NOT NULL");
        // A statement a few weeks of days, each going on after the last day
        // the one before found.
        QVariant after;
        for (;;) {
            const QVariantList from = after.isNull() ? QVariantList{dates.front()} : QVariantList{after};
            platform::RowReader q(
                db, bounds.arg(match, NoPackage, after.isNull() ? QStringLiteral(">=") : QStringLiteral(">")),
                values + from + QVariantList{dates.back()} + values + QVariantList{dates.back(), DaysAStatement} +
                    values + values);
            int days = 0;
            while (q.next()) {
                ++days;
                after = q.value(0);
                const QVariant first = q.value(1), last = q.value(2);
                if (!first.isNull() && (low.isNull() || compareAsSql(first, low, true) < 0))
                    low = first;
                if (!last.isNull() && (high.isNull() || compareAsSql(last, high, true) > 0))
                    high = last;
            }
            if (days < DaysAStatement)
                break;
        }
    }
    if (low.isNull())
        return std::nullopt;
    return std::pair{low, high};
}

// The columns of a b11 line as its source reads them, after how far ahead
// of its place the line numbers.
const QString TransactionColumns = QStringLiteral("t.tanggal, t.nobill, t.notagihan, t.dept, t.keterangan, t.jumlah, "
                                                  "t.tax, t.service, t.TOTAL, t.kas");

// The part of b11 that reads one stored account's lines of the period in
// place, in print order through the index of the lines by account and bill
// number, from the first bill number of `bills` on (the reading's start,
// the one lower bound of its steps' index range) up to the last. Without
// bills (not found yet, or the lines gone since) a part of no line.
platform::SteppedQuery accountPart(const AccountValue &account, const std::optional<std::pair<QVariant, QVariant>> &bills,
                                   const QVariantList &dates)
{
    platform::SteppedQuery part{QStringLiteral("0 AS ahead, ") + TransactionColumns,
                                QStringLiteral("tagihanhis AS t"),
                                QStringLiteral("0 = 1"),
                                {},
                                {QStringLiteral("t.nobill"), QStringLiteral("t.tanggal"), QStringLiteral("t.ID")},
                                {},
                                true};
    if (!bills)
        return part;
    if (!account.dept.isNull())
        part.values << account.dept;
    part.values << bills->second << dates;
    part.where = (account.dept.isNull() ? QStringLiteral("t.dept IS NULL") : QStringLiteral("t.dept = ? COLLATE BINARY")) +
                 QStringLiteral(" AND t.nobill <= ? AND t.tanggal BETWEEN ? AND ? "
                                "AND (t.paket <> 'PACK' OR t.paket IS NULL)");
    part.start = {bills->first, QVariant(), QVariant()};
    return part;
}

// b11's lines: every line of the period that is no package component, by
// account and line number without regard to case (ties in the order of
// date and line), regrouped by the account's exact text (groups in the
// order of their first line), each a work row: T1 nobill, T2 notagihan,
// T3 dept, T4 keterangan, T9 kas, T10 the date, n1 the running number in
// the order by account and line number, n2..n5 amount, tax, service and
// total (an empty amount counting 0), n6 and n7 the total as cash (a kas
// of exactly "Y") and as room bill, for the footer's sums. The accounts
// are found by index (periodAccounts; `progress` hears them), then put in
// order without regard to case, in runs (accountRuns), a part of the
// source each. A run of one stored account with more than `sortedUpTo`
// lines in the period (counted by index, no further) is read in print
// order through the index of the lines by account and bill number
// (tagihanhis_account_bill), a step at a time, between the first and the
// last bill number of its lines in the period (billBounds, found by a few
// seeks a day when the reading first comes to the run, so page 1 waits for
// its own run's alone): nothing is copied, and page 1 reads about its own
// rows. The other runs (few lines,
// a line without a bill number, or accounts equal
// without regard to case, or sharing an exact text, whose lines
// interleave) are copied into a scratch work table from the index alone,
// whole days of many lines a statement, numbered and put in print order
// there, one run a growth step as the reading comes to it
// (ReportSource::setGrowth). A line's running number is its place among
// the lines read, plus how far an interleaved run's line numbers ahead of
// its place. Null when the period has no line. Throws DbError.
std::shared_ptr<const platform::ReportSource> transactionSource(const QSqlDatabase &db, const Period &period,
                                                                const platform::Progress &progress, int sortedUpTo)
{
    struct Finished {
        const platform::Progress &progress;
        ~Finished()
        {
            if (progress.finished)
                progress.finished();
        }
    } finished{progress};
    const std::vector<std::pair<QVariant, AccountValue>> found = periodAccounts(db, period, progress);
    if (found.empty())
        return nullptr;
    const QVariantList dates = {platform::sqlDate(period.from), platform::sqlDate(period.to)};

    struct Copy {
        std::shared_ptr<ScratchFile> scratch;
        std::vector<std::vector<AccountValue>> runs;
        std::vector<std::pair<QVariant, AccountValue>> found;
        Period period;
        std::vector<std::size_t> sorted; // the runs copied into the scratch file, in order
        std::vector<bool> in;            // per run: its rows are where its part reads them
        std::size_t next = 0;            // of `sorted`, the next to copy
    };
    auto copy = std::make_shared<Copy>(Copy{nullptr, accountRuns(found), found, period, {}, {}, 0});

    // A run read in place: one stored account with more than `sortedUpTo`
    // lines in the period (counted by index up to one more), all with a
    // bill number. None for a run sorted in the scratch file.
    const auto readInPlace = [&](const std::vector<AccountValue> &run) {
        if (run.size() != 1)
            return false;
        qint64 lines = 0;
        for (const auto &[flag, account] : found) {
            if (!sameAccount(account, run.front()) || lines > sortedUpTo)
                continue;
            const auto [match, values] = accountLines(flag, account);
            platform::RowReader q(db,
                                  QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM tagihanhis WHERE %1 AND "
                                                 "tanggal BETWEEN ? AND ?%2 LIMIT ?)")
                                      .arg(match, NoPackage),
                                  values + dates + QVariantList{qint64(sortedUpTo) + 1 - lines});
            if (q.next())
                lines += q.value(0).toLongLong();
        }
        if (lines <= sortedUpTo)
            return false;
        // A line without a bill number sorts first in the reading's index,
        // wherever its date: one seek tells whether the period has one.
        const AccountValue &only = run.front();
        QVariantList values;
        if (!only.dept.isNull())
            values << only.dept;
        platform::RowReader q(db,
                              QStringLiteral("SELECT EXISTS (SELECT 1 FROM tagihanhis WHERE %1 AND nobill IS NULL "
                                             "AND tanggal BETWEEN ? AND ?%2)")
                                  .arg(only.dept.isNull() ? QStringLiteral("dept IS NULL")
                                                          : QStringLiteral("dept = ? COLLATE BINARY"),
                                       NoPackage),
                              values + dates);
        return q.next() && !q.value(0).toBool();
    };
    std::vector<platform::SteppedQuery> parts;
    // Per part, the account of a run read in place (its reading's bounds
    // are found when a reading first comes to it).
    std::vector<std::optional<AccountValue>> inPlace;
    for (std::size_t r = 0; r < copy->runs.size(); ++r) {
        const std::vector<AccountValue> &run = copy->runs[r];
        if (readInPlace(run)) {
            parts.push_back(accountPart(run.front(), std::nullopt, dates));
            inPlace.push_back(run.front());
            copy->in.push_back(true);
            continue;
        }
        inPlace.push_back(std::nullopt);
        if (!copy->scratch) {
            copy->scratch = std::make_shared<ScratchFile>(db);
            const ScratchFile &w = *copy->scratch;
            // The account and line number kept as read (no type of their
            // own), so they compare as the lines' columns do.
            platform::execSql(db, QStringLiteral("CREATE TABLE %1 (lid INTEGER, dept COLLATE NOCASE, "
                                                 "nobill COLLATE NOCASE, tanggal)")
                                      .arg(w("lines")));
            // Kept in the report's order as they are copied, so numbering
            // them is a walk of this index rather than a sort in memory.
            platform::execSql(db, QStringLiteral("CREATE INDEX %1 ON lines (dept, nobill, tanggal, lid)")
                                      .arg(w("lines_order")));
            platform::execSql(db, QStringLiteral("CREATE TABLE %1 (n1 INTEGER PRIMARY KEY, gkey TEXT, lid INTEGER)")
                                      .arg(w("numbered")));
            platform::execSql(db, QStringLiteral("CREATE INDEX %1 ON numbered (gkey, n1)").arg(w("numbered_group")));
            platform::execSql(db,
                              QStringLiteral("CREATE TABLE %1 (first INTEGER PRIMARY KEY, gkey TEXT)").arg(w("accounts")));
            // The runs' lines in print order, each with its number in its
            // run less its place there.
            platform::execSql(db, QStringLiteral("CREATE TABLE %1 (pos INTEGER PRIMARY KEY, run INTEGER, "
                                                 "ahead INTEGER, lid INTEGER)")
                                      .arg(w("placed")));
            platform::execSql(db, QStringLiteral("CREATE INDEX %1 ON placed (run, pos)").arg(w("placed_run")));
        }
        const ScratchFile &w = *copy->scratch;
        parts.push_back({QStringLiteral("p.ahead AS ahead, ") + TransactionColumns,
                         w("placed") + QStringLiteral(" AS p INNER JOIN tagihanhis AS t ON t.ID = p.lid"),
                         QStringLiteral("p.run = ?"),
                         {qint64(r)},
                         {QStringLiteral("p.pos")},
                         {}});
        copy->sorted.push_back(r);
        copy->in.push_back(false);
    }

    // Copies, numbers and places the next run of the scratch file; false
    // once every such run is.
    const auto grow = [db, copy] {
        if (copy->next >= copy->sorted.size())
            return false;
        const ScratchFile &w = *copy->scratch;
        const std::size_t r = copy->sorted[copy->next++];
        const std::vector<AccountValue> &run = copy->runs[r];
        for (const auto &[flag, account] : copy->found) {
            if (std::none_of(run.begin(), run.end(), [&](const AccountValue &a) { return sameAccount(a, account); }))
                continue;
            // From the index alone, whole days of about a statement's lines.
            const auto [match, narrowValues] = accountLines(flag, account);
            Days days(db, QStringLiteral("tagihanhis"), QStringLiteral("tanggal"), copy->period, match, narrowValues);
            const QString sql = QStringLiteral("INSERT INTO %1 (lid, dept, nobill, tanggal) SELECT ID, dept, nobill, "
                                               "tanggal FROM tagihanhis WHERE %2 AND tanggal BETWEEN ? AND ?")
                                    .arg(w("lines"), match) +
                                NoPackage;
            for (auto range = days.nextDays(LinesAStatement); !range.first.isNull();
                 range = days.nextDays(LinesAStatement))
                execWith(db, sql, narrowValues + QVariantList{range.first, range.second});
        }
        // Numbered from 1 as inserted, in order.
        platform::execSql(db, QStringLiteral("INSERT INTO %1 (gkey, lid) SELECT COALESCE(CAST(dept AS TEXT), ''), lid "
                                             "FROM %2 ORDER BY dept, nobill, tanggal, lid")
                                  .arg(w("numbered"), w("lines")));
        // The run's groups, each by its first line: a seek per exact text.
        QStringList texts;
        for (const AccountValue &a : run)
            if (!texts.contains(a.text))
                texts << (a.text.isNull() ? QStringLiteral("") : a.text); // a null account's text is empty
        const QString first = QStringLiteral("INSERT INTO %1 (first, gkey) SELECT MIN(n1), ? FROM %2 "
                                             "WHERE gkey = ? HAVING MIN(n1) IS NOT NULL")
                                  .arg(w("accounts"), w("numbered"));
        for (const QString &text : texts)
            execWith(db, first, {text, text});
        // Placed group after group; a line's place in the run is its
        // position less the last one before the run.
        const qint64 before =
            platform::scalarSql(db, QStringLiteral("SELECT COALESCE(MAX(pos), 0) FROM %1").arg(w("placed"))).toLongLong();
        execWith(db,
                 QStringLiteral("INSERT INTO %1 (run, ahead, lid) SELECT ?, n.n1, n.lid FROM %2 AS g INNER JOIN %3 AS n "
                                "ON n.gkey = g.gkey ORDER BY g.first, n.n1")
                     .arg(w("placed"), w("accounts"), w("numbered")),
                 {qint64(r)});
        execWith(db, QStringLiteral("UPDATE %1 SET ahead = ahead - (pos - ?) WHERE run = ?").arg(w("placed")),
                 {before, qint64(r)});
        for (const char *table : {"lines", "numbered", "accounts"})
            platform::execSql(db, QStringLiteral("DELETE FROM %1").arg(w(table)));
        copy->in[r] = true;
        return copy->next < copy->sorted.size();
    };

    auto source = std::make_shared<platform::ReportSource>(
        db, std::move(parts), AccountLinesAStep, [copy](const platform::SteppedReader &q, int at) {
            core::ReportWorkRow row;
            row.texts = {q.text(2), q.text(3), q.text(4), q.text(5), QString(), QString(), QString(), QString(),
                         q.text(10), platform::storedDateText(q.value(1))};
            const qint64 n = qint64(at) + 1 + q.value(0).toLongLong();
            const Money total = Money::fromSql(q.value(9));
            const Money cash = q.value(10).toString() == QLatin1String("Y") ? total : Money();
            row.numbers = {Money::fromWhole(n), Money::fromSql(q.value(6)), Money::fromSql(q.value(7)),
                           Money::fromSql(q.value(8)), total};
            return transactionRow(n, row, cash, total - cash);
        });
    if (!copy->sorted.empty())
        source->setGrowth(grow, [copy](std::size_t part) { return part >= copy->in.size() || copy->in[part]; });
    if (std::any_of(inPlace.begin(), inPlace.end(), [](const auto &a) { return a.has_value(); }))
        source->setPartFinish([db, found, dates, inPlace](std::size_t part, platform::SteppedQuery &query) {
            if (part < inPlace.size() && inPlace[part])
                query = accountPart(*inPlace[part], billBounds(db, found, *inPlace[part], dates), dates);
        });
    return source;
}

} // namespace

void stampHistory(const QSqlDatabase &db, platform::Report &report, const Period &period)
{
    records::stampReport(db, report, OnFailure::PassOver);
    report.setCaption(QStringLiteral("Label33"), period.fromText);
    report.setCaption(QStringLiteral("Label34"), period.toText);
}

platform::Report dateRangeReport(const QSqlDatabase &db, DateRangeReport which, const Period &period)
{
    const Definition d = definition(which);
    platform::Report report(d.layout());
    // A source that cannot be read throws: an empty report would read as a
    // quiet period.
    {
        if (which == DateRangeReport::RoomBills) {
            report.setSource(stayLinesSource(db, period, std::nullopt, report.layout().boundFields()));
        } else if (which == DateRangeReport::BillsPerTravelAgent) {
            report.setSource(agentLinesSource(db, period, report.layout().boundFields()));
        } else {
            platform::SteppedQuery read = d.read;
            const QVariantList dates = {platform::sqlDate(period.from), platform::sqlDate(period.to)};
            read.values += dates;
            if (d.index.isEmpty()) {
                setHistoryRows(db, report, std::move(read), d.by, d.printOrder);
            } else {
                // Grouped through the index; a print order is the groups' order.
                if (!d.printOrder.isEmpty())
                    read.order = d.printOrder;
                GroupedRead grouped{read.from, d.by.front(), d.index, d.narrow, {}, {}, std::move(read)};
                if (d.groupInPeriod) {
                    grouped.narrow = grouped.column + QStringLiteral(" <= ?");
                    grouped.narrowValues = {dates.back()};
                    grouped.lowest = dates.front();
                }
                report.setSource(groupedSource(db, grouped, report.layout().boundFields()));
            }
        }
    }
    stampHistory(db, report, period);
    return report;
}

bool PrintDateRangeReport(QWidget *window, DateRangeReport which, const Period &period)
{
    return platform::runSourceReport(window, [&] { return dateRangeReport(core::hotelDb(), which, period); });
}

QList<Cashier> cashiers(const QSqlDatabase &db)
{
    platform::Sql q(db, QStringLiteral("SELECT \"user\", user_id FROM user1 ORDER BY rowid"));
    q.exec();
    QList<Cashier> out;
    while (q.next())
        out << Cashier{q.value(0).toString(), q.value(1).toString()};
    return out;
}

QStringList checkedOutGroups(const QSqlDatabase &db, const Period &period, int stepEntries)
{
    // By the index of the stays by group and check-out date alone: the
    // groups one seek each (a group's spellings equal without regard to
    // case are one entry of the index's order), and a group's stays in the
    // period in short steps of index entries, no entry handed to the
    // program: a step finds where it ends (the entry `stepEntries` on, by
    // walking the index), then sums its entries up to there in SQL (their
    // lowest stay). No stay without a group is read. Each group is told
    // under its first stay's spelling and put in the order of its first
    // stay.
    struct Group {
        QVariant group;
        qint64 first;
    };
    const int step = std::max(1, stepEntries);
    std::vector<Group> groups;
    const QVariant from = platform::sqlDate(period.from), to = platform::sqlDate(period.to);
    const QString entries = QStringLiteral(" FROM tamuhis WHERE Grup = ? AND Tanggal_CO >= ? AND Tanggal_CO <= ?");
    // Past the last entry of the step before (its day and stay).
    const QString past = QStringLiteral(" AND (Tanggal_CO > ? OR id > ?)");
    const QString end = QStringLiteral("SELECT Tanggal_CO, id") + entries + QStringLiteral("%1 ORDER BY Tanggal_CO, id "
                                                                                          "LIMIT 1 OFFSET ?");
    const QString lowest = QStringLiteral("SELECT MIN(id)") + entries + QStringLiteral("%1%2");
    const QString upTo = QStringLiteral(" AND (Tanggal_CO < ? OR id <= ?)");
    QVariant last = QStringLiteral("");
    for (;;) {
        QVariant group;
        {
            platform::RowReader q(db, QStringLiteral("SELECT Grup FROM tamuhis WHERE Grup > ? ORDER BY Grup LIMIT 1"),
                                  {last});
            if (!q.next())
                break;
            group = q.value(0);
        }
        last = group;
        std::optional<qint64> first;
        QVariant afterDay, afterStay; // the last entry of the step before; null before the first step
        for (bool more = true; more;) {
            const bool started = !afterDay.isNull();
            QVariant endDay, endStay;
            {
                QVariantList values = {group, started ? afterDay : from, to};
                if (started)
                    values << afterDay << afterStay;
                values << step - 1;
                platform::RowReader q(db, end.arg(started ? past : QString()), values);
                if (q.next()) {
                    endDay = q.value(0);
                    endStay = q.value(1);
                }
            }
            more = !endDay.isNull();
            QVariantList values = {group, started ? afterDay : from, more ? endDay : to};
            if (started)
                values << afterDay << afterStay;
            if (more)
                values << endDay << endStay;
            platform::RowReader q(db, lowest.arg(started ? past : QString(), more ? upTo : QString()), values);
            if (q.next() && !q.value(0).isNull()) {
                const qint64 id = q.value(0).toLongLong();
                if (!first || id < *first)
                    first = id;
            }
            afterDay = endDay;
            afterStay = endStay;
        }
        if (first)
            groups.push_back(Group{group, *first});
    }
    std::stable_sort(groups.begin(), groups.end(), [](const Group &a, const Group &b) { return a.first < b.first; });
    QStringList out;
    out.reserve(qsizetype(groups.size()));
    for (const Group &g : groups) {
        // The first stay's own spelling of its group: a seek by its id.
        platform::RowReader q(db, QStringLiteral("SELECT Grup FROM tamuhis WHERE id = ?"), {g.first});
        out << (q.next() ? q.text(0) : g.group.toString());
    }
    return out;
}

platform::Report cashierReport(const QSqlDatabase &db, CashierReport which, const Period &period,
                               const Cashier &cashier)
{
    const bool bills = which == CashierReport::Bills;
    platform::Report report(bills ? layouts::LapTagihanKamHis() : layouts::LaporanKasHis());
    platform::SteppedQuery read = linesByDate(bills ? QStringLiteral("*") : QStringLiteral("*, -TOTAL AS total1"),
                                              bills ? QStringLiteral("kas = 'N' AND kasir = ?") + NoPackage
                                                    : QStringLiteral("kas = 'Y' AND kasir = ?"));
    read.values = {cashier.id, platform::sqlDate(period.from), platform::sqlDate(period.to)};
    // By the index that leads with the payment flag and the cashier: no
    // seek or step passes over another cashier's lines.
    const GroupedRead grouped{read.from,
                              QStringLiteral("dept"),
                              QStringLiteral("tagihanhis_cashier_report"),
                              bills ? QStringLiteral("kas = 'N' AND kasir = ?") : QStringLiteral("kas = 'Y' AND kasir = ?"),
                              {cashier.id},
                              {},
                              std::move(read)};
    report.setSource(groupedSource(db, grouped, report.layout().boundFields()));
    stampHistory(db, report, period);
    for (const char *label : {"Label26", "Label27", "Label28"})
        report.setVisible(QString::fromLatin1(label), true);
    report.setCaption(QStringLiteral("Label28"), cashier.name);
    return report;
}

bool PrintCashierReport(QWidget *window, CashierReport which, const Period &period, const Cashier &cashier)
{
    return platform::runSourceReport(window, [&] { return cashierReport(core::hotelDb(), which, period, cashier); });
}

platform::Report groupBillsReport(const QSqlDatabase &db, const Period &period, const QString &group)
{
    platform::Report report(layouts::HisTagKamar());
    // A group without a name is the stays of an empty one, as its bound
    // text always read.
    report.setSource(stayLinesSource(db, period, group.isNull() ? QStringLiteral("") : group,
                                     report.layout().boundFields()));
    stampHistory(db, report, period);
    report.setVisible(QStringLiteral("Label26"), true);
    report.setVisible(QStringLiteral("Label27"), true);
    report.setCaption(QStringLiteral("Label27"), group);
    return report;
}

bool PrintGroupBills(QWidget *window, const Period &period, const QString &group)
{
    return platform::runSourceReport(window, [&] { return groupBillsReport(core::hotelDb(), period, group); });
}

bool PrintTransactionsPerAccount(QWidget *window, QProgressBar *P1, const Period &period)
{
    const QSqlDatabase db = core::hotelDb();
    std::shared_ptr<const platform::ReportSource> source;
    try {
        source = transactionSource(db, period, platform::progressOn(P1), LinesSortedInScratch);
    } catch (const platform::DbError &e) {
        platform::reportFailure(window, e, platform::texts::PreviewFailed, platform::programTitle());
        return false;
    }
    if (!source) {
        platform::notice(platform::texts::NoReportLines, QString(), window);
        return false;
    }
    return platform::runReport(window, OnFailure::Stop, platform::texts::PreviewFailed, [&] {
        platform::Report report(layouts::LapTransPerPos());
        report.setSource(source);
        records::stampReport(db, report, OnFailure::Stop);
        report.setCaption(QStringLiteral("Label33"), period.fromText);
        report.setCaption(QStringLiteral("Label34"), period.toText);
        return report;
    });
}

std::shared_ptr<const platform::ReportSource> transactionLines(const QSqlDatabase &db, const Period &period,
                                                               int sortedUpTo)
{
    return transactionSource(db, period, platform::Progress(), sortedUpTo);
}

#undef STAY_LINE_COLUMNS

} // namespace reports
