#include "frontoffice/bookinglist.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/listfilters.h"
#include "platform/rowreader.h"
#include "platform/sqlsearch.h"
#include "records/reservations.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace frontoffice {

using platform::Rows;
using platform::Sql;

namespace {

const QString ByArrival = QStringLiteral(" ORDER BY tanggal_CI, ID");

QString selectAll()
{
    return QStringLiteral("SELECT ") + bookingListColumns() + QStringLiteral(" FROM reservasi ");
}

QString columnOf(BookingFilter filter)
{
    switch (filter) {
    case BookingFilter::Arrival:
        return QStringLiteral("tanggal_CI");
    case BookingFilter::Travel:
        return QStringLiteral("namatravel");
    case BookingFilter::Group:
        return QStringLiteral("Grup");
    case BookingFilter::Status:
        return QStringLiteral("Status");
    }
    return QStringLiteral("Status");
}

Rows rowsOf(Sql &q)
{
    q.exec();
    return platform::readRows(q, records::reservationColumns());
}

constexpr platform::Unset Empty = platform::Unset::NullOrEmpty;

// The order of ORDER BY tanggal_CI, ID: Null arrivals first, then the
// stored text compared as it stands, then the entry. The few hundred
// distinct arrival texts are ranked once, so the rows sort by two numbers.
void sortByArrival(Rows &rows)
{
    QHash<QString, int> distinct; // text -> its place in texts
    QStringList texts;
    std::vector<std::pair<int, qint64>> keys; // (distinct text, ID); -1 for a Null arrival
    keys.reserve(std::size_t(rows.count()));
    for (int r = 0; r < rows.count(); ++r) {
        const QVariantList &row = rows.data.at(r);
        const QVariant &arrival = row.at(records::ReservationCol::tanggal_CI);
        int text = -1;
        if (!arrival.isNull()) {
            const QString value = arrival.toString();
            const auto it = distinct.constFind(value);
            if (it != distinct.cend()) {
                text = *it;
            } else {
                text = int(texts.size());
                distinct.insert(value, text);
                texts << value;
            }
        }
        keys.emplace_back(text, row.at(0).toLongLong());
    }
    std::vector<int> byText(std::size_t(texts.size()));
    for (std::size_t i = 0; i < byText.size(); ++i)
        byText[i] = int(i);
    std::sort(byText.begin(), byText.end(), [&](int a, int b) {
        return QString::compare(texts.at(a), texts.at(b), Qt::CaseSensitive) < 0;
    });
    std::vector<int> rank(byText.size());
    for (std::size_t i = 0; i < byText.size(); ++i)
        rank[std::size_t(byText[i])] = int(i);
    for (auto &key : keys) {
        if (key.first >= 0)
            key.first = rank[std::size_t(key.first)];
    }
    std::vector<int> order(keys.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return keys[std::size_t(a)] < keys[std::size_t(b)]; });
    QList<QVariantList> sorted;
    sorted.reserve(rows.data.size());
    for (int r : order)
        sorted << std::move(rows.data[r]);
    rows.data = std::move(sorted);
}

} // namespace

QString bookingListColumns()
{
    using namespace records::ReservationCol;
    static const QString list = [] {
        const QList<int> read = {0 /* ID */, norsv, nama, tanggal_CI, Tanggal_CO, tanggal_rs, nokamar, Status, pax,
                                 namatravel, Status_CI};
        QStringList columns;
        for (int c : read)
            columns << records::reservationColumns().at(c);
        return columns.join(QStringLiteral(", "));
    }();
    return list;
}

Rows bookingsAll(const QSqlDatabase &db)
{
    // Every row in table order, sorted here: walking the arrival index
    // looks each row up in the table, which costs more for the whole table
    // than the reading itself.
    Sql q(db, selectAll());
    Rows rows = rowsOf(q);
    sortByArrival(rows);
    return rows;
}

QList<FilterValue> bookingFilterValues(const QSqlDatabase &db, BookingFilter filter)
{
    return platform::filterValues(db, QStringLiteral("reservasi"), columnOf(filter), filter == BookingFilter::Arrival,
                                  Empty);
}

namespace {

// The IDs of a query whose first column is ID, and the sum of its second
// (pax) when it has one.
BookingKeys keysOf(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    BookingKeys keys;
    platform::RowReader reader(db, sql, values);
    const bool withPax = reader.columnCount() > 1;
    while (reader.next()) {
        keys.ids << reader.value(0).toLongLong();
        if (withPax)
            keys.pax += reader.value(1).toLongLong(); // Null reads 0
    }
    keys.count = int(keys.ids.size());
    return keys;
}

} // namespace

QList<qint64> BookingKeys::idsFrom(const QSqlDatabase &db, int first, int n) const
{
    if (idsAt)
        return idsAt(db, first, n);
    return ids.mid(first, n);
}

BookingKeys bookingKeysAll(const QSqlDatabase &db)
{
    // The count and the sum in one pass; the IDs of a page later, from the
    // arrival index alone (OFFSET skips index entries, not table rows).
    BookingKeys keys;
    {
        platform::RowReader total(db, QStringLiteral("SELECT COUNT(*), SUM(pax) FROM reservasi"), {});
        if (total.next()) {
            keys.count = int(total.value(0).toLongLong());
            keys.pax = total.value(1).toLongLong(); // Null (no rows) reads 0
        }
    }
    keys.idsAt = [](const QSqlDatabase &on, int first, int n) {
        QList<qint64> ids;
        platform::RowReader page(on, QStringLiteral("SELECT ID FROM reservasi") + ByArrival +
                                         QStringLiteral(" LIMIT ? OFFSET ?"),
                                 {n, first});
        while (page.next())
            ids << page.value(0).toLongLong();
        return ids;
    };
    return keys;
}

