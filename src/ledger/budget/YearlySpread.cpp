/*
 * Splits a yearly amount into twelve months using integer arithmetic on the raw ten-thousandths
 * value, so no floating-point rounding enters the result.
 */
#include "ledger/budget/YearlySpread.h"

#include <cstdint>

namespace {

// Ten-thousandths to whole cents, ties to the even cent.
std::int64_t centsHalfEven(std::int64_t raw)
{
    std::int64_t q = raw / 100;
    std::int64_t r = raw % 100;
    if (r < 0) {
        r += 100;
        --q;
    }
    // For example, raw 12345 gives 123 remainder 45 and stays at 123 cents. Raw 12350 ties and
    // rises to 124 because 123 is odd, while raw 12450 stays at 124.
    if (r > 50 || (r == 50 && (q % 2 != 0)))
        ++q;
    return q;
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    // Rounds toward minus infinity, so -13 cents gives -2 per month rather than -1.
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

} // namespace

std::array<Currency, 12> YearlySpread(Currency total)
{
    const std::int64_t cents = centsHalfEven(total.raw());
    // Multiplying the whole cents by 100 turns them back into raw ten-thousandths.
    const Currency monthly = Currency::fromRaw(floorDiv(cents, 12) * 100);
    std::array<Currency, 12> months;
    months.fill(monthly);
    months[11] = total - monthly * 11;
    return months;
}
