#pragma once

// The Booking List's rows read the plain way, every row at once: what the
// list must show, page by page, as the clerk scrolls.

#include "frontoffice/bookinglist.h"
#include "platform/database.h"
#include "platform/listfilters.h"
#include "platform/rows.h"
#include "platform/sqlsearch.h"
#include "records/reservations.h"

#include <QList>

#include <optional>

namespace frontoffice {

namespace detail {

inline QString selectAllBookings()
{
    return QStringLiteral("SELECT ") + bookingListColumns() + QStringLiteral(" FROM reservasi ");
}

inline platform::Rows bookingRowsOf(platform::Sql &q)
{
    q.exec();
    return platform::readRows(q, records::reservationColumns());
}

} // namespace detail

// Every reservation by arrival date, then by entry.
inline platform::Rows bookingsAll(const QSqlDatabase &db)
{
    platform::Sql q(db, detail::selectAllBookings() + QStringLiteral("ORDER BY tanggal_CI, ID"));
    return detail::bookingRowsOf(q);
}

// The reservations whose filter column holds the value (bound); a null value
// lists the rows whose column is Null or empty. Arrival date, then entry.
inline platform::Rows bookingsWhere(const QSqlDatabase &db, BookingFilter filter, const QVariant &value)
{
    constexpr platform::Unset Empty = platform::Unset::NullOrEmpty;
    platform::Sql q(db, detail::selectAllBookings() + QStringLiteral("WHERE ") +
                            platform::filterCondition(bookingFilterColumn(filter), value, Empty) +
                            QStringLiteral(" ORDER BY tanggal_CI, ID"));
    if (!platform::isUnset(value, Empty))
        q.bind(value);
    return detail::bookingRowsOf(q);
}

// The reservations whose name or number contains the text (trimmed; '%' and
// '_' match only themselves), in order of entry.
inline platform::Rows bookingsMatching(const QSqlDatabase &db, const QString &text)
{
    const QString pattern = platform::likeContaining(text.trimmed());
    platform::Sql q(db, detail::selectAllBookings() + QStringLiteral("WHERE nama LIKE ? ") + platform::LikeEscape +
                            QStringLiteral(" OR norsv LIKE ? ") + platform::LikeEscape + QStringLiteral(" ORDER BY ID"));
    q.bind(pattern).bind(pattern);
    return detail::bookingRowsOf(q);
}

// The sum of pax over the rows; a row without pax counts 0.
inline qint64 paxTotal(const platform::Rows &rows)
{
    qint64 total = 0;
    for (int r = 0; r < rows.count(); ++r)
        total += rows.value(r, records::ReservationCol::pax).toLongLong();
    return total;
}

// The colour of each row as the list paints it: none for a list of fewer
// than two rows.
inline QList<std::optional<std::uint32_t>> bookingColours(const platform::Rows &rows, const QDate &today,
                                                          bool withArrivals)
{
    QList<std::optional<std::uint32_t>> out(rows.count());
    if (rows.count() < 2)
        return out;
    for (int r = 0; r < rows.count(); ++r)
        out[r] = bookingColour(rows.data.at(r), today, withArrivals);
    return out;
}

} // namespace frontoffice
