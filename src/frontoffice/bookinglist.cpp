#include "frontoffice/bookinglist.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/sqlsearch.h"
#include "records/reservations.h"

namespace frontoffice {

using platform::Rows;
using platform::Sql;

namespace {

const QString ByArrival = QStringLiteral(" ORDER BY tanggal_CI, ID");

QString selectAll()
{
    return QStringLiteral("SELECT ") + records::reservationColumnList() + QStringLiteral(" FROM reservasi ");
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
    return platform::readRows(q);
}

bool isEmptyValue(const QVariant &value)
{
    return value.isNull() || value.toString().isEmpty();
}

} // namespace

Rows bookingsAll(const QSqlDatabase &db)
{
    Sql q(db, selectAll() + ByArrival);
    return rowsOf(q);
}

QList<FilterValue> bookingFilterValues(const QSqlDatabase &db, BookingFilter filter)
{
    const QString column = columnOf(filter);
    Sql q(db, QStringLiteral("SELECT DISTINCT ") + column + QStringLiteral(" FROM reservasi ORDER BY ") + column);
    q.exec();
    QList<FilterValue> out;
    bool emptyOffered = false;
    while (q.next()) {
        const QVariant value = q.value(0);
        if (isEmptyValue(value)) {
            if (!emptyOffered)
                out.append({QString(), QVariant()});
            emptyOffered = true;
            continue;
        }
        QString text = value.toString();
        if (filter == BookingFilter::Arrival) {
            const QDate date = platform::dateFromSql(value);
            if (date.isValid())
                text = platform::shortDateText(date);
        }
        out.append({text, value});
    }
    return out;
}

Rows bookingsWhere(const QSqlDatabase &db, BookingFilter filter, const QVariant &value)
{
    const QString column = columnOf(filter);
    if (isEmptyValue(value)) {
        Sql q(db, selectAll() + QStringLiteral("WHERE ") + column + QStringLiteral(" IS NULL OR ") + column +
                      QStringLiteral(" = ''") + ByArrival);
        return rowsOf(q);
    }
    Sql q(db, selectAll() + QStringLiteral("WHERE ") + column + QStringLiteral(" = ?") + ByArrival);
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
    for (int r = 0; r < rows.count(); ++r) {
        const QString flag = rows.value(r, ReservationCol::Status_CI).toString().trimmed();
        const QString status = rows.value(r, ReservationCol::Status).toString().trimmed();
        if (flag == CheckedIn)
            out[r] = CheckedInColour;
        else if (status == ReservationStatus::Deleted || status == ReservationStatus::Cancel)
            out[r] = CancelledColour;
        else if (withArrivals) {
            const QDate arrival = platform::dateFromSql(rows.value(r, ReservationCol::tanggal_CI));
            if (arrival.isValid() && arrival <= today)
                out[r] = ArrivedColour;
        }
    }
    return out;
}

} // namespace frontoffice
