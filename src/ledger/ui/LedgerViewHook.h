#pragma once

#include <QString>
#include <functional>

// The ledger view of one account lives above the ledger; the main window sets how the chart
// of accounts reaches it.
namespace LedgerViewHook {

// Shows the view for the account (loading it when it is not loaded) and brings it to the front.
using ShowView = std::function<void(const QString& accNo)>;
// Closes the view when it is open.
using UnloadView = std::function<void()>;

void setHooks(ShowView show, UnloadView unload);
void Show(const QString& accNo);
void Unload();

} // namespace LedgerViewHook
