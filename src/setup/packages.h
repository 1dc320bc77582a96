#pragma once

#include "platform/money.h"
#include "platform/rows.h"
#include "setup/revenueaccounts.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace setup {

// Packages: a pos row with paket "P" whose price is made of components,
// each a single account, stored in paket under the package's code
// (KodePak). A package is composed item by item in the connection's work
// table paket_temp and submitted once.

// The codes a component may be chosen from: the active single accounts,
// publish and contract rows alike, by code. Throws DbError.
QStringList packageComponentCodes(const QSqlDatabase &db);

// An item's amount split by its component account's flags; base + tax +
// service = total. G is the item amount, rounded to whole units (ties to
// even) before the split:
// - include "Y": tax G / 1.21 x 0.11 and service G / 1.21 x 0.1, each
//   rounded to whole units, ties to even; base the rest;
// - include "T": tax G / 1.1 x 0.1 rounded the same way, no service;
// - otherwise base G, tax G x 0.11 ("Y") or G x 0.1 ("S"), service G x 0.1
//   ("Y"), all exact and unrounded.
struct PackageItemSplit {
    platform::Money base;
    platform::Money tax;
    platform::Money service;
    platform::Money total;
};
PackageItemSplit splitPackageItem(const QString &include, const QString &tax, const QString &service,
                                  platform::Money amount);

// One item as the window composes it.
struct PackageItem {
    QString kodePak;    // the package code
    QString kode;       // the component account
    QString keterangan; // the item's remark
    bool fixed = true;  // "Priority": posted with its stored amounts
    platform::Money amount;
};

enum class PackageItemOutcome {
    Added,
    NoComponent, // no component account chosen, or its code has no row
};

// Adds the item to paket_temp, split by its account's flags (the amount
// rounded first). A fixed item keeps base, tax and service; a remainder
// item stores its whole total as nilai, with tax and service 0. The split
// is handed back for the window's boxes. A split amount beyond the money
// ceiling throws platform::AmountAboveCeiling, nothing written. Throws
// DbError.
PackageItemOutcome addPackageItem(const QSqlDatabase &db, const PackageItem &item, PackageItemSplit *split);

// Empties paket_temp (the start of a new composition). Throws DbError.
void clearPackageWork(const QSqlDatabase &db);

// The items of one package code for the item grid, with their sums.
// Columns: an empty first column, kode, keterangan, nilai, service, tax,
// TOTAL.
struct PackageItems {
    platform::Rows rows;
    platform::Money nilai;
    platform::Money service;
    platform::Money tax;
    platform::Money total;
};
// The headings of the grids that show such rows (a package's items here, a
// package line's components at the cashier): an empty first column, the
// code, the description and the four amounts.
const QStringList &packageGridHeadings();

// From paket_temp (being composed) or from paket (stored, whatever its
// travel). Throws DbError.
PackageItems composedPackageItems(const QSqlDatabase &db, const QString &kodePak);
PackageItems storedPackageItems(const QSqlDatabase &db, const QString &kodePak);

// The package's header as the window holds it.
struct PackageHeader {
    QString kode;
    QString keterangan;
    QString urut;
    QString travel; // the partner code of the list it is made in
    bool aktif = true;
};

enum class PackageSubmitOutcome {
    Submitted,
    CodeInUse,    // a pos row of any list has the code
    NoItems,      // the items composed under the code total zero, or there are none
    ReservedCode, // "PACK", "pack", "CASH", "cash"
    Incomplete,   // no name ("-" or empty)
    PartnerGone,  // the partner of the list it is made in is no longer on file
    ComponentGone, // a composed item's code is no longer on file
};

// Stores the package composed under the code (trimmed), after the refusals
// in the order of the outcomes: in one transaction, first removes paket
// rows left under that code by an earlier package, then copies the
// paket_temp rows of that code only into paket (a remainder item's tax and
// service folded into nilai; travel the header's), then adds the package's
// pos row (paket "P", nilai the items' total, ntax and nservice 0, jenis
// "+", revenue group room, active, no tax, service, payment, receivable or
// point of sales, account "-"). A refusal or a failure writes nothing; a
// package price beyond the money ceiling throws platform::AmountAboveCeiling.
// paket_temp keeps its rows. The partner and the component codes are read
// inside the transaction; one that is gone refuses the package and is named
// in `gone`, when given. Throws DbError.
PackageSubmitOutcome submitPackage(const QSqlDatabase &db, const PackageHeader &header, QString *gone = nullptr);

// Rewrites code, name, sort and active flag of the package's pos row
// (found by the trimmed code); its paket rows are left as they are. Throws
// DbError, std::runtime_error when no row has the code, or
// platform::ChangedElsewhere when the row no longer has the edited columns
// of `loaded`, the code as the window read it; nothing is written then.
void updatePackageHeader(const QSqlDatabase &db, const RevenueAccount &loaded, const PackageHeader &header);

} // namespace setup
