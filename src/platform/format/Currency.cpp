#include "platform/format/Currency.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

std::int64_t divRoundHalfAway(std::int64_t numerator, std::int64_t denominator)
{
    if (denominator == 0)
        return 0;
    // In 128 bits: the smallest amount divided by -1 must not overflow on the way.
    __int128 num = numerator, den = denominator;
    if (den < 0) {
        num = -num;
        den = -den;
    }
    __int128 q = num / den;
    const __int128 r = num % den;
    if (2 * (r < 0 ? -r : r) >= den)
        q += num < 0 ? -1 : 1;
    if (q > INT64_MAX || q < INT64_MIN)
        throw std::overflow_error("Overflow");
    return static_cast<std::int64_t>(q);
}

} // namespace

Currency Currency::fromDouble(double value)
{
    if (const std::optional<Currency> c = tryFromDouble(value))
        return *c;
    throw std::overflow_error("Overflow");
}

std::optional<Currency> Currency::tryFromDouble(double value)
{
    // NaN fails this test too; the rest of the range is checked on the exact digits below.
    if (!(std::fabs(value) < 1e15))
        return std::nullopt;
    // Most stored amounts lie within a hair of a whole number of ten-thousandths; there the
    // decimal below gives that same number, without printing the double.
    const double magnitude = std::fabs(value);
    if (magnitude < 1e9) {
        const double scaled = magnitude * double(Scale);
        const double nearest = std::nearbyint(scaled);
        if (std::fabs(scaled - nearest) < 1e-3)
            return fromRaw(value < 0 ? -std::int64_t(nearest) : std::int64_t(nearest));
    }
    // Round the decimal the double stands for (15 significant digits), not its binary
    // neighbour: 0.00145 * 10000 is 14.4999... in binary but must give 0.0015.
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.14e", magnitude); // d.dddddddddddddde+XX
    std::int64_t mantissa = buffer[0] - '0';
    for (int i = 2; i < 16; ++i)
        mantissa = mantissa * 10 + (buffer[i] - '0');
    const int shift = std::atoi(buffer + 17) - 14 + 4; // power of ten from mantissa to ten-thousandths
    std::int64_t raw = 0;
    if (shift >= 0) {
        raw = mantissa;
        for (int i = 0; i < shift; ++i)
            if (__builtin_mul_overflow(raw, std::int64_t(10), &raw))
                return std::nullopt;
    } else if (shift >= -18) {
        std::int64_t unit = 1;
        for (int i = 0; i < -shift; ++i)
            unit *= 10;
        raw = divRoundHalfAway(mantissa, unit);
    }
    return fromRaw(value < 0 ? -raw : raw);
}

std::optional<Currency> Currency::parse(QStringView text)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    bool negative = false;
    if (t[i] == u'-' || t[i] == u'+') {
        negative = t[i] == u'-';
        ++i;
    }
    std::int64_t whole = 0;
    int digits = 0;
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') {
        if (whole > (INT64_MAX / Scale) / 10)
            return std::nullopt;
        whole = whole * 10 + (t[i].unicode() - u'0');
        ++i;
        ++digits;
    }
    std::int64_t fraction = 0;
    int decimals = 0;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') {
            if (++decimals > 4)
                return std::nullopt;
            fraction = fraction * 10 + (t[i].unicode() - u'0');
            ++i;
        }
    }
    if (i != t.size() || digits + decimals == 0)
        return std::nullopt;
    for (int d = decimals; d < 4; ++d)
        fraction *= 10;
    // The digit guard above still lets a few values just past the range through.
    if (whole > (INT64_MAX - fraction) / Scale)
        return std::nullopt;
    const std::int64_t raw = whole * Scale + fraction;
    return fromRaw(negative ? -raw : raw);
}

double Currency::toDouble() const
{
    return static_cast<double>(m_raw) / Scale;
}

QString Currency::toString() const
{
    const bool negative = m_raw < 0;
    const std::uint64_t magnitude = negative ? std::uint64_t(0) - std::uint64_t(m_raw) : std::uint64_t(m_raw);
    // Written backwards into a buffer: exports write this for every amount.
    char16_t buffer[32];
    int at = 32;
    std::uint64_t fraction = magnitude % Scale;
    int places = 4;
    while (places > 0 && fraction % 10 == 0 && fraction != 0) {
        fraction /= 10;
        --places;
    }
    if (fraction != 0) {
        for (int i = 0; i < places; ++i) {
            buffer[--at] = char16_t(u'0' + fraction % 10);
            fraction /= 10;
        }
        buffer[--at] = u'.';
    }
    std::uint64_t whole = magnitude / Scale;
    do {
        buffer[--at] = char16_t(u'0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    if (negative)
        buffer[--at] = u'-';
    return QString(reinterpret_cast<const QChar*>(buffer + at), 32 - at);
}

Currency Currency::operator*(Currency o) const
{
    const __int128 product = static_cast<__int128>(m_raw) * o.m_raw;
    __int128 q = product / Scale;
    const __int128 r = product % Scale;
    if (2 * (r < 0 ? -r : r) >= Scale)
        q += product < 0 ? -1 : 1;
    if (q > INT64_MAX || q < INT64_MIN)
        throw std::overflow_error("Overflow");
    return fromRaw(static_cast<std::int64_t>(q));
}

Currency Currency::dividedBy(std::int64_t n) const
{
    return fromRaw(divRoundHalfAway(m_raw, n));
}

Currency Currency::rounded(int decimals) const
{
    if (decimals >= 4)
        return *this;
    if (decimals < 0)
        decimals = 0;
    std::int64_t unit = 1;
    for (int d = decimals; d < 4; ++d)
        unit *= 10;
    return fromRaw(divRoundHalfAway(m_raw, unit)) * unit;
}
