/*
 * Keeps the two callbacks in function-local statics that setHooks replaces; Show and Unload
 * forward to them and do nothing while a hook is unset.
 */
#include "ledger/ui/LedgerViewHook.h"

namespace {

LedgerViewHook::ShowView& showRef()
{
    static LedgerViewHook::ShowView f;
    return f;
}

LedgerViewHook::UnloadView& unloadRef()
{
    static LedgerViewHook::UnloadView f;
    return f;
}

} // namespace

namespace LedgerViewHook {

void setHooks(ShowView show, UnloadView unload)
{
    showRef() = std::move(show);
    unloadRef() = std::move(unload);
}

void Show(const QString& accNo)
{
    if (showRef())
        showRef()(accNo);
}

void Unload()
{
    if (unloadRef())
        unloadRef()();
}

} // namespace LedgerViewHook
