#pragma once

#include <memory>

class Database;

// The reads of a run of statements as one read transaction of the database. Outside a
// transaction SQLite takes the file's shared lock and checks the journal before each statement
// and lets go after it; inside one it does so once, and a point read costs a twentieth of the
// time. Made inside a workspace transaction it does nothing: that transaction holds the reads.
//
// Writes are not held back: a statement that writes, a savepoint or a workspace transaction
// ends the read transaction first and is stored as it would be without the scope; the SELECTs
// after it share a new one. While the read transaction stands another program cannot commit to
// the file, so a scope goes around reading, never around a dialog.
class ReadScope
{
public:
    explicit ReadScope(const std::shared_ptr<Database>& database);
    ~ReadScope();
    ReadScope(const ReadScope&) = delete;
    ReadScope& operator=(const ReadScope&) = delete;

private:
    std::shared_ptr<Database> m_database;
    bool m_active = false;
};
