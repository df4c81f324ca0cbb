#include "platform/db/TransactionScope.h"

#include "platform/db/Workspace.h"

#include <exception>

TransactionScope::TransactionScope(const std::shared_ptr<Workspace>& workspace)
    : m_workspace(workspace)
{
    m_workspace->BeginTrans();
    m_level = m_workspace->TransactionLevel();
    m_open = true;
}

TransactionScope::~TransactionScope()
{
    if (!m_open)
        return;
    // A destructor may run while an exception passes: a failing rollback must not end the
    // program. Its level is ended all the same, and SQLite drops a transaction it cannot roll
    // back.
    try {
        Rollback();
    } catch (...) {
    }
}

void TransactionScope::Commit()
{
    if (!m_open)
        return;
    m_workspace->CommitTrans();
    m_open = false;
}

void TransactionScope::Rollback()
{
    if (!m_open)
        return;
    m_open = false;
    // The workspace may have been closed meanwhile, which ended every level. A failing
    // rollback still ends its level, so the count never stays behind.
    std::exception_ptr failure;
    while (m_workspace->TransactionLevel() >= m_level && m_workspace->TransactionLevel() > 0) {
        try {
            m_workspace->Rollback();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}
