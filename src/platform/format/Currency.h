#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>

// Money as a 64-bit count of ten-thousandths: exact sums, never binary fractions.
// Arithmetic that would leave the 64-bit range throws std::overflow_error ("Overflow") instead
// of wrapping into a wrong figure.
class Currency
{
public:
    static constexpr std::int64_t Scale = 10000;
    // The largest amount a database file keeps exactly (99,999,999,999.9999, as ten-thousandths):
    // amounts are stored as binary fractions with fifteen significant digits.
    static constexpr std::int64_t MaxStoredRaw = 999'999'999'999'999;

    constexpr Currency() = default;

    static constexpr Currency fromRaw(std::int64_t tenThousandths)
    {
        Currency c;
        c.m_raw = tenThousandths;
        return c;
    }
    static constexpr Currency fromWhole(std::int64_t units) { return fromRaw(checked(multiply(units, Scale))); }
    // Rounds to the nearest ten-thousandth, half away from zero; throws std::overflow_error
    // beyond the range (and for infinity or NaN).
    static Currency fromDouble(double value);
    // The same without throwing: nothing beyond the range.
    static std::optional<Currency> tryFromDouble(double value);
    // Strict: optional blanks around an optional sign, digits, optional point and up to four
    // decimals. Grouping, letters, more decimals and empty text are refused.
    static std::optional<Currency> parse(QStringView text);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const;
    // Plain text with a point, no grouping, no trailing zeros: "1250.5", "-0.0001", "12".
    QString toString() const;

    constexpr bool isZero() const { return m_raw == 0; }
    constexpr bool isNegative() const { return m_raw < 0; }
    // Whether a database file keeps this amount exactly.
    constexpr bool isStorable() const { return m_raw >= -MaxStoredRaw && m_raw <= MaxStoredRaw; }
    constexpr Currency abs() const { return m_raw < 0 ? -*this : *this; }

    constexpr Currency operator-() const { return fromRaw(checked(subtract(0, m_raw))); }
    constexpr Currency operator+(Currency o) const { return fromRaw(checked(add(m_raw, o.m_raw))); }
    constexpr Currency operator-(Currency o) const { return fromRaw(checked(subtract(m_raw, o.m_raw))); }
    constexpr Currency& operator+=(Currency o) { return *this = *this + o; }
    constexpr Currency& operator-=(Currency o) { return *this = *this - o; }
    constexpr Currency operator*(std::int64_t n) const { return fromRaw(checked(multiply(m_raw, n))); }
    // The sum without throwing: nothing when it leaves the range.
    static constexpr std::optional<Currency> sum(Currency a, Currency b)
    {
        const std::optional<std::int64_t> raw = add(a.m_raw, b.m_raw);
        return raw ? std::optional<Currency>(fromRaw(*raw)) : std::nullopt;
    }
    // Product of two amounts, rounded half away from zero to four decimals.
    Currency operator*(Currency o) const;
    // Quotient rounded half away from zero to four decimals; division by zero gives zero.
    Currency dividedBy(std::int64_t n) const;
    // Rounded half away from zero to the given number of decimals (0..4).
    Currency rounded(int decimals) const;

    constexpr auto operator<=>(const Currency&) const = default;
    constexpr bool operator==(const Currency&) const = default;

private:
    static constexpr std::optional<std::int64_t> add(std::int64_t a, std::int64_t b)
    {
        std::int64_t r = 0;
        return __builtin_add_overflow(a, b, &r) ? std::nullopt : std::optional<std::int64_t>(r);
    }
    static constexpr std::optional<std::int64_t> subtract(std::int64_t a, std::int64_t b)
    {
        std::int64_t r = 0;
        return __builtin_sub_overflow(a, b, &r) ? std::nullopt : std::optional<std::int64_t>(r);
    }
    static constexpr std::optional<std::int64_t> multiply(std::int64_t a, std::int64_t b)
    {
        std::int64_t r = 0;
        return __builtin_mul_overflow(a, b, &r) ? std::nullopt : std::optional<std::int64_t>(r);
    }
    static constexpr std::int64_t checked(std::optional<std::int64_t> raw)
    {
        if (!raw)
            throw std::overflow_error("Overflow");
        return *raw;
    }

    std::int64_t m_raw = 0;
};

Q_DECLARE_METATYPE(Currency)
