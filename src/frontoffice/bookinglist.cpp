#include "frontoffice/bookinglist.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/listfilters.h"
#include "platform/rowreader.h"
#include "platform/steppedreader.h"
#include "platform/sqlsearch.h"
#include "records/reservations.h"

#include <QHash>

#include <algorithm>

namespace frontoffice {

using platform::Rows;
using platform::Sql;

namespace {

const QString ByArrival = QStringLiteral(" ORDER BY tanggal_CI, ID");
const QString ByArrivalBackwards = QStringLiteral(" ORDER BY tanggal_CI DESC, ID DESC");

platform::SteppedQuery viewRows(const QString &where, const QVariantList &values, const QStringList &order)
{
    return {QString(), QStringLiteral("reservasi"), where, values, order, {}};
}

QStringList arrivalOrder()
{
    return {QStringLiteral("tanggal_CI"), QStringLiteral("ID")};
}

QString selectAll()
{
    return QStringLiteral("SELECT ") + bookingListColumns() + QStringLiteral(" FROM reservasi ");
}

} // namespace

QString bookingFilterColumn(BookingFilter filter)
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

namespace {

Rows rowsOf(Sql &q)
{
    q.exec();
    return platform::readRows(q, records::reservationColumns());
}

constexpr platform::Unset Empty = platform::Unset::NullOrEmpty;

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

QList<FilterValue> bookingFilterValues(const QSqlDatabase &db, BookingFilter filter)
{
    return platform::filterValues(db, QStringLiteral("reservasi"), bookingFilterColumn(filter),
                                  filter == BookingFilter::Arrival, Empty);
}

namespace {

// The IDs of a query whose first column is ID. `rows` is the view, for
// bookingPrintSource.
BookingKeys keysOf(const QSqlDatabase &db, const QString &sql, const QVariantList &values,
                   platform::SteppedQuery rows)
{
    BookingKeys keys;
    platform::RowReader reader(db, sql, values);
    while (reader.next())
        keys.ids << reader.value(0).toLongLong();
    keys.count = int(keys.ids.size());
    keys.rows = std::move(rows);
    return keys;
}

} // namespace

BookingTotals bookingTotalsAll(const QSqlDatabase &db)
{
    BookingTotals totals;
    platform::RowReader total(db, QStringLiteral("SELECT COUNT(*), SUM(pax) FROM reservasi"), {});
    if (total.next()) {
        totals.count = int(total.value(0).toLongLong());
        totals.pax = total.value(1).toLongLong(); // Null (no rows) reads 0
    }
    return totals;
}

BookingKeys bookingKeysAll(const QSqlDatabase &db)
{
    // The first screen's rows in one read along the arrival index, their
    // IDs and pax with them; the IDs of a later page from the same index as
    // the clerk scrolls (OFFSET skips index entries, not table rows).
    // Counting every row waits until the first screen shows, unless the
    // first screen holds them all.
    Sql q(db, selectAll() + ByArrival + QStringLiteral(" LIMIT ?"));
    q.bind(FirstScreenRows);
    Rows first = rowsOf(q);
    BookingKeys keys;
    for (const QVariantList &row : first.data)
        keys.pax += row.value(records::ReservationCol::pax).toLongLong(); // Null reads 0
    keys.count = first.count();
    keys.totalsPending = keys.count == FirstScreenRows;
    keys.firstRows = std::move(first.data);
    keys.idsAt = platform::idsByPage(QStringLiteral("SELECT ID FROM reservasi") + ByArrival);
    keys.rows = viewRows(QString(), {}, arrivalOrder());
    return keys;
}

namespace {

using IdsAt = std::function<QList<qint64>(const QSqlDatabase &db, int first, int n)>;

// The pages of a view of `count` rows, each read from the nearer end of its
// index: a page in the back half by the order reversed, its OFFSET counted
// from the last row, so the last page (where a filter's view opens) skips
// no entries however long the view.
IdsAt fromNearerEnd(IdsAt forwards, IdsAt backwards, int count)
{
    return [forwards = std::move(forwards), backwards = std::move(backwards), count](const QSqlDatabase &db, int first,
                                                                                      int n) {
        if (first <= count - (first + n))
            return forwards(db, first, n);
        const int end = std::min(first + n, count);
        QList<qint64> ids = backwards(db, count - end, end - first);
        std::reverse(ids.begin(), ids.end());
        return ids;
    };
}

} // namespace

BookingKeys bookingKeysWhere(const QSqlDatabase &db, BookingFilter filter, const QVariant &value)
{
    const QString column = bookingFilterColumn(filter);
    // Arrival, partner, group and status each lead an index that holds the
    // rows in arrival order (the partner's, the group's and the status's
    // hold the pax as well): the count and the pax come from one statement
    // over it, and the IDs of a page (the last one first: the view opens on
    // its last row) as the clerk scrolls, by OFFSET over its entries, so no
    // screen reads the IDs of every row of a long filter. A Null and an
    // empty value are two runs of the index, merged.
    const bool unset = platform::isUnset(value, Empty);
    const QString where = unset ? platform::filterCondition(column, value, Empty) : column + QStringLiteral(" = ?");
    const QVariantList values = unset ? QVariantList() : QVariantList{value};
    BookingKeys keys;
    platform::RowReader total(db, QStringLiteral("SELECT COUNT(*), SUM(pax) FROM reservasi WHERE ") + where, values);
    if (total.next()) {
        keys.count = int(total.value(0).toLongLong());
        keys.pax = total.value(1).toLongLong(); // Null (no rows) reads 0
    }
    if (!unset) {
        const QString select = QStringLiteral("SELECT ID FROM reservasi WHERE ") + where;
        keys.idsAt = fromNearerEnd(platform::idsByPage(select + ByArrival, values),
                                   platform::idsByPage(select + ByArrivalBackwards, values), keys.count);
    } else {
        const QString run = QStringLiteral("SELECT ID, tanggal_CI FROM reservasi WHERE ") + column;
        const QString runs = run + QStringLiteral(" IS NULL UNION ALL ") + run + QStringLiteral(" = ''");
        keys.idsAt = fromNearerEnd(platform::idsByPage(runs + QStringLiteral(" ORDER BY 2, 1")),
                                   platform::idsByPage(runs + QStringLiteral(" ORDER BY 2 DESC, 1 DESC")), keys.count);
    }
    keys.rows = viewRows(where, values, arrivalOrder());
    return keys;
}

BookingKeys bookingKeysMatching(const QSqlDatabase &db, const QString &text)
{
    const QString pattern = platform::likeContaining(text.trimmed());
    const QString where = QStringLiteral("nama LIKE ? ") + platform::LikeEscape + QStringLiteral(" OR norsv LIKE ? ") +
                          platform::LikeEscape;
    return keysOf(db, QStringLiteral("SELECT ID FROM reservasi WHERE ") + where + QStringLiteral(" ORDER BY ID"),
                  {pattern, pattern}, viewRows(where, {pattern, pattern}, {QStringLiteral("ID")}));
}

std::shared_ptr<const platform::ReportSource> bookingPrintSource(const QSqlDatabase &db, const BookingKeys &keys)
{
    if (keys.rows.order.isEmpty())
        return nullptr; // no view read yet
    static const platform::ReportRow::Columns fields = platform::ReportRow::columns(
        {QStringLiteral("n1"), QStringLiteral("t1"), QStringLiteral("t2"), QStringLiteral("t3"), QStringLiteral("t4"),
         QStringLiteral("t5"), QStringLiteral("t6"), QStringLiteral("t7"), QStringLiteral("t8"), QStringLiteral("t9")});
    platform::SteppedQuery view = keys.rows;
    view.columns = QStringLiteral("norsv, nama, tanggal_CI, Tanggal_CO, tanggal_rs, nokamar, Status, pax, Status_CI");
    view.keyedByRowId = true; // every order of the view ends with ID
    return std::make_shared<const platform::ReportSource>(
        db, std::move(view), platform::SteppedReader::DefaultStep, [](platform::SteppedReader &reader, int row) {
            const int columns = reader.columnCount();
            std::vector<QVariant> values;
            values.reserve(std::size_t(columns) + 1);
            // The running number as the work table handed it: a count in units.
            values.emplace_back(double(row + 1));
            for (int c = 0; c < columns; ++c)
                values.push_back(reader.value(c));
            return platform::ReportRow(fields, std::move(values));
        });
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

} // namespace frontoffice
