#pragma once

#include "platform/format/Currency.h"

#include <QString>
#include <optional>

// The amount in a typed text: an optional sign, digits with optional grouping, a decimal point
// and decimals (rounded to four), an optional leading currency symbol; blanks are ignored.
// Grouping, point and symbol are the regional ones. Nothing for text that is not an amount.
// The amount field and the amount cells of the entry grids read what is typed through it.
std::optional<Currency> ParseAmount(const QString& text);
