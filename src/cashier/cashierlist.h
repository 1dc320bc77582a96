#pragma once

#include "platform/listfilters.h"
#include "platform/money.h"
#include "platform/rows.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <cstdint>

namespace cashier {

// What the Cashier list reads: whole tamu rows (every column in table order,
// so the grid reads cells by the positions of records::StayCol), its filter
// lists, its searches, its totals and its checked-out colour. Reads only.

// Every stay by check-out date (isi_data) or by room (isi_datakmr). Throw DbError.
platform::Rows staysByCheckOut(const QSqlDatabase &db);
platform::Rows staysByRoom(const QSqlDatabase &db);
// The one stay of that number (none or one row), read as the lists read
// every stay. Throws DbError.
platform::Rows stayNumbered(const QSqlDatabase &db, const QString &notamu);

// The filters: check-out date, partner name, group.
enum class CashierFilter { CheckOut, Travel, Group };

// One entry of a filter list. A Null or empty value is offered once, as an
// empty entry whose value is null.
using CashierFilterValue = platform::FilterValue;

// The distinct values of the filter's column in order (dates in the short
// date form, earliest first). Throws DbError.
QList<CashierFilterValue> cashierFilterValues(const QSqlDatabase &db, CashierFilter filter);

// The stays whose column holds the value (bound, so quotes are plain text),
// by room; a null or empty value lists the rows whose column is Null or
// empty. Throws DbError.
platform::Rows staysWhere(const QSqlDatabase &db, CashierFilter filter, const QVariant &value);

// The searches: room number (cari), guest name (cari2), folio number (cari3).
enum class CashierSearch { Room, Name, Folio };

// The stays whose column contains the text (trimmed; '%' and '_' match only
// themselves), by room. Throws DbError.
platform::Rows staysMatching(const QSqlDatabase &db, CashierSearch search, const QString &text);

// The amounts as the grid shows them: the "standard" text of the stored
// amount, or "" when there is none (a Null balance before the first line).
QString amountText(const QVariant &value);
// The check-out time as "hh:mm:ss"; "" while the stay has none. A value that
// is no time shows as stored.
QString checkOutTimeText(const QVariant &value);

// The totals under the grid: each the sum of the amounts as shown (rounded
// to two decimals as the "standard" text rounds them), added as values and
// exact however far past the money ceiling; a cell without an amount adds
// nothing. A total beyond the int64 range shows as the sum's mark.
struct CashierTotals {
    platform::MoneySum balances; // Text4: totaltagihan
    platform::MoneySum rates;    // Text10: harian
};
CashierTotals cashierTotals(const platform::Rows &rows);

// The background of a checked-out row (a stay with a check-out time), as
// &HBBGGRR&; rows without one keep the grid's ground.
inline constexpr std::uint32_t CheckedOutColour = 0xC0C0FF;
bool isCheckedOutRow(const platform::Rows &rows, int row);

// True when the birth date (a stored date) falls on today's day and month,
// whatever the year; false for an empty or unreadable date.
bool isBirthday(const QVariant &birthDate, const QDate &today);

} // namespace cashier
