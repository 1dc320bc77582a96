/*
 * Builds the queries behind the in-house list and turns the rows they return into counts, colours
 * and button states. The reads of whole stays start from one column list over tamu and pass
 * through one helper that executes the statement and reads the rows, so their cells can be
 * addressed by records::StayCol. The counting and colouring functions take rows already read and
 * run no query, so they describe exactly the list they are given.
 */
#include "frontoffice/datatamulist.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/listfilters.h"
#include "platform/sqlsearch.h"
#include "records/stays.h"

namespace frontoffice {

using platform::Rows;
using platform::Sql;

namespace {

// The leading space lets this follow a condition directly. Within one room the id decides the
// order.
const QString ByRoom = QStringLiteral(" ORDER BY nokamar, id");

QString selectAll()
{
    return QStringLiteral("SELECT ") + records::stayColumnList() + QStringLiteral(" FROM tamu ");
}

// The name goes into the SQL text itself, where a column cannot be bound, so it must come from
// this fixed set.
QString columnOf(InHouseFilter filter)
{
    switch (filter) {
    case InHouseFilter::CheckIn:
        return QStringLiteral("tanggal_CI");
    case InHouseFilter::CheckOut:
        return QStringLiteral("Tanggal_CO");
    case InHouseFilter::Travel:
        return QStringLiteral("namatravel");
    case InHouseFilter::Group:
        return QStringLiteral("grup");
    }
    return QStringLiteral("grup");
}

bool isDateFilter(InHouseFilter filter)
{
    return filter == InHouseFilter::CheckIn || filter == InHouseFilter::CheckOut;
}

Rows rowsOf(Sql &q)
{
    q.exec();
    return platform::readRows(q);
}

// Blank text counts as unset in this list.
constexpr platform::Unset Blank = platform::Unset::NullOrBlank;

} // namespace

Rows staysByCheckIn(const QSqlDatabase &db)
{
    Sql q(db, selectAll() + QStringLiteral("ORDER BY tanggal_CI DESC, id DESC"));
    return rowsOf(q);
}

Rows staysByRoom(const QSqlDatabase &db)
{
    Sql q(db, selectAll() + ByRoom);
    return rowsOf(q);
}

QList<FilterValue> inHouseFilterValues(const QSqlDatabase &db, InHouseFilter filter)
{
    return platform::filterValues(db, QStringLiteral("tamu"), columnOf(filter), isDateFilter(filter), Blank);
}

Rows staysWhere(const QSqlDatabase &db, InHouseFilter filter, const QVariant &value)
{
    // The condition and the binding below decide by the same Blank rule whether the value is
    // unset. They must stay in step, since an unset value is not bound.
    Sql q(db, selectAll() + QStringLiteral("WHERE ") + platform::filterCondition(columnOf(filter), value, Blank) +
                  ByRoom);
    if (!platform::isUnset(value, Blank))
        q.bind(value);
    return rowsOf(q);
}

Rows staysMatching(const QSqlDatabase &db, const QString &text)
{
    const QString pattern = platform::likeContaining(text.trimmed());
    // The OR stands without parentheses because it is the whole condition. A further AND would
    // need them, or it would apply to the name alone.
    Sql q(db, selectAll() + QStringLiteral("WHERE nokamar LIKE ? ") + platform::LikeEscape +
                  QStringLiteral(" OR nama LIKE ? ") + platform::LikeEscape + ByRoom);
    q.bind(pattern).bind(pattern);
    return rowsOf(q);
}

InHouseCounts inHouseCounts(const Rows &rows)
{
    InHouseCounts counts;
    for (int r = 0; r < rows.count(); ++r) {
        if (rows.value(r, records::StayCol::status).toString() != records::InHouse)
            continue;
        ++counts.rooms;
        counts.pax += rows.value(r, records::StayCol::pax).toLongLong(); // Null reads 0
    }
    return counts;
}

QString checkInTimeText(const QVariant &time)
{
    const QTime t = platform::timeFromSql(time);
    if (!t.isValid())
        return time.toString();
    // By hand: a format string is parsed anew on every call, and this runs
    // for every row of the list.
    const auto two = [](int n) { return QString(QChar(u'0' + n / 10)) + QChar(u'0' + n % 10); };
    return two(t.hour()) + QLatin1Char(':') + two(t.minute()) + QLatin1Char(':') + two(t.second());
}

QList<bool> checkedOutRows(const Rows &rows, int fromRows)
{
    QList<bool> out(rows.count(), false);
    // The list returned has one entry per row even when nothing is painted: one checked-out row
    // with fromRows 2 gives {false}.
    if (rows.count() < fromRows)
        return out;
    for (int r = 0; r < rows.count(); ++r)
        out[r] = !rows.value(r, records::StayCol::waktuCO).toString().trimmed().isEmpty();
    return out;
}

std::optional<bool> isBirthday(const QVariant &born, const QDate &today)
{
    const QDate date = platform::dateFromSql(born);
    if (!date.isValid())
        return std::nullopt;
    // The year plays no part. A guest born on 29 February matches only on a 29 February.
    return date.month() == today.month() && date.day() == today.day();
}

namespace {

// The lock family of each key-card button, compared exactly.
const std::array<QString, KeyCardButtons> &lockFamilies()
{
    // The order must follow KeyCardButton, because a position found here is used as the index into
    // both button arrays.
    static const std::array<QString, KeyCardButtons> families{
        QStringLiteral("Xeeder"), QStringLiteral("Onindo"), QStringLiteral("Dlock"), QStringLiteral("EGuard"),
        QStringLiteral("EGuard-Y8")};
    return families;
}

} // namespace

GuestListButtons guestListButtons(const GuestListRights &rights, bool keyCardsInUse, const QString &family)
{
    GuestListButtons b;
    b.edit = rights.T16;
    b.extend = rights.T17;
    b.transfer = rights.T18;
    b.print = rights.T19;
    b.keyCardShown.fill(true);
    b.keyCardEnabled.fill(keyCardsInUse);
    if (!keyCardsInUse)
        return b;
    const auto &families = lockFamilies();
    for (int i = 0; i < KeyCardButtons; ++i) {
        if (families[std::size_t(i)] != family)
            continue;
        // "Dlock" matches at 2, so the shown flags become false, false, true, false, false.
        // "dlock" matches nothing and leaves all five as filled above.
        b.keyCardShown.fill(false);
        b.keyCardShown[std::size_t(i)] = true;
    }
    return b;
}

} // namespace frontoffice
