#pragma once

#include <QString>

#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace benchmark {
class State;
}

// Statements of the engine's dialect, translated by the engine and prepared once on a second
// connection to the program's open database (read-only unless asked): the raw SQLite baseline a
// statement is measured against. The engine's aggregates are swapped for SQLite's own (Last for max, the
// exact sum for sum), so the plan is SQLite's with the same indexes. All are finalized when it
// goes.
class RawStatements
{
public:
    explicit RawStatements(bool readOnly = true);
    ~RawStatements();
    RawStatements(const RawStatements&) = delete;
    RawStatements& operator=(const RawStatements&) = delete;

    // Null when it does not prepare; error() then holds the first error.
    sqlite3_stmt* prepare(const QString& sql);
    const std::string& error() const { return m_error; }
    // True, and the benchmark skipped with the first error, when a statement did not prepare.
    bool failed(benchmark::State& state) const;

private:
    sqlite3* m_db = nullptr;
    std::vector<sqlite3_stmt*> m_statements;
    std::string m_error;
};
