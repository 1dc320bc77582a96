#include "platform/money.h"

#include <cmath>
#include <cstdlib>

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

// Divides by divisor rounding ties away from zero.
std::int64_t divHalfAway(std::int64_t value, std::int64_t divisor)
{
    const std::int64_t a = (std::llabs(value) + divisor / 2) / divisor;
    return value < 0 ? -a : a;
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
    return Money(static_cast<std::int64_t>(std::nearbyint(value * Scale)));
}

Money Money::fromSql(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return Money();
    bool ok = false;
    const qlonglong raw = value.toLongLong(&ok);
    if (ok)
        return Money(raw);
    return fromDouble(value.toDouble());
}

std::optional<Money> Money::parse(const QString &text)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
        negative = true;
        t = t.mid(1, t.size() - 2).trimmed();
    }
    if (t.startsWith(QLatin1Char('-'))) {
        negative = !negative;
        t = t.mid(1).trimmed();
    } else if (t.startsWith(QLatin1Char('+'))) {
        t = t.mid(1).trimmed();
    }
    std::int64_t whole = 0;
    std::int64_t frac = 0;
    int fracDigits = 0;
    bool seenPoint = false;
    bool seenDigit = false;
    for (const QChar c : t) {
        if (c == QLatin1Char(',') || c == QLatin1Char(' '))
            continue;
        if (c == QLatin1Char('.')) {
            if (seenPoint)
                return std::nullopt;
            seenPoint = true;
            continue;
        }
        if (!c.isDigit())
            return std::nullopt;
        seenDigit = true;
        const int d = c.digitValue();
        if (!seenPoint) {
            if (whole > (INT64_MAX / Scale - 9) / 10)
                return std::nullopt;
            whole = whole * 10 + d;
        } else if (fracDigits < 4) {
            frac = frac * 10 + d;
            ++fracDigits;
        } else if (fracDigits == 4) {
            // Fifth decimal decides the rounding of the fourth; further ones are dropped.
            if (d >= 5)
                ++frac;
            ++fracDigits;
        }
    }
    if (!seenDigit)
        return std::nullopt;
    frac *= pow10(4 - std::min(fracDigits, 4));
    std::int64_t raw = whole * Scale + frac;
    return Money(negative ? -raw : raw);
}

Money Money::parseOr(const QString &text, Money fallback)
{
    return parse(text).value_or(fallback);
}

Money Money::roundedToWhole() const
{
    return Money(divHalfEven(m_raw, Scale) * Scale);
}

Money Money::roundedTo(int decimals) const
{
    if (decimals >= 4)
        return *this;
    const std::int64_t d = pow10(4 - decimals);
    return Money(divHalfEven(m_raw, d) * d);
}

QString Money::standard() const
{
    const std::int64_t cents = divHalfAway(m_raw, 100);
    const std::int64_t a = std::llabs(cents);
    QString s = groupThousands(QString::number(a / 100)) + QLatin1Char('.')
        + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
    return cents < 0 ? QLatin1Char('-') + s : s;
}

QString Money::grouped() const
{
    const std::int64_t units = divHalfAway(m_raw, Scale);
    if (units == 0)
        return QString();
    const QString s = groupThousands(QString::number(std::llabs(units)));
    return units < 0 ? QLatin1Char('-') + s : s;
}

QString Money::groupedDecimals() const
{
    const std::int64_t cents = divHalfAway(m_raw, 100);
    const std::int64_t a = std::llabs(cents);
    const std::int64_t whole = a / 100;
    QString s = whole == 0 ? QString() : groupThousands(QString::number(whole));
    s += QLatin1Char('.');
    if (const std::int64_t c = a % 100; c != 0) {
        QString f = QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0'));
        if (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        s += f;
    }
    return cents < 0 ? QLatin1Char('-') + s : s;
}

QString Money::plain() const
{
    const std::int64_t cents = divHalfAway(m_raw, 100);
    const std::int64_t a = std::llabs(cents);
    const QString s = QString::number(a / 100) + QLatin1Char('.')
        + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
    return cents < 0 ? QLatin1Char('-') + s : s;
}

} // namespace platform
