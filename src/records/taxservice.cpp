/*
 * Splits amounts into net, tax and service by a posting code's flags and prepares the three boxes
 * the windows show. SplitAmount does the arithmetic; the box functions choose which parts to show
 * and in which format. Each box pairs its text with a value, so a posting can take the numbers
 * without reading text back. Packages bypass the plain split: the folio takes the code's own tax
 * and service, while the Daily Rate window works through the package's components.
 */
#include "records/taxservice.h"

#include "core/settings.h"

#include <cstdlib>

namespace records {

using platform::Money;

namespace {

Money wholeOf(double value)
{
    // Ties go to the even unit: 2.5 gives 2 and 3.5 gives 4.
    return Money::fromDouble(platform::roundHalfEven(value));
}

bool is(const QString &flag, const char *value)
{
    return flag == QLatin1String(value);
}

} // namespace

LineAmounts SplitAmount(const TaxFlags &flags, Money amount)
{
    const double a = amount.toDouble();
    LineAmounts out;
    if (is(flags.include, "Y")) {
        // 1.21 is 1 + 0.11 + 0.1. For 100000 the base is 82644.63, tax 9091 and service 8264; the
        // net takes the rest, 82645, so rounding never breaks the total.
        const double base = a / 1.21;
        out.tax = wholeOf(base * 0.11);
        out.service = wholeOf(base * 0.1);
        out.net = amount - out.tax - out.service;
        out.total = amount;
    } else if (is(flags.include, "T")) {
        const double base = a / 1.1;
        out.tax = wholeOf(base * 0.1);
        out.net = amount - out.tax;
        out.total = amount;
    } else {
        // Both are worked on the bare amount, service not on top of tax: 100000 with "Y" and "Y"
        // gives 11000 and 10000, total 121000.
        if (is(flags.tax, "Y"))
            out.tax = wholeOf(a * 0.11);
        else if (is(flags.tax, "S"))
            out.tax = wholeOf(a * 0.1);
        if (is(flags.service, "Y"))
            out.service = wholeOf(a * 0.1);
        out.net = amount;
        out.total = amount + out.tax + out.service;
    }
    return out;
}

LineAmounts SignLine(const QString &jenis, const LineAmounts &line)
{
    if (jenis == QLatin1String("+"))
        return line;
    return {-line.net, -line.tax, -line.service, -line.total};
}

std::optional<Money> parseAmountBox(const QString &text)
{
    return Money::parse(text);
}

QString plainNumberText(Money amount)
{
    const std::int64_t raw = amount.raw();
    // The sign is taken off first so that the remainder below is never negative.
    const std::int64_t a = std::llabs(raw);
    QString s = QString::number(a / Money::Scale);
    if (std::int64_t frac = a % Money::Scale; frac != 0) {
        // Padding to four digits keeps leading zeros: a remainder of 500 becomes "0500", then "05"
        // once the end zeros are cut.
        QString digits = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        s += QLatin1Char('.') + digits;
    }
    // The sign comes from raw, because -0.5 has a whole part of 0 that would lose it.
    return raw < 0 ? QLatin1Char('-') + s : s;
}

Money normaliseFolioAmount(Money typed, bool keepCents)
{
    return keepCents ? typed : typed.roundedToWhole();
}

Money normaliseFolioAmount(const QSqlDatabase &db, Money typed)
{
    return normaliseFolioAmount(typed, core::settingSwitch(db, QStringLiteral("dollar")));
}

namespace {

// A box's text and the amount it shows.
struct Shown {
    QString text;
    Money value;
};
Shown plain(Money m)
{
    return {plainNumberText(m), m}; // every decimal the amount has
}
Shown standard(Money m)
{
    // The value is rounded like the text, so what is posted equals what is shown.
    return {m.standard(), m.roundedAsShown()};
}
SplitBoxes boxes(const Shown &amount, const Shown &tax, const Shown &service)
{
    return {amount.text, tax.text, service.text, amount.value, tax.value, service.value};
}

// The boxes of a single code, as the folio and the Daily Rate window share them.
SplitBoxes singleCodeBoxes(const PostingCode &code, Money amount)
{
    const LineAmounts split = SplitAmount(TaxFlags::of(code), amount);
    if (is(code.include, "Y"))
        return boxes(plain(split.net), standard(split.tax), standard(split.service));
    if (is(code.include, "T"))
        return boxes(plain(split.net), standard(split.tax), {QStringLiteral("0"), Money()});
    return boxes(standard(amount), standard(split.tax), standard(split.service));
}

} // namespace

SplitBoxes folioSplitBoxes(const PostingCode &code, Money amount)
{
    if (code.isPackage())
        return boxes(standard(amount), plain(code.ntax), plain(code.nservice));
    return singleCodeBoxes(code, amount);
}

std::optional<SplitBoxes> dailyRateSplitBoxes(const QSqlDatabase &db, const PostingCode &code, Money amount)
{
    if (!code.isPackage())
        return singleCodeBoxes(code, amount);

    // Fixed components are summed in a pass of their own, because a flexible share needs the
    // complete fixed total whatever order the components come in.
    const std::vector<PackageComponent> components = packageComponents(db, code.kode);
    Money fixedTotal, fixedTax, fixedService;
    for (const PackageComponent &c : components) {
        if (c.isFixed()) {
            fixedTotal += c.total;
            fixedTax += c.tax;
            fixedService += c.service;
        }
    }
    // Tax and service start at 0: a flexible component that is not
    // inclusive leaves them there rather than keeping an earlier line's.
    Money tax, service;
    for (const PackageComponent &c : components) {
        if (c.isFixed())
            continue;
        const std::optional<PostingCode> own = findPostingCode(db, c.kode);
        if (!own)
            return std::nullopt;
        if (is(own->include, "Y")) {
            const LineAmounts share = SplitAmount(TaxFlags{QStringLiteral("Y"), {}, {}}, amount - fixedTotal);
            // Set, not added: every inclusive flexible component works from the same remainder, so
            // adding would count it twice.
            tax = share.tax;
            service = share.service;
        }
    }
    // For 500000 with fixed total 379000, fixed tax 30000 and fixed service 20000, the remainder
    // 121000 gives tax 11000 and service 10000, leaving a net of 429000.
    const Money net = amount - tax - service - fixedTax - fixedService;
    return boxes(plain(net), standard(tax), standard(service));
}

} // namespace records
