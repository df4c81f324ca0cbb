#pragma once

#include "platform/db/DaoConstants.h"

#include <QString>
#include <memory>

class Database;
class Workspace;

// The engine's entry point: DBEngine::CreateWorkspace("Fin", "admin", "").
class DBEngine
{
public:
    // A new workspace; the password is not kept (the files carry no users).
    static std::shared_ptr<Workspace> CreateWorkspace(const QString& name, const QString& userName,
                                                      const QString& password, int type = dbUseJet);
    // The database already open on this file in this program (compared by canonical path), or
    // null. Bound data controls and grids use it to share the program's one connection.
    static std::shared_ptr<Database> FindOpenDatabase(const QString& path);
    // The engine's version text.
    static QString Version();
    // How long a statement waits for a lock another connection holds before it fails with
    // 3260 (5 s unless set); for the open databases and those opened afterwards.
    static void SetLockWait(int milliseconds);
    static int LockWait();

    DBEngine() = delete;
};
