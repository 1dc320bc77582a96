/*
 * Builds the Cashier list's queries over tamu and works out what the grid shows from the rows they
 * return. Each query starts from the same column list, so cells can be read by their StayCol
 * position whichever filter or search produced them. Null and empty values are treated alike
 * throughout, in the filters, the cell texts and the totals.
 */
#include "cashier/cashierlist.h"

#include "platform/database.h"
#include "platform/dates.h"
#include "platform/listfilters.h"
#include "platform/sqlsearch.h"
#include "records/stays.h"

namespace cashier {

using platform::Money;
using platform::Rows;
using platform::Sql;
using records::StayCol::harian;
using records::StayCol::totaltagihan;
using records::StayCol::waktuCO;

namespace {

// The room order breaks its ties by entry, so equal keys keep one order.
const QString ByRoom = QStringLiteral(" ORDER BY nokamar, id");
// Stays leaving on the same date keep the order of their id, so a reload does not shuffle them.
const QString ByCheckOut = QStringLiteral(" ORDER BY Tanggal_CO, id");

QString selectAll()
{
    // Ends in a space, so a WHERE can follow directly.
    return QStringLiteral("SELECT ") + records::stayColumnList() + QStringLiteral(" FROM tamu ");
}

QString columnOf(CashierFilter filter)
{
    switch (filter) {
    case CashierFilter::CheckOut:
        return QStringLiteral("Tanggal_CO");
    case CashierFilter::Travel:
        return QStringLiteral("namatravel");
    case CashierFilter::Group:
        return QStringLiteral("grup");
    }
    // Reached only by a value outside the enumerators; the switch covers all three.
    return QStringLiteral("grup");
}

QString columnOf(CashierSearch search)
{
    switch (search) {
    case CashierSearch::Room:
        return QStringLiteral("nokamar");
    case CashierSearch::Name:
        return QStringLiteral("nama");
    case CashierSearch::Folio:
        return QStringLiteral("notagihan");
    }
    return QStringLiteral("nokamar");
}

Rows rowsOf(Sql &q)
{
    // Every placeholder must be bound before this call.
    q.exec();
    return platform::readRows(q);
}

// One rule shared by the filter list, its condition and the binding; if they differed, picking the
// empty entry could list the wrong rows.
constexpr platform::Unset Empty = platform::Unset::NullOrEmpty;


} // namespace

Rows staysByCheckOut(const QSqlDatabase &db)
{
    Sql q(db, selectAll() + ByCheckOut);
    return rowsOf(q);
}

Rows stayNumbered(const QSqlDatabase &db, const QString &notamu)
{
    Sql q(db, selectAll() + QStringLiteral("WHERE notamu = ?"));
    q.bind(notamu);
    return rowsOf(q);
}

Rows staysByRoom(const QSqlDatabase &db)
{
    Sql q(db, selectAll() + ByRoom);
    return rowsOf(q);
}

QList<CashierFilterValue> cashierFilterValues(const QSqlDatabase &db, CashierFilter filter)
{
    // The flag is true only for the check-out date, the one filter whose values are dates.
    return platform::filterValues(db, QStringLiteral("tamu"), columnOf(filter), filter == CashierFilter::CheckOut, Empty);
}

Rows staysWhere(const QSqlDatabase &db, CashierFilter filter, const QVariant &value)
{
    Sql q(db, selectAll() + QStringLiteral("WHERE ") + platform::filterCondition(columnOf(filter), value, Empty) +
                  ByRoom);
    // The condition for an unset value tests for Null or empty and takes no parameter, so binding
    // must follow the same test.
    if (!platform::isUnset(value, Empty))
        q.bind(value);
    return rowsOf(q);
}

Rows staysMatching(const QSqlDatabase &db, CashierSearch search, const QString &text)
{
    Sql q(db, selectAll() + QStringLiteral("WHERE ") + columnOf(search) + QStringLiteral(" LIKE ? ") +
                  platform::LikeEscape + ByRoom);
    // The pattern escapes '%' and '_', which works only together with the LikeEscape clause in the
    // query.
    q.bind(platform::likeContaining(text.trimmed()));
    return rowsOf(q);
}

QString amountText(const QVariant &value)
{
    // Only a missing amount is blank; a stored zero still shows as an amount.
    if (platform::isUnset(value, Empty))
        return QString();
    return Money::fromSql(value).standard();
}

QString checkOutTimeText(const QVariant &value)
{
    if (platform::isUnset(value, Empty))
        return QString();
    const QTime time = platform::timeFromSql(value);
    return time.isValid() ? platform::longTimeText(time) : value.toString();
}

CashierTotals cashierTotals(const Rows &rows)
{
    // Each amount as the grid shows it (two decimals), from its stored
    // value; an empty cell adds nothing.
    const auto add = [&](platform::MoneySum &sum, const QVariant &value) {
        // Rounds before adding, so the total matches the visible cells: two amounts of 10.005 show
        // as 10.01 each and add up to 20.02, not 20.01.
        if (!platform::isUnset(value, Empty))
            sum += Money::fromSql(value).roundedAsShown();
    };
    CashierTotals totals;
    for (int r = 0; r < rows.count(); ++r) {
        add(totals.balances, rows.value(r, totaltagihan));
        add(totals.rates, rows.value(r, harian));
    }
    return totals;
}

bool isCheckedOutRow(const Rows &rows, int row)
{
    // Goes by the text shown, so a stored value that is no readable time still marks the row as
    // checked out.
    return !checkOutTimeText(rows.value(row, waktuCO)).trimmed().isEmpty();
}

bool isBirthday(const QVariant &birthDate, const QDate &today)
{
    const QDate born = platform::dateFromSql(birthDate);
    // Someone born on 29 February matches only on 29 February, so not in ordinary years.
    return born.isValid() && born.month() == today.month() && born.day() == today.day();
}

} // namespace cashier
