#pragma once

#include "foundation/Outcome.h"
#include "platform/format/Currency.h"

#include <QString>
#include <array>

// One account's budget for one year as the budget window edits it: value 0 the yearly total,
// values 1 to 12 the financial months. Income is stored negative, expenditure positive.
namespace BudgetEntry {

using Amounts = std::array<Currency, 13>;

struct YearBudget
{
    bool found = false;
    bool income = false; // a stored total below 0
    Amounts amounts{};   // without sign
};

YearBudget Load(const QString& accNo, int year);

// Replaces the account's row of that year (delete and insert in one transaction), each amount
// stored by its absolute value with the sign of the kind. A refusal holds the engine's critical
// message, with the stored budget unchanged.
Outcome Save(const QString& accNo, int year, const Amounts& amounts, bool income);

} // namespace BudgetEntry
