#pragma once

#include "platform/format/Currency.h"

#include <QString>

// One line of a transaction: an account and its amount (debit positive, credit negative).
class TLine
{
public:
    TLine() = default;
    TLine(const QString& accNo, Currency amount);

    QString AccNo() const { return m_accNo; }
    void setAccNo(const QString& vData) { m_accNo = vData; }
    Currency Amount() const { return m_amount; }
    void setAmount(Currency vData) { m_amount = vData; }

private:
    QString m_accNo;
    Currency m_amount;
};
