#pragma once

#include <QString>

#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// Statements as the engine translates them, prepared on a second, read-only connection to the
// program's open database; all finalized when it goes.
class RawStatements
{
public:
    RawStatements();
    ~RawStatements();
    RawStatements(const RawStatements&) = delete;
    RawStatements& operator=(const RawStatements&) = delete;

    // Null when it does not prepare; error() then holds the first error.
    sqlite3_stmt* prepare(const QString& sql);
    const std::string& error() const { return m_error; }

private:
    sqlite3* m_db = nullptr;
    std::vector<sqlite3_stmt*> m_statements;
    std::string m_error;
};