BookingKeys bookingKeysWhere(const QSqlDatabase &db, BookingFilter filter, const QVariant &value)
{
    const QString column = columnOf(filter);
    if (filter == BookingFilter::Travel) {
        // The partner name has no index: one pass over the table finds the
        // rows and they are sorted after. "+tanggal_CI" keeps the arrival
        // index out of the ordering, as walking it would look up every
        // reservation to test the name.
        QVariantList values;
        if (!platform::isUnset(value, Empty))
            values << value;
        return keysOf(db,
                      QStringLiteral("SELECT ID, pax FROM reservasi WHERE ") +
                          platform::filterCondition(column, value, Empty) + QStringLiteral(" ORDER BY +tanggal_CI, ID"),
                      values);
    }
    // Arrival, group and status each lead an index that holds the rows in
    // arrival order (the group's and the status's hold the pax as well), so
    // the rows come in list order without a sort. A Null and an empty value
    // are two runs of the index, merged.
    if (!platform::isUnset(value, Empty)) {
        return keysOf(db, QStringLiteral("SELECT ID, pax FROM reservasi WHERE ") + column + QStringLiteral(" = ?") + ByArrival,
                      {value});
    }
    const QString run = QStringLiteral("SELECT ID, pax, tanggal_CI FROM reservasi WHERE ") + column;
    return keysOf(db, run + QStringLiteral(" IS NULL UNION ALL ") + run + QStringLiteral(" = '' ORDER BY 3, 1"), {});
}

BookingKeys bookingKeysMatching(const QSqlDatabase &db, const QString &text)
{
    const QString pattern = platform::likeContaining(text.trimmed());
    return keysOf(db,
                  QStringLiteral("SELECT ID FROM reservasi WHERE nama LIKE ? ") + platform::LikeEscape +
                      QStringLiteral(" OR norsv LIKE ? ") + platform::LikeEscape + QStringLiteral(" ORDER BY ID"),
                  {pattern, pattern});
}

QList<QVariantList> bookingsWithIds(const QSqlDatabase &db, const QList<qint64> &ids)
{
    QList<QVariantList> out(ids.size());
    if (ids.isEmpty())
        return out;
    QStringList marks(ids.size(), QStringLiteral("?"));
    Sql q(db, selectAll() + QStringLiteral("WHERE ID IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'));
    for (qint64 id : ids)
        q.bind(id);
    const Rows rows = rowsOf(q);
    QHash<qint64, int> at; // ID -> its row in rows
    at.reserve(rows.count());
    for (int r = 0; r < rows.count(); ++r)
        at.insert(rows.data.at(r).at(0).toLongLong(), r);
    for (int i = 0; i < ids.size(); ++i) {
        const auto found = at.constFind(ids.at(i));
        if (found != at.cend())
            out[i] = rows.data.at(*found);
    }
    return out;
}

Rows bookingsWhere(const QSqlDatabase &db, BookingFilter filter, const QVariant &value)
{
    Sql q(db, selectAll() + QStringLiteral("WHERE ") + platform::filterCondition(columnOf(filter), value, Empty) +
                  ByArrival);
    if (!platform::isUnset(value, Empty))
        q.bind(value);
    return rowsOf(q);
}

Rows bookingsMatching(const QSqlDatabase &db, const QString &text)
{
    const QString pattern = platform::likeContaining(text.trimmed());
    Sql q(db, selectAll() + QStringLiteral("WHERE nama LIKE ? ") + platform::LikeEscape +
                  QStringLiteral(" OR norsv LIKE ? ") + platform::LikeEscape + QStringLiteral(" ORDER BY ID"));
    q.bind(pattern).bind(pattern);
    return rowsOf(q);
}

qint64 paxTotal(const Rows &rows)
{
    qint64 total = 0;
    for (int r = 0; r < rows.count(); ++r)
        total += rows.value(r, records::ReservationCol::pax).toLongLong(); // Null reads 0
    return total;
}

std::optional<std::uint32_t> bookingColour(const QVariantList &row, const QDate &today, bool withArrivals)
{
    using namespace records;
    const auto text = [&](int c) {
        const QVariant *v = c < row.size() ? &row.at(c) : nullptr;
        return v && v->typeId() == QMetaType::QString
                   ? QStringView(*static_cast<const QString *>(v->constData())).trimmed()
                   : QStringView();
    };
    const QStringView flag = text(ReservationCol::Status_CI);
    const QStringView status = text(ReservationCol::Status);
    if (flag == CheckedIn)
        return CheckedInColour;
    if (status == ReservationStatus::Deleted || status == ReservationStatus::Cancel)
        return CancelledColour;
    if (withArrivals && ReservationCol::tanggal_CI < row.size()) {
        const QDate arrival = platform::dateFromSql(row.at(ReservationCol::tanggal_CI));
        if (arrival.isValid() && arrival <= today)
            return ArrivedColour;
    }
    return std::nullopt;
}

QList<std::optional<std::uint32_t>> bookingColours(const Rows &rows, const QDate &today, bool withArrivals)
{
    QList<std::optional<std::uint32_t>> out(rows.count());
    if (rows.count() < 2)
        return out;
    for (int r = 0; r < rows.count(); ++r)
        out[r] = bookingColour(rows.data.at(r), today, withArrivals);
    return out;
}

} // namespace frontoffice
