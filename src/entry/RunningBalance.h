#pragma once

#include "platform/format/Currency.h"

#include <QVariant>
#include <vector>

// The running balance of a ledger in the order its rows are shown: each row's balance is the
// sum of the amounts from the first row through that row. Built row by row as the rows are
// read, so painting a cell only looks its balance up.
class RunningBalance
{
public:
    void Clear() { m_balances.clear(); }
    // Adds a row after the last; Squeeze gives back what the rows' growth kept in reserve.
    void Append(const Currency& amount);
    void Squeeze() { m_balances.shrink_to_fit(); }
    void Reserve(int rows) { m_balances.reserve(size_t(qMax(0, rows))); }

    int Count() const { return int(m_balances.size()); }
    // Zero outside the rows.
    Currency At(int row) const;
    // The amount of a row: its balance less the one before.
    Currency AmountAt(int row) const { return At(row) - At(row - 1); }

    // An Amount field as money: Null and empty count as zero.
    static Currency AmountOf(const QVariant& field);

private:
    std::vector<Currency> m_balances;
};
