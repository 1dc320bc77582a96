/*
 * Composes a package from component accounts and stores it as rows of paket plus one account in
 * pos that carries its price. addPackageItem splits each amount and puts it in the work table
 * paket_temp, composedPackageItems reads the work back with its sums, and submitPackage checks
 * everything and copies it over. The trimmed package code in KodePak ties the rows together
 * throughout. Submitting leaves the work rows in place; clearPackageWork is the step that empties
 * them. updatePackageHeader later changes only the account row, not items or price.
 */
#include "setup/packages.h"

#include "platform/database.h"
#include "platform/moneyceiling.h"
#include "platform/queries.h"
#include "records/postingcodes.h"
#include "setup/revenueaccounts.h"

#include <stdexcept>

namespace setup {

using platform::Money;
using platform::Sql;

namespace {

// A submitted package gets paket 'P' in pos, so this filter on 'S' does not offer it as a
// component of another.
const QString ComponentCodes =
    QStringLiteral("SELECT kode FROM pos WHERE aktif = 'Y' AND paket = 'S' ORDER BY kode");

const QString InsertWorkItem = QStringLiteral(
    "INSERT INTO paket_temp (KodePak, kode, keterangan, Priority, nilai, service, tax, TOTAL, perkiraan, deskripsi) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");

// The NULL id keeps a leading column, so the rows line up with packageGridHeadings and the amounts
// sit at 3 to 6. The table name is appended after FROM.
const QString ItemColumns = QStringLiteral("SELECT NULL AS id, kode, keterangan, nilai, service, tax, TOTAL FROM ");

// A remainder item carries its tax and service folded into nilai.
const QString CopyComposedItems = QStringLiteral(
    "INSERT INTO paket (KodePak, kode, keterangan, Priority, nilai, service, tax, TOTAL, perkiraan, deskripsi, "
    "travel) "
    "SELECT ?, kode, keterangan, Priority, "
    "CASE WHEN Priority = 'Y' THEN nilai ELSE nilai + service + tax END, "
    "CASE WHEN Priority = 'Y' THEN service ELSE 0 END, "
    "CASE WHEN Priority = 'Y' THEN tax ELSE 0 END, "
    "TOTAL, perkiraan, deskripsi, ? FROM paket_temp WHERE KodePak = ? ORDER BY rowid");

// The five parameters are kode, keterangan, urut, nilai and travel, in that order. The account's
// own tax, service and include flags are 'N': its nilai is already the sum of the item totals.
const QString InsertPackageAccount = QStringLiteral(
    "INSERT INTO pos (kode, keterangan, urut, perkiraan, deskripsi, nilai, ntax, nservice, jenis, tax, service, "
    "include, kas, piutang, pos, pendapatan, aktif, paket, travel) "
    "VALUES (?, ?, ?, '-', '-', ?, 0, 0, '+', 'N', 'N', 'N', 'N', 'N', 'N', 'Y', 'Y', 'P', ?)");

// amount x percent / 100, exact for a whole amount.
Money percentOf(Money amount, int percent)
{
    // Multiplies first, because percent / 100 on its own would be 0 in whole numbers.
    return Money::fromRaw(amount.raw() * percent / 100);
}

// For a gross that already contains the share: gross / divisor is the amount before additions, and
// rate takes the share from that.
Money roundedShare(Money gross, double divisor, double rate)
{
    return Money::fromDouble(platform::roundHalfEven(gross.toDouble() / divisor * rate));
}

PackageItems items(const QSqlDatabase &db, const QString &table, const QString &kodePak)
{
    // table is one of two names of this file, never input
    PackageItems out;
    // Ordering by rowid lists the items as they were added.
    out.rows = platform::queryRows(db, ItemColumns + table + QStringLiteral(" WHERE KodePak = ? ORDER BY rowid"),
                                   {kodePak.trimmed()});
    for (int r = 0; r < out.rows.count(); ++r) {
        out.nilai += Money::fromSql(out.rows.value(r, 3));
        out.service += Money::fromSql(out.rows.value(r, 4));
        out.tax += Money::fromSql(out.rows.value(r, 5));
        out.total += Money::fromSql(out.rows.value(r, 6));
    }
    return out;
}

} // namespace

QStringList packageComponentCodes(const QSqlDatabase &db)
{
    const platform::Rows rows = platform::queryRows(db, ComponentCodes);
    QStringList codes;
    for (int r = 0; r < rows.count(); ++r)
        codes << rows.value(r, 0).toString();
    return codes;
}

// The account's include flag decides whether the amount already holds tax and service ('Y'), tax
// alone ('T') or neither. In the first two cases the total equals the rounded amount; in the last
// it can rise above it.
PackageItemSplit splitPackageItem(const QString &include, const QString &tax, const QString &service, Money amount)
{
    // Rounded before anything is split, as percentOf is exact only for whole amounts.
    const Money g = amount.roundedToWhole();
    PackageItemSplit s;
    // 121000 gives tax 11000, service 10000 and base 100000.
    if (include == QLatin1String("Y")) {
        s.tax = roundedShare(g, 1.21, 0.11);
        s.service = roundedShare(g, 1.21, 0.1);
        // The base is what remains, so it absorbs the rounding and the parts add up to g: 100
        // gives tax 9, service 8 and base 83.
        s.base = g - s.tax - s.service;
    } else if (include == QLatin1String("T")) {
        // 110000 gives tax 10000 and base 100000, with no service.
        s.tax = roundedShare(g, 1.1, 0.1);
        s.base = g - s.tax;
    } else {
        // Both percentages are taken from g, not one on top of the other: 100000 with tax 'Y' and
        // service 'Y' gives 11000 and 10000, total 121000. Tax 'S' is the 10 percent variant.
        s.base = g;
        if (tax == QLatin1String("Y"))
            s.tax = percentOf(g, 11);
        else if (tax == QLatin1String("S"))
            s.tax = percentOf(g, 10);
        if (service == QLatin1String("Y"))
            s.service = percentOf(g, 10);
    }
    s.total = s.base + s.tax + s.service;
    return s;
}

PackageItemOutcome addPackageItem(const QSqlDatabase &db, const PackageItem &item, PackageItemSplit *split)
{
    const QString kode = item.kode.trimmed();
    if (kode.isEmpty())
        return PackageItemOutcome::NoComponent;
    const auto account = records::findPostingCode(db, kode);
    if (!account)
        return PackageItemOutcome::NoComponent;
    // The flags come from the account as stored now; the item brings only the amount.
    const PackageItemSplit s = splitPackageItem(account->include, account->tax, account->service, item.amount);
    // The item is posted at these amounts: each, and their total, within the ceiling.
    platform::requireWithinCeiling({s.base, s.tax, s.service, s.total});
    Sql q(db, InsertWorkItem);
    q.bind(item.kodePak.trimmed()).bind(account->kode).bind(storedText(item.keterangan));
    q.bind(item.fixed ? QStringLiteral("Y") : QStringLiteral("N"));
    // A fixed item keeps its split. Any other is stored as one sum: base 100000, service 10000 and
    // tax 11000 become nilai 121000 with service and tax 0. TOTAL is 121000 either way.
    if (item.fixed)
        q.bind(s.base.toSql()).bind(s.service.toSql()).bind(s.tax.toSql());
    else
        q.bind(s.total.toSql()).bind(Money().toSql()).bind(Money().toSql());
    q.bind(s.total.toSql()).bind(storedText(account->perkiraan)).bind(storedText(account->deskripsi));
    q.exec();
    // Filled only once the item is in the work table; a refusal leaves the caller's value
    // untouched.
    if (split)
        *split = s;
    return PackageItemOutcome::Added;
}

void clearPackageWork(const QSqlDatabase &db)
{
    // Clears the work of every package code, not just one.
    platform::execSql(db, QStringLiteral("DELETE FROM paket_temp"));
}

PackageItems composedPackageItems(const QSqlDatabase &db, const QString &kodePak)
{
    return items(db, QStringLiteral("paket_temp"), kodePak);
}

PackageItems storedPackageItems(const QSqlDatabase &db, const QString &kodePak)
{
    return items(db, QStringLiteral("paket"), kodePak);
}

PackageSubmitOutcome submitPackage(const QSqlDatabase &db, const PackageHeader &header, QString *gone)
{
    const QString kode = header.kode.trimmed();
    // Opened before the checks, so that they and the writes share one transaction. Each refusal
    // returns before the first write.
    platform::Transaction t(db);
    if (revenueCodeInUse(db, kode))
        return PackageSubmitOutcome::CodeInUse;
    const Money total = composedPackageItems(db, kode).total;
    // No items at all and items that sum to zero are refused alike.
    if (total.isZero())
        return PackageSubmitOutcome::NoItems;
    if (records::IsReservedCode(kode))
        return PackageSubmitOutcome::ReservedCode;
    if (header.keterangan.isEmpty() || header.keterangan == QLatin1String("-"))
        return PackageSubmitOutcome::Incomplete;
    // The package's price is what a folio posts for it.
    platform::requireWithinCeiling({total});
    // What the package names, as stored now: a partner or a component code
    // deleted since the items were composed would leave a package no folio
    // can post.
    const QString travel = header.travel.trimmed();
    if (listPartnerGone(db, travel)) {
        if (gone)
            *gone = travel;
        return PackageSubmitOutcome::PartnerGone;
    }
    // The first missing component in composing order is enough, as only one code is reported
    // through gone.
    const platform::Rows missing = platform::queryRows(
        db,
        QStringLiteral("SELECT t.kode FROM paket_temp t WHERE t.KodePak = ? "
                       "AND NOT EXISTS (SELECT 1 FROM pos WHERE pos.kode = t.kode) ORDER BY t.rowid LIMIT 1"),
        {kode});
    if (missing.count() > 0) {
        if (gone)
            *gone = missing.value(0, 0).toString().trimmed();
        return PackageSubmitOutcome::ComponentGone;
    }

    // Rows left by a package of this code deleted earlier are no components of this one.
    platform::execSql(db, QStringLiteral("DELETE FROM paket WHERE KodePak = ?"), {kode});
    // The parameters are the KodePak to write, the travel value for each row, and the KodePak
    // whose work rows are read.
    platform::execSql(db, CopyComposedItems, {kode, storedText(header.travel), kode});
    // The account's nilai is the sum of the TOTAL values just copied, so price and stored items
    // agree.
    Sql q(db, InsertPackageAccount);
    q.bind(kode).bind(storedText(header.keterangan)).bind(storedText(header.urut)).bind(total.toSql());
    q.bind(storedText(header.travel));
    q.exec();
    t.commit();
    return PackageSubmitOutcome::Submitted;
}

// Saves only keterangan, urut and aktif; the code and travel in the header are not applied.
void updatePackageHeader(const QSqlDatabase &db, const RevenueAccount &loaded, const PackageHeader &header)
{
    // The package as loaded names the row, whatever the code box reads.
    const QString kode = loaded.kode.trimmed();
    // The comparison with the loaded record and the update belong to one transaction.
    platform::Transaction t(db);
    const auto stored = findRevenueAccount(db, kode);
    if (!stored)
        throw platform::RecordGone(QStringLiteral("Kode ") + kode);
    platform::requireAsLoaded(stored, loaded, revenueAccountEdited, "package");
    // kode is set to the same value that finds the row, so a package is not renamed here.
    Sql q(db, QStringLiteral("UPDATE pos SET kode = ?, keterangan = ?, urut = ?, aktif = ? WHERE kode = ?"));
    q.bind(kode).bind(storedText(header.keterangan)).bind(storedText(header.urut));
    q.bind(header.aktif ? QStringLiteral("Y") : QStringLiteral("N")).bind(kode).exec();
    // An UPDATE that matches no row is no SQL error; only the count reveals it.
    if (q.rowsAffected() < 1)
        throw platform::RecordGone(QStringLiteral("Kode ") + kode);
    t.commit();
}

const QStringList &packageGridHeadings()
{
    // One heading per column of ItemColumns, the blank one for id. Being static, the list outlives
    // the call and the returned reference stays valid.
    static const QStringList headings = {QString(),
                                         QStringLiteral("Kode"),
                                         QStringLiteral("Keterangan"),
                                         QStringLiteral("Jumlah "),
                                         QStringLiteral("Service"),
                                         QStringLiteral("Tax"),
                                         QStringLiteral("Total")};
    return headings;
}

} // namespace setup
