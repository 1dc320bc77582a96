#include "platform/money.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace platform {

namespace {

// Divides by 10^k rounding ties to even.
std::int64_t divHalfEven(std::int64_t value, std::int64_t divisor)
{
    std::int64_t q = value / divisor;
    std::int64_t r = value % divisor;
    const std::int64_t twice = 2 * std::llabs(r);
    if (twice > divisor || (twice == divisor && (q % 2 != 0)))
        q += value < 0 ? -1 : 1;
    return q;
}

// The size of an amount, whatever its sign: the smallest int64 has no
// positive twin, but fits the unsigned range.
quint64 magnitude(std::int64_t value)
{
    return value < 0 ? quint64(0) - quint64(value) : quint64(value);
}

QString twoDigits(quint64 n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

std::int64_t pow10(int k)
{
    std::int64_t p = 1;
    while (k-- > 0)
        p *= 10;
    return p;
}

} // namespace

double roundHalfEven(double value)
{
    return std::nearbyint(value); // the default rounding mode is to nearest, ties to even
}

QString groupThousands(const QString &digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits.at(i);
    }
    return out;
}

Money Money::fromDouble(double value)
{
    const double scaled = std::nearbyint(value * Scale);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (!(scaled > -9223372036854775808.0 && scaled < 9223372036854775808.0))
        throw AmountOverflow();
    return Money(static_cast<std::int64_t>(scaled));
}

Money Money::fromSql(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return Money();
    if (value.typeId() == QMetaType::Double) {
        // SQLite keeps an integer sum that passed the int64 range as a REAL.
        const double raw = std::nearbyint(value.toDouble());
        if (!(raw > -9223372036854775808.0 && raw < 9223372036854775808.0))
            throw AmountOverflow();
        return Money(static_cast<std::int64_t>(raw));
    }
    bool ok = false;
    const qlonglong raw = value.toLongLong(&ok);
    if (ok)
        return Money(raw);
    return fromDouble(value.toDouble());
}

namespace {

enum class Reading { Amount, NotANumber, AboveCeiling };

// Screen text as an amount, by the rules of Money::parse; `raw` is set
// only with Reading::Amount.
Reading readAmount(const QString &text, std::int64_t &raw)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
        // Parentheses are the sign: a sign inside them leaves the amount
        // undecided, so it is no amount.
        negative = true;
        t = t.mid(1, t.size() - 2).trimmed();
        if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+')))
            return Reading::NotANumber;
    } else if (t.startsWith(QLatin1Char('-'))) {
        negative = true;
        t = t.mid(1);
    } else if (t.startsWith(QLatin1Char('+'))) {
        t = t.mid(1);
    }
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? t : t.left(point);
    const QString fraction = point < 0 ? QString() : t.mid(point + 1);

    // The whole part: digits, or groups of three after a first group of
    // one to three, each after a ','.
    QString digits;
    const QStringList groups = whole.split(QLatin1Char(','));
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const QString &group = groups.at(g);
        if (groups.size() > 1 && (g == 0 ? group.isEmpty() || group.size() > 3 : group.size() != 3))
            return Reading::NotANumber;
        digits += group;
    }
    const auto ascii = [](const QString &s) {
        for (const QChar c : s) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        }
        return true;
    };
    if (!ascii(digits) || !ascii(fraction) || (digits.isEmpty() && fraction.isEmpty()))
        return Reading::NotANumber;

    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    if (digits.size() > 12)
        return Reading::AboveCeiling;
    std::int64_t units = 0;
    for (const QChar c : digits)
        units = units * 10 + c.digitValue();
    std::int64_t frac = 0;
    for (qsizetype k = 0; k < 4; ++k)
        frac = frac * 10 + (k < fraction.size() ? fraction.at(k).digitValue() : 0);
    // The fifth decimal decides the rounding of the fourth; further ones are dropped.
    if (fraction.size() > 4 && fraction.at(4).digitValue() >= 5)
        ++frac;
    const std::int64_t value = units * Money::Scale + frac;
    if (value > Money::ceiling().raw())
        return Reading::AboveCeiling;
    raw = negative ? -value : value;
    return Reading::Amount;
}

} // namespace

std::optional<Money> Money::parse(const QString &text)
{
    std::int64_t raw = 0;
    if (readAmount(text, raw) != Reading::Amount)
        return std::nullopt;
    return Money(raw);
}

bool Money::exceedsCeiling(const QString &text)
{
    std::int64_t raw = 0;
    return readAmount(text, raw) == Reading::AboveCeiling;
}

Money Money::parseOr(const QString &text, Money fallback)
{
    return parse(text).value_or(fallback);
}

Money Money::roundedToWhole() const
{
    return Money(checkedMul(divHalfEven(m_raw, Scale), Scale));
}

Money Money::roundedTo(int decimals) const
{
    if (decimals >= 4)
        return *this;
    const std::int64_t d = pow10(4 - decimals);
    return Money(checkedMul(divHalfEven(m_raw, d), d));
}

QString Money::standard() const
{
    const Cents c = cents();
    const QString s = groupThousands(QString::number(c.magnitude / 100)) + QLatin1Char('.') + twoDigits(c.magnitude % 100);
    return c.negative ? QLatin1Char('-') + s : s;
}

QString Money::grouped() const
{
    const quint64 units = (magnitude(m_raw) + Scale / 2) / Scale;
    if (units == 0)
        return QString();
    const QString s = groupThousands(QString::number(units));
    return m_raw < 0 ? QLatin1Char('-') + s : s;
}

QString Money::groupedDecimals() const
{
    const Cents c = cents();
    const quint64 whole = c.magnitude / 100;
    QString s = whole == 0 ? QString() : groupThousands(QString::number(whole));
    s += QLatin1Char('.');
    if (const quint64 rest = c.magnitude % 100; rest != 0) {
        QString f = twoDigits(rest);
        if (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        s += f;
    }
    return c.negative ? QLatin1Char('-') + s : s;
}

QString Money::plain() const
{
    const Cents c = cents();
    const QString s = QString::number(c.magnitude / 100) + QLatin1Char('.') + twoDigits(c.magnitude % 100);
    return c.negative ? QLatin1Char('-') + s : s;
}

Money Money::roundedAsShown() const
{
    // Two decimals leave at most ...800 of the largest magnitudes, so the
    // result always fits.
    const Cents c = cents();
    const auto raw = std::int64_t(c.magnitude * 100);
    return Money(c.negative ? -raw : raw);
}

Money::Cents Money::cents() const
{
    const quint64 c = (magnitude(m_raw) + 50) / 100;
    // A value that rounds to zero carries no sign.
    return {c, m_raw < 0 && c != 0};
}

std::optional<Money> MoneySum::value() const
{
    if (m_total > std::numeric_limits<std::int64_t>::max() || m_total < std::numeric_limits<std::int64_t>::min())
        return std::nullopt;
    return Money::fromRaw(std::int64_t(m_total));
}

QString MoneySum::standard() const
{
    const std::optional<Money> total = value();
    return total ? total->standard() : BeyondRangeText;
}

} // namespace platform
