/*
 * Reads the component lines of a charged package, works out what a single package costs, and
 * rewrites the daily charges for a new quantity. A package line carries PackageMark in paket,
 * while its components carry that line's bill number there, and this link is how the queries find
 * them. The caller reads a PackageLine and a packageReference together and later passes both to
 * applyPackageQuantity, which checks the line against the table before it writes. Amounts are
 * handled as whole ten-thousandths, so no floating point is involved.
 */
#include "cashier/packagelines.h"

#include "platform/database.h"
#include "platform/queries.h"
#include "platform/stalerow.h"
#include "records/dailycharges.h"
#include "records/postingcodes.h"

#include <limits>
#include <stdexcept>
#include <tuple>

namespace cashier {

using platform::Money;

namespace {

// Positions in the rows of packageLineComponents.
constexpr int JumlahCol = 3;
constexpr int ServiceCol = 4;
constexpr int TaxCol = 5;
constexpr int TotalCol = 6;
// The rows are read by position because the select names two columns alike: an empty id at 0 for
// the grid and the real ID at 7, the one the updates need.
constexpr int IdCol = 7;

// A table name cannot be bound as a query parameter, so it is put into the SQL text; taking it
// from these fixed literals keeps outside text out of the statement.
QString tableName(PackageLineTable table)
{
    switch (table) {
    case PackageLineTable::DailyCharges:
        return QStringLiteral("tagihanharian");
    case PackageLineTable::Folio:
        return QStringLiteral("tagihan");
    case PackageLineTable::NonStayFolio:
        return QStringLiteral("tagihanns");
    }
    return QStringLiteral("tagihanharian");
}

void addUp(PackageLineAmounts &a)
{
    // Starts from zero so that it can run again on changed rows, as packageReference does; without
    // this the old sums would be counted twice.
    a.jumlah = a.service = a.tax = a.total = Money();
    for (int r = 0; r < a.rows.count(); ++r) {
        a.jumlah += Money::fromSql(a.rows.value(r, JumlahCol));
        a.service += Money::fromSql(a.rows.value(r, ServiceCol));
        a.tax += Money::fromSql(a.rows.value(r, TaxCol));
        a.total += Money::fromSql(a.rows.value(r, TotalCol));
    }
}

// raw / divisor to the nearest ten-thousandth, ties to even.
Money divided(Money amount, qint64 divisor)
{
    // Division truncates toward zero and the remainder has the amount's sign. With raw values, 7 /
    // 2 gives 3 rest 1, a tie on an odd number, so 4; 5 / 2 gives 2 rest 1 and stays at 2. The
    // sign comes from the amount because q may be 0: -2 / 3 gives 0 rest -2 and rounds to -1. The
    // divisor must be positive.
    qint64 q = amount.raw() / divisor;
    const qint64 r = amount.raw() % divisor;
    const qint64 twice = 2 * (r < 0 ? -r : r);
    const qint64 sign = amount.raw() < 0 ? -1 : 1;
    if (twice > divisor || (twice == divisor && (q % 2) != 0))
        q += sign;
    return Money::fromRaw(q);
}

// What the view shows of a package line, which another desk's application
// of a quantity changes.
auto shownColumns(const PackageLine &l)
{
    // The tuple holds references into the line, so it may be compared only while that line exists.
    return std::tie(l.bill, l.code, l.remark, l.total, l.quantity);
}

Money times(Money amount, int quantity)
{
    qint64 out = 0;
    // The builtin returns true when the product does not fit 64 bits; throwing then keeps a
    // wrapped amount from being stored.
    if (__builtin_mul_overflow(amount.raw(), qint64(quantity), &out))
        throw std::overflow_error("a package amount times the quantity does not fit");
    return Money::fromRaw(out);
}

} // namespace

std::optional<PackageLine> readPackageLine(const QSqlDatabase &db, PackageLineTable table, const QString &bill)
{
    // The non-stay folio's work table keeps no quantity. The table name is
    // one of three of this file, never input.
    const QString quantity =
        table == PackageLineTable::NonStayFolio ? QStringLiteral("NULL") : QStringLiteral("qty");
    const platform::Rows rows = platform::queryRows(
        db,
        QStringLiteral("SELECT nobill, dept, keterangan, TOTAL, %1 FROM %2 WHERE nobill = ? AND paket = ? "
                       "ORDER BY ID LIMIT 1")
            .arg(quantity, tableName(table)),
        {bill.trimmed(), records::PackageMark});
    if (rows.count() == 0)
        return std::nullopt;
    PackageLine line;
    line.bill = rows.value(0, 0).toString();
    line.code = rows.value(0, 1).toString();
    line.remark = rows.value(0, 2).toString();
    line.total = Money::fromSql(rows.value(0, 3));
    // A NULL quantity stays empty instead of turning into 0, which would be a real quantity.
    if (!rows.value(0, 4).isNull())
        line.quantity = rows.value(0, 4).toInt();
    return line;
}

PackageLineAmounts packageLineComponents(const QSqlDatabase &db, PackageLineTable table, const QString &bill)
{
    // the table name is one of three of this file, never input
    PackageLineAmounts out;
    out.rows = platform::queryRows(db,
                                   QStringLiteral("SELECT NULL AS id, dept, keterangan, jumlah, service, tax, TOTAL, ID "
                                                  "FROM %1 WHERE paket = ? ORDER BY ID")
                                       .arg(tableName(table)),
                                   {bill.trimmed()});
    addUp(out);
    return out;
}

PackageLineAmounts packageReference(const QSqlDatabase &db, const QString &bill)
{
    PackageLineAmounts out = packageLineComponents(db, PackageLineTable::DailyCharges, bill);
    const QVariant qty = platform::scalarSql(
        db, QStringLiteral("SELECT qty FROM tagihanharian WHERE NoBill = ? AND paket = ?"),
        {bill.trimmed(), records::PackageMark});
    const qint64 divisor = qty.isNull() ? 1 : qty.toLongLong();
    // A quantity of 0 must not reach the division, and 1 changes nothing, so the lines go back as
    // read.
    if (divisor <= 1)
        return out;
    for (QVariantList &row : out.rows.data) {
        for (int c : {JumlahCol, ServiceCol, TaxCol, TotalCol})
            row[c] = divided(Money::fromSql(row.at(c)), divisor).toSql();
    }
    // Summed again from the rounded lines so that the totals match them. Two lines of 0.0001 at
    // quantity 2 each round to 0 and sum to 0, where halving their old sum would give 0.0001.
    addUp(out);
    return out;
}

std::optional<int> parsePackageQuantity(const QString &text)
{
    const std::optional<Money> value = Money::parse(text);
    // "2" passes and "1.5" fails because it leaves a remainder against the scale. Zero is allowed.
    if (!value || *value < Money() || value->raw() % Money::Scale != 0)
        return std::nullopt;
    const qint64 whole = value->raw() / Money::Scale;
    if (whole > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(whole);
}

PackageApplied applyPackageQuantity(const QSqlDatabase &db, const PackageLine &loaded,
                                    const PackageLineAmounts &reference, int quantity, const QString &stay,
                                    bool reservation)
{
    const QString key = loaded.bill.trimmed();
    PackageApplied out;
    // Opened before the first read so that the checks and the writes belong together. A return or
    // a throw before the commit leaves nothing written.
    platform::Transaction t(db);
    const platform::Rows package = platform::queryRows(
        db, QStringLiteral("SELECT notagihan FROM tagihanharian WHERE NoBill = ? AND paket = ?"),
        {key, records::PackageMark});
    if (package.isEmpty())
        return out;
    // The package as the view showed it: another desk's quantity applied
    // meanwhile is not written over unseen.
    platform::requireAsLoaded(readPackageLine(db, PackageLineTable::DailyCharges, key), loaded, shownColumns,
                              "package line");
    out.folio = package.value(0, 0).toString();
    // The reservation or stay as it stands now: a reservation checked in
    // (its lines now the stay's) or cancelled, or a stay checked out, on
    // another desk throws. The package view cannot tell whether the
    // reservation entry has stored its reservation yet.
    if (!records::dailyLinesOpen(db, {reservation, reservation ? stay : out.folio, stay, true})) {
        out.folio.clear();
        return out;
    }

    // Writes reference times quantity, not the present amount times quantity, so repeated use does
    // not pile up: from 10.0000, applying 2 and then 3 gives 30.0000, not 60.0000. The paket
    // condition skips a line that no longer belongs to this bill.
    for (int r = 0; r < reference.rows.count(); ++r) {
        platform::execSql(db,
                          QStringLiteral("UPDATE tagihanharian SET jumlah = ?, service = ?, tax = ?, TOTAL = ? "
                                         "WHERE ID = ? AND paket = ?"),
                          {times(Money::fromSql(reference.rows.value(r, JumlahCol)), quantity).toSql(),
                           times(Money::fromSql(reference.rows.value(r, ServiceCol)), quantity).toSql(),
                           times(Money::fromSql(reference.rows.value(r, TaxCol)), quantity).toSql(),
                           times(Money::fromSql(reference.rows.value(r, TotalCol)), quantity).toSql(),
                           reference.rows.value(r, IdCol), key});
    }
    // Read back from the table instead of summing the reference, so a component missing from the
    // reference still counts in the package line.
    const PackageLineAmounts now = packageLineComponents(db, PackageLineTable::DailyCharges, key);
    platform::execSql(db,
                      QStringLiteral("UPDATE tagihanharian SET jumlah = ?, service = ?, tax = ?, TOTAL = ?, qty = ? "
                                     "WHERE NoBill = ? AND paket = ?"),
                      {now.jumlah.toSql(), now.service.toSql(), now.tax.toSql(), now.total.toSql(), quantity, key,
                       records::PackageMark});
    out.line = readPackageLine(db, PackageLineTable::DailyCharges, key).value_or(loaded);
    // Has to follow the updates above, since it is to include the new amounts.
    out.dailyTotal = records::DailyChargeTotal(db, out.folio);
    if (!reservation)
        platform::execSql(db, QStringLiteral("UPDATE tamu SET harian = ? WHERE notamu = ?"),
                          {out.dailyTotal.toSql(), stay.trimmed()});
    t.commit();
    out.applied = true;
    return out;
}

} // namespace cashier
