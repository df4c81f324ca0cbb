#pragma once

class Workspace;

// One transaction of a workspace: begun here, rolled back when the scope is left without
// Commit (an error on the way out included), so nothing half-done stays.
class TransactionScope
{
public:
    explicit TransactionScope(Workspace& workspace);
    ~TransactionScope();
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

    void Commit();

private:
    Workspace& m_workspace;
    bool m_open = true;
};
