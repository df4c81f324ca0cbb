#pragma once

#include "platform/format/Currency.h"

#include <QDate>
#include <QString>
#include <array>
#include <vector>

// The figures of the ward income statement: what each income and expenditure account received
// from the transactions of each ward (the ward on the transaction) in each month of a period,
// read in one pass over the period's transactions and one over the lines and grouped here, as
// a grouped statement would give them: wards and accounts in the engine's text order, a ward or
// account told apart from another as the engine compares texts. (The statement's joins looked
// each line's transaction up in turn, a read a line once the books outgrow the cache.)
namespace WardIncomeSums {

// The total and the twelve financial months.
using Amounts = std::array<Currency, 13>;

struct AccountRow
{
    QString ward;
    QString accNo;
    QString name;
    Amounts amounts{};
};

// The rows for transactions dated from..to (as stored) whose ward is not empty and is Like
// `wardPattern`, ordered by ward and account; a row for each account with a line in the ward.
// Database errors are passed on.
std::vector<AccountRow> Read(const QDate& from, const QDate& to, const QString& wardPattern);

} // namespace WardIncomeSums
