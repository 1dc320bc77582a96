/*
 * Splits the gross amount of a package charge over the package's components and builds the package
 * line that balances them. breakDownPackage reads the components, looks up the posting code of
 * those it uses, sums the fixed ones and hands what is left to flexibleShare. It works on the size
 * of the amount and settles the sign last, for all lines together.
 */
#include "records/packagebreakdown.h"

#include <optional>

namespace records {

using platform::Money;

namespace {

bool isFlexible(const PackageComponent &c)
{
    return c.priority == QLatin1String("N");
}

// The flexible component's share of the remainder, by its own code.
LineAmounts flexibleShare(const QString &include, Money remainder)
{
    if (include == QLatin1String("Y"))
        return SplitAmount(TaxFlags{include, {}, {}}, remainder);
    LineAmounts share{remainder, Money(), Money(), remainder};
    if (include == QLatin1String("T")) {
        // A tenth of the remainder itself, not of remainder / 1.1.
        share.tax = Money::fromDouble(platform::roundHalfEven(remainder.toDouble() * 0.1));
        // Net is what the rounded tax leaves, so the two always add up to the remainder: 100000
        // gives tax 10000 and net 90000.
        share.net = remainder - share.tax;
    }
    return share;
}

} // namespace

PackageBreakdown breakDownPackage(const QSqlDatabase &db, const PostingCode &package, Money gross)
{
    PackageBreakdown out;
    const bool credit = gross < Money();
    if (credit)
        gross = -gross;
    Money fixedTotal;
    std::optional<PackageComponent> flexible;
    QString flexibleInclude;
    for (const PackageComponent &c : packageComponents(db, package.kode)) {
        // Skipped ahead of the lookup, so a component of another priority cannot cause a refusal,
        // even when its code has no row.
        if (!c.isFixed() && !isFlexible(c))
            continue;
        const std::optional<PostingCode> own = findPostingCode(db, c.kode);
        if (!own) {
            // The outcome is still MissingCode, its initial value. Components gathered so far stay
            // in the result, so check the outcome before using any line.
            out.kode = c.kode;
            return out;
        }
        if (c.isFixed()) {
            if (c.nilai + c.tax + c.service != c.total) {
                out.outcome = PackageBreakdownOutcome::FixedUnbalanced;
                out.kode = c.kode;
                return out;
            }
            out.components.push_back({c, LineAmounts{c.nilai, c.tax, c.service, c.total}});
            fixedTotal += c.total;
        } else {
            if (flexible) {
                out.outcome = PackageBreakdownOutcome::SeveralFlexible;
                out.kode = c.kode;
                return out;
            }
            flexible = c;
            flexibleInclude = own->include;
        }
    }
    if (flexible) {
        // Equal amounts pass: the flexible component then gets a line with a remainder of zero.
        if (gross < fixedTotal) {
            out.outcome = PackageBreakdownOutcome::AgainstSign;
            out.kode = flexible->kode;
            return out;
        }
        out.components.push_back({*flexible, flexibleShare(flexibleInclude, gross - fixedTotal)});
    } else if (fixedTotal != gross) {
        out.outcome = PackageBreakdownOutcome::ComponentsShort;
        return out;
    }

    Money tax, service;
    for (const PackageComponentLine &l : out.components) {
        tax += l.amounts.tax;
        service += l.amounts.service;
    }
    // With G 500000, component tax 50000 and no service, the package line is net 450000, tax
    // 50000, total 500000.
    out.package = LineAmounts{gross - tax - service, tax, service, gross};
    // A credit and a deduction each mirror the lines; both together are a charge again.
    if (credit != (package.jenis != QLatin1String("+"))) {
        out.package = SignLine(QStringLiteral("-"), out.package);
        for (PackageComponentLine &l : out.components)
            l.amounts = SignLine(QStringLiteral("-"), l.amounts);
    }
    out.outcome = PackageBreakdownOutcome::Balanced;
    return out;
}

} // namespace records
