#include "cashier/cashierlist.h"

#include "platform/database.h"
#include "platform/dates.h"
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
const QString ByCheckOut = QStringLiteral(" ORDER BY Tanggal_CO, id");

QString selectAll()
{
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
    q.exec();
    return platform::readRows(q);
}

bool isEmptyValue(const QVariant &value)
{
    return value.isNull() || value.toString().isEmpty();
}

// The amount as the grid shows it, read back; none for an empty cell.
Money shown(const QVariant &value)
{
    return Money::parseOr(amountText(value));
}

} // namespace

Rows staysByCheckOut(const QSqlDatabase &db)
{
    Sql q(db, selectAll() + ByCheckOut);
    return rowsOf(q);
}

Rows staysByRoom(const QSqlDatabase &db)
{
    Sql q(db, selectAll() + ByRoom);
    return rowsOf(q);
}

QList<CashierFilterValue> cashierFilterValues(const QSqlDatabase &db, CashierFilter filter)
{
    const QString column = columnOf(filter);
    Sql q(db, QStringLiteral("SELECT DISTINCT ") + column + QStringLiteral(" FROM tamu ORDER BY ") + column);
    q.exec();
    QList<CashierFilterValue> out;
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
        if (filter == CashierFilter::CheckOut) {
            const QDate date = platform::dateFromSql(value);
            if (date.isValid())
                text = platform::shortDateText(date);
        }
        out.append({text, value});
    }
    return out;
}

Rows staysWhere(const QSqlDatabase &db, CashierFilter filter, const QVariant &value)
{
    const QString column = columnOf(filter);
    if (isEmptyValue(value)) {
        Sql q(db, selectAll() + QStringLiteral("WHERE ") + column + QStringLiteral(" IS NULL OR ") + column +
                      QStringLiteral(" = ''") + ByRoom);
        return rowsOf(q);
    }
    Sql q(db, selectAll() + QStringLiteral("WHERE ") + column + QStringLiteral(" = ?") + ByRoom);
    q.bind(value);
    return rowsOf(q);
}

Rows staysMatching(const QSqlDatabase &db, CashierSearch search, const QString &text)
{
    Sql q(db, selectAll() + QStringLiteral("WHERE ") + columnOf(search) + QStringLiteral(" LIKE ? ") +
                  platform::LikeEscape + ByRoom);
    q.bind(platform::likeContaining(text.trimmed()));
    return rowsOf(q);
}

QString amountText(const QVariant &value)
{
    if (isEmptyValue(value))
        return QString();
    return Money::fromSql(value).standard();
}

QString checkOutTimeText(const QVariant &value)
{
    if (isEmptyValue(value))
        return QString();
    const QTime time = platform::timeFromSql(value);
    return time.isValid() ? platform::longTimeText(time) : value.toString();
}

CashierTotals cashierTotals(const Rows &rows)
{
    CashierTotals totals;
    for (int r = 0; r < rows.count(); ++r) {
        totals.balances += shown(rows.value(r, totaltagihan));
        totals.rates += shown(rows.value(r, harian));
    }
    return totals;
}

bool isCheckedOutRow(const Rows &rows, int row)
{
    return !checkOutTimeText(rows.value(row, waktuCO)).trimmed().isEmpty();
}

bool isBirthday(const QVariant &birthDate, const QDate &today)
{
    const QDate born = platform::dateFromSql(birthDate);
    return born.isValid() && born.month() == today.month() && born.day() == today.day();
}

} // namespace cashier
