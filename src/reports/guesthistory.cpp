#include "reports/guesthistory.h"

#include "platform/dates.h"
#include "platform/queries.h"
#include "platform/sqlsearch.h"

namespace reports {

namespace {

const QString Columns = QStringLiteral("SELECT id, nokamar, notagihan, nama, tanggal_ci, tanggal_co FROM tamuhis ");

// The dates as the grid shows them: the short form.
platform::Rows shown(platform::Rows rows)
{
    for (QVariantList &row : rows.data) {
        for (int c : {4, 5}) {
            const QDate date = platform::dateFromSql(row.value(c));
            if (date.isValid())
                row[c] = platform::shortDateText(date);
        }
    }
    return rows;
}

QString dateColumn(StayDate which)
{
    return which == StayDate::CheckIn ? QStringLiteral("tanggal_ci") : QStringLiteral("tanggal_co");
}

} // namespace

platform::Rows guestHistoryRows(const QSqlDatabase &db)
{
    return shown(platform::queryRows(db, Columns + QStringLiteral("ORDER BY tanggal_ci, id")));
}

QStringList travelNames(const QSqlDatabase &db)
{
    const platform::Rows rows = platform::queryRows(
        db, QStringLiteral("SELECT DISTINCT COALESCE(namatravel, '') FROM tamuhis ORDER BY 1"));
    QStringList out;
    for (int i = 0; i < rows.count(); ++i)
        out << rows.value(i, 0).toString();
    return out;
}

QList<QDate> stayDates(const QSqlDatabase &db, StayDate which)
{
    const QString column = dateColumn(which);
    const platform::Rows rows = platform::queryRows(
        db, QStringLiteral("SELECT DISTINCT %1 FROM tamuhis ORDER BY %1").arg(column));
    QList<QDate> out;
    for (int i = 0; i < rows.count(); ++i) {
        const QDate date = platform::dateFromSql(rows.value(i, 0));
        if (!out.contains(date)) // a null and an unreadable date are one entry
            out << date;
    }
    return out;
}

platform::Rows guestHistoryOfTravel(const QSqlDatabase &db, const QString &name)
{
    return shown(platform::queryRows(db, Columns + QStringLiteral("WHERE COALESCE(namatravel, '') = ? "
                                                                  "ORDER BY tanggal_ci, id"),
                                     {name}));
}

platform::Rows guestHistoryOfDate(const QSqlDatabase &db, StayDate which, const QDate &date)
{
    const QString column = dateColumn(which);
    if (!date.isValid())
        return shown(platform::queryRows(
            db, Columns + QStringLiteral("WHERE %1 IS NULL OR %1 = '' ORDER BY %1, id").arg(column)));
    return shown(platform::queryRows(db, Columns + QStringLiteral("WHERE %1 = ? ORDER BY %1, id").arg(column),
                                     {platform::sqlDate(date)}));
}

platform::Rows searchGuestHistory(const QSqlDatabase &db, const QString &text)
{
    const QString pattern = platform::likeContaining(text.trimmed());
    return shown(platform::queryRows(db,
                                     Columns + QStringLiteral("WHERE nama LIKE ? ") + platform::LikeEscape +
                                         QStringLiteral(" OR nokamar LIKE ? ") + platform::LikeEscape +
                                         QStringLiteral(" ORDER BY nama, id"),
                                     {pattern, pattern}));
}

} // namespace reports
