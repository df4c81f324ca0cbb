#pragma once

#include "platform/format/Currency.h"

#include <QString>
#include <QVariant>
#include <array>

// One account's budget: value 0 the yearly total, values 1 to 12 the financial months, value
// 13 spare. Nothing in the program makes one; the budget window works on the table directly.
class clsBudget
{
public:
    // Clear, then the first budget row of AccNo, whatever its year. The argument is not used.
    void TFetch(const QVariant& unused = QVariant());
    // Replaces every budget row of AccNo by one row of values 0 to 12. A database error ends
    // the program.
    bool Save();
    void Clear();

    // The budget of the first vUpto months of the financial year.
    Currency Cumulative(int vUpto) const;
    Currency value(int vMonth) const;
    void setValue(int vMonth, Currency value);

    QString AccNo() const { return m_accNo; }
    void setAccNo(const QString& vData) { m_accNo = vData; }

private:
    QString m_accNo;
    std::array<Currency, 14> m_values{};
};
