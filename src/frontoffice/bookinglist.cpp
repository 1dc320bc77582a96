#include "frontoffice/bookinglist.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/listfilters.h"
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

Rows bookingNumbered(const QSqlDatabase &db, const QString &norsv)
{
    Sql q(db, selectAll() + QStringLiteral("WHERE norsv = ?"));
    q.bind(norsv);
    return rowsOf(q);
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

QList<std::optional<std::uint32_t>> bookingColours(const Rows &rows, const QDate &today, bool withArrivals)
{
    using namespace records;
    QList<std::optional<std::uint32_t>> out(rows.count());
    if (rows.count() < 2)
        return out;
    // Cells are read in place and a list's repeated arrival date is read
    // once: this runs over every row of the list on each fill.
    const QVariant none;
    const auto cell = [&](int r, int c) -> const QVariant & {
        const QVariantList &row = rows.data.at(r);
        return c < row.size() ? row.at(c) : none;
    };
    const auto text = [](const QVariant &v) {
        return v.typeId() == QMetaType::QString ? QStringView(*static_cast<const QString *>(v.constData())).trimmed()
                                                : QStringView();
    };
    QVariant lastArrival;
    bool lastArrived = false;
    for (int r = 0; r < rows.count(); ++r) {
        const QStringView flag = text(cell(r, ReservationCol::Status_CI));
        const QStringView status = text(cell(r, ReservationCol::Status));
        if (flag == CheckedIn)
            out[r] = CheckedInColour;
        else if (status == ReservationStatus::Deleted || status == ReservationStatus::Cancel)
            out[r] = CancelledColour;
        else if (withArrivals) {
            const QVariant &value = cell(r, ReservationCol::tanggal_CI);
            if (r == 0 || value != lastArrival) {
                const QDate arrival = platform::dateFromSql(value);
                lastArrived = arrival.isValid() && arrival <= today;
                lastArrival = value;
            }
            if (lastArrived)
                out[r] = ArrivedColour;
        }
    }
    return out;
}

} // namespace frontoffice
