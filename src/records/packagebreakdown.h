#pragma once

#include "platform/money.h"
#include "records/postingcodes.h"
#include "records/taxservice.h"

#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace records {

// How a package charge of gross amount G is spread over its components, so
// that what the night audit posts to revenue, tax and service is exactly
// what the guest is charged.

// One component line: the component and its four amounts.
struct PackageComponentLine {
    PackageComponent component;
    LineAmounts amounts;
};

enum class PackageBreakdownOutcome {
    Balanced,
    MissingCode,         // the package or a component's own code is not in pos
    FixedUnbalanced,     // a fixed component's nilai + tax + service is not its TOTAL
    SeveralFlexible,     // more than one flexible component: the remainder has no one owner
    ComponentsShort,     // no flexible component, and the fixed TOTALs are not G
    AgainstSign,         // the flexible component's share would go against the package line's sign
};

struct PackageBreakdown {
    PackageBreakdownOutcome outcome = PackageBreakdownOutcome::MissingCode;
    QString kode;                  // with a refusal: the component that breaks it, when one does
    LineAmounts package;           // the package line
    std::vector<PackageComponentLine> components; // fixed ones first, then the flexible one
};

// Breaks the package `packageCode` down for the gross amount G, worked on
// its size |G|:
// - each fixed component ('Y') with its configured nilai, tax, service and
//   TOTAL, which must add up;
// - the one flexible component ('N'), if any, takes the remainder
//   R = |G| - T (T the sum of the fixed TOTALs), split by its own code's
//   include: 'Y' tax R / 1.21 x 0.11 and service R / 1.21 x 0.1, 'T' tax
//   R x 0.1 and no service, anything else neither; its net is R less both.
//   R below zero would book revenue against the package line's own sign
//   (a component earning more than the guest pays, another paying it back):
//   refused as AgainstSign;
// - without a flexible component T must be |G|;
// - components of any other priority are not written.
// The package line then carries net |G| - the components' tax and service,
// their tax and service, and TOTAL |G|, so the components' net + tax +
// service is |G| and so is the package line's. A credit (G below zero) is
// the mirror of the charge: every amount negated; so is a deduction
// (`jenis` not "+"). Every component line thus has the package line's sign.
// Refusals name their cause and write nothing. Throws DbError.
PackageBreakdown breakDownPackage(const QSqlDatabase &db, const PostingCode &package, platform::Money gross);

} // namespace records
