#pragma once

#include <memory>

class Workspace;

// One level of a workspace transaction. It begins when made and is rolled back when it goes
// out of scope uncommitted, whatever ends the scope (a returned False, a DaoError or any other
// exception). Scopes nest as the workspace's levels do: an inner one is a savepoint, and its
// rollback leaves the outer work in place. When an error ends the whole transaction (a full
// disk), the inner scopes' rollbacks only count down and every enclosing Commit fails, so
// nothing of it is stored in pieces.
//
// A lock held by another program past the wait fails the constructor with 3260, so callers
// make the scope inside their try, where a locked table is reported like any other refusal.
class TransactionScope
{
public:
    explicit TransactionScope(const std::shared_ptr<Workspace>& workspace);
    ~TransactionScope();
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

    // Makes the work of this level final (for the outermost one: durable). When the commit
    // itself fails, the scope stays open and rolls back when it goes.
    void Commit();
    // Undoes the work of this level now; the scope is then done.
    void Rollback();

private:
    std::shared_ptr<Workspace> m_workspace;
    int m_level = 0;
    bool m_open = false;
};
