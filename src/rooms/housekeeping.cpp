/*
 * Reads the room table for lists and charts, tallies and colours the rows by status, and passes a
 * hand cleaning on to the records code. Each list query is one fixed column list plus an optional
 * condition and an order, run through one helper. Column names in the SQL come from columnOf
 * alone, while the user's text is bound as a value.
 */
#include "rooms/housekeeping.h"

#include "platform/database.h"

#include <stdexcept>

namespace rooms {

using platform::Sql;

namespace {

// The columns stand in RoomListCol order, because callers read them by position. The trailing
// blank lets a WHERE be appended directly.
const QString ListColumns =
    QStringLiteral("SELECT id, nomor, tipe, Status, nokey, lokasi, keterangan FROM kamar ");
// The id settles ties, so rooms with equal numbers keep a fixed order.
const QString ByNumber = QStringLiteral(" ORDER BY nomor, id");
const QString ByLocation = QStringLiteral(" ORDER BY lokasi, id");

// The column a filter narrows by.
QString columnOf(RoomFilter filter)
{
    switch (filter) {
    case RoomFilter::Status:
        return QStringLiteral("Status");
    case RoomFilter::Type:
        return QStringLiteral("tipe");
    case RoomFilter::Location:
        return QStringLiteral("lokasi");
    case RoomFilter::All:
        break;
    }
    // Reached for All, which has no column; both callers return before asking for one.
    return QString();
}

platform::Rows run(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    Sql q(db, sql);
    for (const QVariant &v : values)
        q.bind(v);
    q.exec();
    return platform::readRows(q);
}

} // namespace

platform::Rows housekeepingRooms(const QSqlDatabase &db, RoomFilter filter, const QString &value)
{
    if (filter == RoomFilter::All)
        return run(db, ListColumns + ByNumber, {});
    const QString column = columnOf(filter);
    const QString order = filter == RoomFilter::Location ? ByLocation : ByNumber;
    // Missing and empty values are one entry in the filter list, so an empty choice must match
    // both; "= ?" would not match NULL.
    if (value.isEmpty())
        return run(db, ListColumns + QStringLiteral("WHERE (%1 IS NULL OR %1 = '')").arg(column) + order, {});
    return run(db, ListColumns + QStringLiteral("WHERE %1 = ?").arg(column) + order, {value});
}

QStringList housekeepingFilterValues(const QSqlDatabase &db, RoomFilter filter)
{
    if (filter == RoomFilter::All)
        return {};
    const QString column = columnOf(filter);
    Sql q(db, QStringLiteral("SELECT DISTINCT %1 FROM kamar ORDER BY %1").arg(column));
    q.exec();
    QStringList out;
    while (q.next()) {
        // NULL sorts first and the empty text right after it: one entry.
        const QString v = q.value(0).toString();
        // Comparing with the last entry is enough, since the sort puts the blanks side by side.
        if (v.isEmpty() && !out.isEmpty() && out.constLast().isEmpty())
            continue;
        out << v;
    }
    return out;
}

LegendCounts countLegend(const platform::Rows &rows, RoomFilter filter)
{
    LegendCounts c;
    c.total = rows.count();
    // Under the status filter an unlisted status, say "XX", raises only the total; under the
    // others it raises `other` too.
    for (int r = 0; r < rows.count(); ++r) {
        const QString s = rows.value(r, RoomListCol::Status).toString();
        if (s == QLatin1String("VC"))
            ++c.vc;
        else if (s == QLatin1String("VD"))
            ++c.vd;
        else if (s == QLatin1String("OC"))
            ++c.oc;
        else if (s == QLatin1String("OD"))
            ++c.od;
        else if (filter != RoomFilter::Status || s == QLatin1String("OOO") || s == QLatin1String("ENR"))
            ++c.other;
    }
    return c;
}

std::optional<std::uint32_t> statusColour(const QString &status)
{
    const QString s = status.trimmed();
    if (s == QLatin1String("OD") || s == QLatin1String("VD"))
        return DirtyColour;
    if (s == QLatin1String("OOO") || s == QLatin1String("ENR"))
        return OutOfOrderColour;
    return std::nullopt;
}

StatusChangeOutcome setCleanStatus(const QSqlDatabase &db, const QString &nomor, const QString &status,
                                   const QString &shown)
{
    // The comparison is exact, so "oc" or "OC " throws before the database is touched.
    if (status != QLatin1String("OC") && status != QLatin1String("VC"))
        throw std::invalid_argument("setCleanStatus: only OC or VC");
    return records::setRoomStatusAsShown(db, nomor, status, QStringLiteral("-"), shown);
}

} // namespace rooms
