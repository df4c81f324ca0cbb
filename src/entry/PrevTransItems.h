#pragma once

#include "platform/format/Currency.h"

#include <QString>

// A bank account's uncleared items of an earlier year (table PrevTransactions): the list's
// query, adding an item as a deposit or a cheque and deleting one by its number. Engine
// errors go to the caller.
namespace PrevTransItems {

// Every item of one account, in the table's own order; the account is its one "?" value.
QString ListQuery();

// A deposit is stored positive, anything else (a cheque, or no choice made) negative,
// whatever sign was typed.
Currency SignedAmount(Currency typed, bool deposit);

void Add(const QString& accNo, const QString& docNo, const QString& detail, Currency typed, bool deposit);
void Delete(qint64 tNo);

} // namespace PrevTransItems
