#pragma once

#include "platform/format/Currency.h"

#include <QString>
#include <vector>

// The figures behind the budget traffic lights: per account name (accounts of equal name
// share one light), in name order, the sum of the ledger lines of its budgeted accounts, each
// line once, against the budget of its latest budget year. Accounts without a budget or without
// lines get no light.
namespace BudgetLights {

struct Light
{
    QString accName;
    Currency budget;
    Currency actual;
};

std::vector<Light> Load();

// "Green" where the actual has gone beyond the budget in the budget's direction (more income
// than a negative budget, more spent than a positive or zero one), "Red" where it stayed short,
// "" when the two are equal.
QString Colour(Currency budget, Currency actual);

} // namespace BudgetLights
