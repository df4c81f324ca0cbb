#pragma once

#include "platform/format/Currency.h"

#include <array>

// A yearly amount spread over the twelve financial months: the amount in whole cents (half to
// even) divided by twelve and rounded down gives months 1 to 11; month 12 takes the rest, so
// the months always add up to the amount. Works in 64 bits for any amount.
std::array<Currency, 12> YearlySpread(Currency total);
