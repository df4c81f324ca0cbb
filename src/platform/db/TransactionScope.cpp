#include "platform/db/TransactionScope.h"

#include "platform/db/Workspace.h"

TransactionScope::TransactionScope(Workspace& workspace) : m_workspace(workspace)
{
    m_workspace.BeginTrans();
}

TransactionScope::~TransactionScope()
{
    if (!m_open)
        return;
    try {
        m_workspace.Rollback();
    } catch (...) {
        // A destructor throws nothing; the error that brought us here is the one to report.
    }
}

void TransactionScope::Commit()
{
    m_workspace.CommitTrans();
    m_open = false;
}
