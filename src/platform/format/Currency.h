#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <compare>
#include <cstdint>
#include <optional>

// Money as a 64-bit count of ten-thousandths: exact sums, never binary fractions.
class Currency
{
public:
    static constexpr std::int64_t Scale = 10000;

    constexpr Currency() = default;

    static constexpr Currency fromRaw(std::int64_t tenThousandths)
    {
        Currency c;
        c.m_raw = tenThousandths;
        return c;
    }
    static constexpr Currency fromWhole(std::int64_t units) { return fromRaw(units * Scale); }
    // Rounds to the nearest ten-thousandth, half away from zero.
    static Currency fromDouble(double value);
    // Strict: optional blanks around an optional sign, digits, optional point and up to four
    // decimals. Grouping, letters, more decimals and empty text are refused.
    static std::optional<Currency> parse(QStringView text);

    constexpr std::int64_t raw() const { return m_raw; }
    double toDouble() const;
    // Plain text with a point, no grouping, no trailing zeros: "1250.5", "-0.0001", "12".
    QString toString() const;

    constexpr bool isZero() const { return m_raw == 0; }
    constexpr bool isNegative() const { return m_raw < 0; }
    constexpr Currency abs() const { return fromRaw(m_raw < 0 ? -m_raw : m_raw); }

    constexpr Currency operator-() const { return fromRaw(-m_raw); }
    constexpr Currency operator+(Currency o) const { return fromRaw(m_raw + o.m_raw); }
    constexpr Currency operator-(Currency o) const { return fromRaw(m_raw - o.m_raw); }
    constexpr Currency& operator+=(Currency o) { m_raw += o.m_raw; return *this; }
    constexpr Currency& operator-=(Currency o) { m_raw -= o.m_raw; return *this; }
    constexpr Currency operator*(std::int64_t n) const { return fromRaw(m_raw * n); }
    // Product of two amounts, rounded half away from zero to four decimals.
    Currency operator*(Currency o) const;
    // Quotient rounded half away from zero to four decimals; division by zero gives zero.
    Currency dividedBy(std::int64_t n) const;
    // Rounded half away from zero to the given number of decimals (0..4).
    Currency rounded(int decimals) const;

    constexpr auto operator<=>(const Currency&) const = default;
    constexpr bool operator==(const Currency&) const = default;

private:
    std::int64_t m_raw = 0;
};

Q_DECLARE_METATYPE(Currency)
