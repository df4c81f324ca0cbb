/*
 * Keeps per-row cumulative balances in a vector, so a row's amount is recovered as the difference
 * of two neighbouring balances.
 */
#include "entry/RunningBalance.h"

void RunningBalance::Append(const Currency& amount)
{
    // Amounts 10, −3 and 5 store 10, 7 and 12.
    m_balances.push_back(m_balances.empty() ? amount : m_balances.back() + amount);
}

Currency RunningBalance::At(int row) const
{
    if (row < 0 || row >= Count())
        return Currency();
    return m_balances[size_t(row)];
}

// Reads Currency values directly; anything else goes through double.
Currency RunningBalance::AmountOf(const QVariant& field)
{
    if (field.isNull() || !field.isValid())
        return Currency();
    if (field.metaType() == QMetaType::fromType<Currency>())
        return field.value<Currency>();
    return Currency::fromDouble(field.toDouble());
}
