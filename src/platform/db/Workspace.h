#pragma once

#include <QList>
#include <QString>
#include <memory>

class Database;

// A session of the engine: opens databases and runs transactions over all of them.
class Workspace : public std::enable_shared_from_this<Workspace>
{
public:
    Workspace(const QString& name, const QString& userName);
    ~Workspace();

    QString Name() const;
    QString UserName() const;

    // Opens an existing file of ours; never creates one. 3024 when the file is missing, 3343
    // when it is not one of our databases, 3045 when another connection holds it exclusively
    // (or, for exclusive, when any other connection has it open). An exclusive open keeps
    // others out until it closes. The connect text (";pwd=...;") is accepted; the file itself
    // is not encrypted.
    std::shared_ptr<Database> OpenDatabase(const QString& path, bool exclusive = false,
                                           bool readOnly = false, const QString& connect = QString());
    // Makes a new, empty database file, readable by its owner only (3204 when it exists).
    std::shared_ptr<Database> CreateDatabase(const QString& path);

    // Transactions over every open database of this workspace. Levels nest: inner levels are
    // savepoints. CommitTrans/Rollback without BeginTrans raise 3034.
    void BeginTrans();
    void CommitTrans();
    void Rollback();
    int TransactionLevel() const;
    // Whether an error rolled back the whole transaction of the open levels (a full disk, an
    // I/O error): its work is gone, every commit until the outermost level is rolled back
    // fails, and no level can begin meanwhile.
    bool TransactionLost();

    // Closes every database opened here.
    void Close();

private:
    QList<std::weak_ptr<Database>> liveDatabases();

    QString m_name;
    QString m_userName;
    QList<std::weak_ptr<Database>> m_databases;
    int m_level = 0;
};
