#pragma once

#include <array>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

// A three-line posting through SQLite's C API, step by step as the program posts: the bounds,
// the next ledger number stored in its series, the header, the lines (150.00 against -100.00 and
// -50.00) and any other series number. The statements are prepared once and finalized when it
// goes; a failure is thrown as std::runtime_error.
class RawPosting
{
public:
    explicit RawPosting(sqlite3* db);
    ~RawPosting();
    RawPosting(const RawPosting&) = delete;
    RawPosting& operator=(const RawPosting&) = delete;

    // Begins the posting and takes the next ledger number, which it returns.
    std::string Begin();
    // TDate, TType, DocNo, TDetail, Status, Notes, LidNr, Wyk, CreatedBy, CreatedOn.
    void Header(const std::array<const char*, 10>& values);
    void Lines(const std::array<const char*, 3>& accounts);
    void SaveSerial(const std::string& value, const char* series);
    void Commit();

private:
    sqlite3* m_db = nullptr;
    std::string m_number;
    sqlite3_stmt* m_begin = nullptr;
    sqlite3_stmt* m_commit = nullptr;
    sqlite3_stmt* m_readTNo = nullptr;
    sqlite3_stmt* m_writeSerial = nullptr;
    sqlite3_stmt* m_header = nullptr;
    sqlite3_stmt* m_line = nullptr;
};
