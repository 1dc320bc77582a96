#include "reports/guesthistory.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/rowreader.h"
#include "platform/sqlsearch.h"

#include <QHash>

namespace reports {

namespace {

QString dateColumn(StayDate which)
{
    return which == StayDate::CheckIn ? QStringLiteral("tanggal_ci") : QStringLiteral("tanggal_co");
}

// The ids of a query whose first column is id, in its order.
GuestHistoryKeys keysOf(const QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    GuestHistoryKeys keys;
    platform::RowReader reader(db, sql, values);
    while (reader.next())
        keys.ids << reader.value(0).toLongLong();
    keys.count = int(keys.ids.size());
    return keys;
}

// A row as the picker shows it: the dates in the short form.
QVariantList shownRow(QVariantList row)
{
    for (int c : {4, 5}) {
        if (c >= row.size())
            continue;
        const QDate date = platform::dateFromSql(row.at(c));
        if (date.isValid())
            row[c] = platform::shortDateText(date);
    }
    return row;
}

QString selectColumns()
{
    return QStringLiteral("SELECT ") + guestHistoryColumns().join(QStringLiteral(", ")) + QStringLiteral(" FROM tamuhis");
}

} // namespace

QStringList guestHistoryColumns()
{
    return {QStringLiteral("id"),   QStringLiteral("nokamar"),    QStringLiteral("notagihan"),
            QStringLiteral("nama"), QStringLiteral("tanggal_ci"), QStringLiteral("tanggal_co")};
}

GuestHistoryKeys guestHistoryAll(const QSqlDatabase &db)
{
    // The first screen's stays in one read along the check-in index; a
    // later page's ids from that index alone (OFFSET skips index entries,
    // not stays); the count, from the smallest index, after the first
    // screen shows.
    platform::FirstScreen list;
    const QString order = QStringLiteral(" ORDER BY tanggal_ci, id");
    list.rows = selectColumns() + order;
    list.keys = QStringLiteral("SELECT id FROM tamuhis") + order;
    list.count = QStringLiteral("SELECT COUNT(*) FROM tamuhis");
    list.screen = FirstScreenRows;
    list.shape = shownRow;
    return platform::firstScreenKeys(db, list);
}

QStringList travelNames(const QSqlDatabase &db)
{
    // The names in the order of their index; Null and the empty text, which
    // both sort first, are the one empty entry.
    platform::RowReader q(db, QStringLiteral("SELECT DISTINCT namatravel FROM tamuhis ORDER BY namatravel"));
    QStringList out;
    while (q.next()) {
        const QString name = q.value(0).toString();
        if (name.isEmpty() && !out.isEmpty() && out.constLast().isEmpty())
            continue;
        out << name;
    }
    return out;
}

QList<QDate> stayDates(const QSqlDatabase &db, StayDate which)
{
    const QString column = dateColumn(which);
    platform::RowReader q(db, QStringLiteral("SELECT DISTINCT %1 FROM tamuhis ORDER BY %1").arg(column));
    QList<QDate> out;
    while (q.next()) {
        const QDate date = platform::dateFromSql(q.value(0));
        if (!out.contains(date)) // a null and an unreadable date are one entry
            out << date;
    }
    return out;
}

GuestHistoryKeys guestHistoryOfTravel(const QSqlDatabase &db, const QString &name)
{
    // The travel index holds a name's stays in check-in order; the stays
    // without a name are its runs of Null and of the empty text, merged.
    if (!name.isEmpty())
        return keysOf(db, QStringLiteral("SELECT id FROM tamuhis WHERE namatravel = ? ORDER BY tanggal_ci, id"), {name});
    const QString run = QStringLiteral("SELECT id, tanggal_ci FROM tamuhis WHERE namatravel ");
    return keysOf(db, run + QStringLiteral("IS NULL UNION ALL ") + run + QStringLiteral("= '' ORDER BY 2, 1"));
}

GuestHistoryKeys guestHistoryOfDate(const QSqlDatabase &db, StayDate which, const QDate &date)
{
    const QString column = dateColumn(which);
    if (!date.isValid()) {
        const QString run = QStringLiteral("SELECT id, %1 FROM tamuhis WHERE %1 ").arg(column);
        return keysOf(db, run + QStringLiteral("IS NULL UNION ALL ") + run + QStringLiteral("= '' ORDER BY 2, 1"));
    }
    return keysOf(db, QStringLiteral("SELECT id FROM tamuhis WHERE %1 = ? ORDER BY %1, id").arg(column),
                  {platform::sqlDate(date)});
}

GuestHistoryKeys searchGuestHistory(const QSqlDatabase &db, const QString &text)
{
    // The name index holds the room too: the search reads it alone, in
    // name order, never the stays themselves.
    const QString pattern = platform::likeContaining(text.trimmed());
    return keysOf(db,
                  QStringLiteral("SELECT id FROM tamuhis WHERE nama LIKE ? ") + platform::LikeEscape +
                      QStringLiteral(" OR nokamar LIKE ? ") + platform::LikeEscape + QStringLiteral(" ORDER BY nama, id"),
                  {pattern, pattern});
}

QList<QVariantList> guestHistoryWithIds(const QSqlDatabase &db, const QList<qint64> &ids)
{
    QList<QVariantList> out(ids.size());
    if (ids.isEmpty())
        return out;
    const QStringList marks(ids.size(), QStringLiteral("?"));
    QVariantList values;
    values.reserve(ids.size());
    for (qint64 id : ids)
        values << id;
    platform::RowReader q(db, selectColumns() + QStringLiteral(" WHERE id IN (") + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                          values);
    QHash<qint64, int> at; // id -> its place in ids
    at.reserve(ids.size());
    for (int i = int(ids.size()) - 1; i >= 0; --i)
        at.insert(ids.at(i), i);
    const int columns = q.columnCount();
    while (q.next()) {
        const auto found = at.constFind(q.value(0).toLongLong());
        if (found == at.cend())
            continue;
        QVariantList row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row << q.value(c);
        out[*found] = shownRow(std::move(row));
    }
    return out;
}

} // namespace reports
