#include "entry/RunningBalance.h"

void RunningBalance::Recompute(int rowCount, const std::function<QVariant(int row)>& amount)
{
    m_balances.clear();
    m_balances.reserve(size_t(qMax(0, rowCount)));
    Currency sum;
    for (int row = 0; row < rowCount; ++row) {
        sum += AmountOf(amount(row));
        m_balances.push_back(sum);
    }
}

void RunningBalance::Append(const Currency& amount)
{
    m_balances.push_back(m_balances.empty() ? amount : m_balances.back() + amount);
}

Currency RunningBalance::At(int row) const
{
    if (row < 0 || row >= Count())
        return Currency();
    return m_balances[size_t(row)];
}

Currency RunningBalance::AmountOf(const QVariant& field)
{
    if (field.isNull() || !field.isValid())
        return Currency();
    if (field.metaType() == QMetaType::fromType<Currency>())
        return field.value<Currency>();
    return Currency::fromDouble(field.toDouble());
}
