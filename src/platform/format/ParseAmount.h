#pragma once

#include "platform/format/Currency.h"

#include <QString>
#include <optional>

// The amount in a typed text: an optional sign and a leading currency symbol, digits with an
// optional group separator between groups of three, the decimal separator and decimals (more
// than four round to four). Separators and symbol are the regional ones; blanks may stand at
// either end and after the sign or symbol. Nothing for any other text, and nothing for an
// amount a database file cannot keep (beyond 99,999,999,999.9999 either way).
// Every amount field and amount cell reads what is typed through it.
std::optional<Currency> ParseAmount(const QString& text);
