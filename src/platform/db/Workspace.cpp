/*
 * Keeps the databases opened in a workspace as weak references and runs one transaction level
 * count over all of them. Each begin, commit, rollback and loss check walks the still-open
 * databases through liveDatabases, which also prunes closed or destroyed entries. m_level rises
 * only after every connection has begun. It falls after a commit, and after a rollback even when a
 * database failed. A database opened while levels are open begins that many levels at once, so its
 * nesting matches the workspace's.
 */
#include "platform/db/Workspace.h"

#include "platform/db/Connection.h"
#include "platform/db/DaoError.h"
#include "platform/db/Database.h"
#include "platform/db/OpenDatabases.h"

#include <exception>

Workspace::Workspace(const QString& name, const QString& userName)
    : m_name(name)
    , m_userName(userName)
{
}

Workspace::~Workspace() = default;

QString Workspace::Name() const
{
    return m_name;
}

QString Workspace::UserName() const
{
    return m_userName;
}

QList<std::weak_ptr<Database>> Workspace::liveDatabases()
{
    // Only entries whose Database still exists and is open are kept. The pruned list replaces
    // m_databases, and each returned entry could be locked when it was checked.
    QList<std::weak_ptr<Database>> live;
    for (const auto& w : m_databases) {
        auto d = w.lock();
        if (d && d->isOpen())
            live.append(w);
    }
    m_databases = live;
    return live;
}

std::shared_ptr<Database> Workspace::OpenDatabase(const QString& path, bool exclusive, bool readOnly,
                                                  const QString& connect)
{
    // The password of the connect text is accepted and not used: the file is not encrypted.
    (void)connect;
    auto db = std::make_shared<Database>(Connection::open(path, exclusive, readOnly));
    // A transaction already running in this workspace covers the new database too.
    for (int i = 0; i < m_level; ++i)
        db->connection().beginTransaction();
    // Prunes before adding, so closed databases do not pile up in the list.
    liveDatabases();
    m_databases.append(db);
    OpenDatabases::remember(db);
    return db;
}

std::shared_ptr<Database> Workspace::CreateDatabase(const QString& path)
{
    Connection::create(path);
    return OpenDatabase(path);
}

void Workspace::BeginTrans()
{
    // All databases begin the level or none: one that is locked undoes the others' begin.
    QList<Connection*> begun;
    try {
        for (const auto& w : liveDatabases()) {
            Connection& c = w.lock()->connection();
            c.beginTransaction();
            begun.append(&c);
        }
    } catch (...) {
        // The connections that did begin are rolled back. Their errors are swallowed so the first
        // failure is the one rethrown, and m_level stays unchanged.
        for (Connection* c : begun) {
            try {
                c->rollbackTransaction();
            } catch (...) {
            }
        }
        throw;
    }
    ++m_level;
}

void Workspace::CommitTrans()
{
    if (m_level == 0)
        throw DaoError(3034, QStringLiteral("You tried to commit or rollback a transaction without "
                                            "first beginning a transaction."));
    // A commit failing on one database throws out of the loop before m_level drops, so the level
    // stays open for a rollback.
    for (const auto& w : liveDatabases())
        w.lock()->connection().commitTransaction();
    --m_level;
}

void Workspace::Rollback()
{
    if (m_level == 0)
        throw DaoError(3034, QStringLiteral("You tried to commit or rollback a transaction without "
                                            "first beginning a transaction."));
    // Every database and the count end the level, even when one of them fails to.
    std::exception_ptr failure;
    for (const auto& w : liveDatabases()) {
        Connection& c = w.lock()->connection();
        try {
            // A connection already at level zero is skipped rather than rolled back.
            if (c.transactionLevel() > 0)
                c.rollbackTransaction();
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    // The count drops even after a failure, so the workspace never stays a level ahead of its
    // databases. The first failure is then rethrown.
    --m_level;
    if (failure)
        std::rethrow_exception(failure);
}

bool Workspace::TransactionLost()
{
    for (const auto& w : liveDatabases())
        if (w.lock()->connection().transactionLost())
            return true;
    return false;
}

int Workspace::TransactionLevel() const
{
    return m_level;
}

void Workspace::Close()
{
    for (const auto& w : liveDatabases())
        w.lock()->Close();
    m_databases.clear();
    // The count restarts at zero together with the emptied list, so a later OpenDatabase begins no
    // levels.
    m_level = 0;
}
