#pragma once

#include "platform/money.h"
#include "platform/rows.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace cashier {

// The component lines of one charged package line (paket = the package
// line's bill number) in the tables that hold them, and the re-application
// of a package of the daily charges for a quantity.

enum class PackageLineTable {
    DailyCharges, // tagihanharian
    Folio,        // tagihan
    NonStayFolio, // tagihanns
};

// Rows for the view's grids: an empty first column, dept, keterangan,
// jumlah, service, tax, TOTAL (amounts as stored), then the line's ID; with
// the sums of the four amounts.
struct PackageLineAmounts {
    platform::Rows rows;
    platform::Money jumlah;
    platform::Money service;
    platform::Money tax;
    platform::Money total;
};

// A package line itself (paket = records::PackageMark), as the package view
// heads its components.
struct PackageLine {
    QString bill; // its bill number: the key of its components
    QString code; // dept
    QString remark;
    platform::Money total;
    std::optional<int> quantity; // none where the table keeps none
};

// The package line of `bill` in the table; none when it is gone. Throws
// DbError.
std::optional<PackageLine> readPackageLine(const QSqlDatabase &db, PackageLineTable table, const QString &bill);

// The component lines as they stand, in the order of entry. Throws DbError.
PackageLineAmounts packageLineComponents(const QSqlDatabase &db, PackageLineTable table, const QString &bill);

// The amounts of one package of the daily charges: each component line
// divided by the quantity the package line holds (none counts as 1; 0, a
// negative quantity or a package line that is gone leave the lines as they
// are), rounded to ten-thousandths, ties to even. The lines keep their IDs,
// so a later application pairs amounts and lines by ID. Throws DbError.
PackageLineAmounts packageReference(const QSqlDatabase &db, const QString &bill);

// The quantity box as a whole number of packages, 0 or more; nullopt for
// anything else ("", "-", "1.5", "-1").
std::optional<int> parsePackageQuantity(const QString &text);

struct PackageApplied {
    bool applied = false;        // false: the package line is gone, nothing written
    QString folio;               // the package line's notagihan
    platform::Money dailyTotal;  // DailyChargeTotal of that folio afterwards
    PackageLine line;            // when applied: the package line as now stored, the next application's `loaded`
};

// Re-applies the package of the daily charges for the quantity, in one
// transaction: each component line of the reference (found by ID, still a
// component of the bill) := its reference amounts x quantity; the package
// line := the sums of its component lines, qty := quantity; for a stay
// (not a reservation) the stay's tamu.harian := the folio's daily total.
// `loaded` is the package line as the view read it (readPackageLine of the
// daily charges, its bill the one applied), the reference read with it.
// `stay` is the stay's number, or the reservation's in reservation mode.
// The package line is read again in the transaction: gone, nothing is
// written (applied false); its code, remark, total or quantity no longer
// those loaded (another desk applied it for another quantity meanwhile)
// throws platform::ChangedElsewhere, so neither desk's quantity is silently
// replaced. The reservation, or the stay holding the package line's folio,
// is read in the transaction too (records::dailyLinesOpen; a reservation
// not on file may be one not stored yet): a stay gone writes nothing
// (applied false); a reservation checked in, cancelled or deleted, or a
// stay checked out, meanwhile throws platform::ChangedElsewhere. Throws
// DbError, or std::overflow_error when an amount does not fit; nothing is
// written then.
PackageApplied applyPackageQuantity(const QSqlDatabase &db, const PackageLine &loaded,
                                    const PackageLineAmounts &reference, int quantity, const QString &stay,
                                    bool reservation);

} // namespace cashier
