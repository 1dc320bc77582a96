#pragma once

#include <QString>
#include <QVariant>

#include <compare>
#include <cstdint>
#include <optional>

namespace platform {

// An exact amount of money: a count of ten-thousandths, stored as BIGINT.
// Arithmetic never goes through a double; only tax and service, which are
// computed as fractions, come in through fromDouble().
class Money {
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromRaw(std::int64_t raw) { return Money(raw); }
    static constexpr Money fromWhole(std::int64_t units) { return Money(units * Scale); }
    // Nearest ten-thousandth, ties to even.
    static Money fromDouble(double value);
    // A database value (BIGINT ten-thousandths); NULL reads as zero.
    static Money fromSql(const QVariant &value);

    // Reads screen text: blanks and thousands separators are dropped, one
    // '.' is the decimal point, a leading '-' or surrounding parentheses make
    // it negative. Empty or unreadable text gives nullopt.
    static std::optional<Money> parse(const QString &text);
    static Money parseOr(const QString &text, Money fallback);
    static Money parseOr(const QString &text) { return parseOr(text, Money()); }

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / Scale; }
    QVariant toSql() const { return QVariant::fromValue<qlonglong>(m_raw); }
    bool isZero() const { return m_raw == 0; }

    // Whole units, ties to even (2.5 -> 2, 3.5 -> 4).
    Money roundedToWhole() const;
    // The given number of decimals, ties to even.
    Money roundedTo(int decimals) const;

    // "Standard": thousands separators and two decimals, ties away from zero.
    QString standard() const;
    // "###,###,###": whole units, ties away from zero; zero gives "".
    QString grouped() const;
    // "###,###,###.##": up to two decimals; keeps a bare point ("1,500,000.").
    QString groupedDecimals() const;
    // Two decimals without separators, for editing ("1500000.00").
    QString plain() const;

    constexpr Money operator-() const { return Money(-m_raw); }
    constexpr Money operator+(Money o) const { return Money(m_raw + o.m_raw); }
    constexpr Money operator-(Money o) const { return Money(m_raw - o.m_raw); }
    constexpr Money operator*(std::int64_t n) const { return Money(m_raw * n); }
    Money &operator+=(Money o) { m_raw += o.m_raw; return *this; }
    Money &operator-=(Money o) { m_raw -= o.m_raw; return *this; }
    constexpr auto operator<=>(const Money &) const = default;

private:
    constexpr explicit Money(std::int64_t raw) : m_raw(raw) {}
    std::int64_t m_raw = 0;
};

// Rounds a double to a whole number, ties to even (the rule for tax and service).
double roundHalfEven(double value);

// Inserts ',' every three digits into a string of digits.
QString groupThousands(const QString &digits);

} // namespace platform

Q_DECLARE_METATYPE(platform::Money)
