#pragma once

#include "platform/format/Currency.h"

#include <QMap>
#include <QString>
#include <QVariant>
#include <optional>

class clsUser;

// What the ledger view of one account shows and allows, without the window: its query and
// sort orders, the cells it works out, the budget text and which toolbar buttons work.
namespace LedgerViewRules {

// The account's lines joined to their headers, without an order; the account number is its
// one "?" value.
QString BaseQuery();
// The order the view opens in: by date, and on one date by transaction number as a number.
QString DateOrder();
// The order of a click on a column header (0 Date ... 7 Detail).
QString SortClause(int column);

// Grid columns of the view.
enum Column { DateColumn, TypeColumn, DocNoColumn, StatusColumn, DebitColumn, CreditColumn, BalanceColumn, DetailColumn };

// The unbound cells: the amount on its own side, else empty text (the formats hide the sign).
QVariant DebitCell(const QVariant& amount);
QVariant CreditCell(const QVariant& amount);
// "0.00 DT ;0.00 KT ;0.00" in the current language.
QString BalanceFormat();

// Which toolbar buttons work, by key, for the account's type and the user's rights. Without an
// account read (type 0) only Account, Journal and Exit, as the rights allow.
QMap<QString, bool> ButtonStates(long accType, const clsUser& user);
// Whether a button's action may run: the rule that enables the button, asked again when the
// action is triggered, whatever the toolbar shows.
bool Allows(const QString& key, long accType, const clsUser& user);
// The entry type a button enters ("C" for Cheque, "R", "J", "D"); empty for other buttons.
QString EntryType(const QString& key);

// "Budgeted income = R1200.00" (or expense) of the account's current-year budget; empty text
// without one. Engine errors go to the caller.
QString BudgetText(const QString& accNo);

// "Transactions - 005.012 - Bank".
QString Caption(const QString& accNo, const QString& accName);

// A transaction number that is a whole number; placeholders such as "OLD7" give none.
std::optional<qint32> WholeTNo(const QVariant& tno);

} // namespace LedgerViewRules
