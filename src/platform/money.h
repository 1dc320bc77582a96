#pragma once

#include <QString>
#include <QVariant>

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace platform {

// An amount that does not fit: a sum or product of money beyond the int64
// range, or an accumulator in the database that would pass it. Whatever
// was being written rolls back with it; nothing ever wraps.
class AmountOverflow : public std::overflow_error {
public:
    AmountOverflow() : std::overflow_error("an amount of money passes the range it is kept in") {}
};

// What a clerk reads when an amount is refused for its size, and when an
// action failed because a total would pass the range. Both are said
// titled texts::Pesan (reportFailure, refuseAmountAboveCeiling); the title
// is not named here, so that an edit of the shared texts leaves every file
// that only counts money alone.
inline const QString AmountCeilingText = QStringLiteral("Jumlah melebihi batas 999,999,999,999.00 !");
inline const QString AmountOverflowText =
    QStringLiteral("Jumlah total melebihi batas perhitungan. Tidak ada data yang disimpan.");

// An exact amount of money: a count of ten-thousandths, stored as BIGINT.
// Arithmetic never goes through a double; only tax and service, which are
// computed as fractions, come in through fromDouble().
class Money {
public:
    static constexpr std::int64_t Scale = 10000;
    // The largest amount a box takes, in whole units: no hotel reaches it,
    // and sums of many such amounts still fit.
    static constexpr std::int64_t CeilingUnits = 999'999'999'999;

    constexpr Money() = default;
    static constexpr Money fromRaw(std::int64_t raw) { return Money(raw); }
    static constexpr Money fromWhole(std::int64_t units) { return Money(checkedMul(units, Scale)); }
    static constexpr Money ceiling() { return Money(CeilingUnits * Scale); }
    // Nearest ten-thousandth, ties to even.
    static Money fromDouble(double value);
    // A database value (BIGINT ten-thousandths); NULL reads as zero. A REAL
    // beyond the int64 range throws AmountOverflow.
    static Money fromSql(const QVariant &value);

    // Reads screen text: ASCII digits with ',' between groups of three in
    // the whole part ("1,500" but not "1,5" or "15,00"), one '.' as the
    // decimal point, surrounding blanks, a leading '-' or '+' or surrounding
    // parentheses (negative; a sign inside them is refused). Anything else,
    // and an amount beyond the ceiling either way, gives nullopt.
    static std::optional<Money> parse(const QString &text);
    // The text is a well-formed amount beyond the ceiling (however many
    // digits): what a box says "too large" to rather than "not a number".
    static bool exceedsCeiling(const QString &text);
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

    // Two decimals, ties away from zero: the amount standard() shows, as a
    // value. Holds at both ends of the range.
    Money roundedAsShown() const;

    // "Standard": thousands separators and two decimals, ties away from zero.
    // Every format holds over the whole range, its ends included.
    QString standard() const;
    // "###,###,###": whole units, ties away from zero; zero gives "".
    QString grouped() const;
    // "###,###,###.##": up to two decimals; keeps a bare point ("1,500,000.").
    QString groupedDecimals() const;
    // Two decimals without separators, for editing ("1500000.00").
    QString plain() const;

    // Arithmetic is checked: a result beyond the int64 range throws
    // AmountOverflow.
    constexpr Money operator-() const { return Money(checkedSub(0, m_raw)); }
    constexpr Money operator+(Money o) const { return Money(checkedAdd(m_raw, o.m_raw)); }
    constexpr Money operator-(Money o) const { return Money(checkedSub(m_raw, o.m_raw)); }
    constexpr Money operator*(std::int64_t n) const { return Money(checkedMul(m_raw, n)); }
    Money &operator+=(Money o) { return *this = *this + o; }
    Money &operator-=(Money o) { return *this = *this - o; }
    constexpr auto operator<=>(const Money &) const = default;

private:
    // The amount in hundredths, rounded half away from zero, as a size and
    // a sign (a zero is never negative).
    struct Cents {
        quint64 magnitude = 0;
        bool negative = false;
    };
    Cents cents() const;

    constexpr explicit Money(std::int64_t raw) : m_raw(raw) {}
    static constexpr std::int64_t checkedAdd(std::int64_t a, std::int64_t b)
    {
        std::int64_t r = 0;
        if (__builtin_add_overflow(a, b, &r))
            throw AmountOverflow();
        return r;
    }
    static constexpr std::int64_t checkedSub(std::int64_t a, std::int64_t b)
    {
        std::int64_t r = 0;
        if (__builtin_sub_overflow(a, b, &r))
            throw AmountOverflow();
        return r;
    }
    static constexpr std::int64_t checkedMul(std::int64_t a, std::int64_t b)
    {
        std::int64_t r = 0;
        if (__builtin_mul_overflow(a, b, &r))
            throw AmountOverflow();
        return r;
    }
    std::int64_t m_raw = 0;
};

// A total of any number of amounts: exact, and beyond the int64 range only
// on the way (a later credit may bring it back). Adding never throws; a
// total that ends beyond the range has no value and shows as
// BeyondRangeText, never as a wrapped or a zero amount.
class MoneySum {
public:
    MoneySum &operator+=(Money amount)
    {
        m_total += amount.raw();
        return *this;
    }
    // The total, or none when it does not fit an amount.
    std::optional<Money> value() const;
    // standard() of the total, or BeyondRangeText.
    QString standard() const;

    // What shows in place of a total beyond the range: nobody takes it for a figure.
    static inline const QString BeyondRangeText = QStringLiteral("###");

private:
    __extension__ typedef __int128 Wide;
    Wide m_total = 0;
};

// Rounds a double to a whole number, ties to even (the rule for tax and service).
double roundHalfEven(double value);

// Inserts ',' every three digits into a string of digits.
QString groupThousands(const QString &digits);

} // namespace platform

Q_DECLARE_METATYPE(platform::Money)
