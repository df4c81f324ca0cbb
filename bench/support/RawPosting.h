#pragma once

struct sqlite3;
struct sqlite3_stmt;

// The prepared statements of a posting through SQLite's C API: the transaction's bounds, the
// ledger number read, a series number stored (?1 the number, ?2 the series), the header and a
// line; finalized when it goes. A failure to prepare is thrown as std::runtime_error.
class RawPosting
{
public:
    explicit RawPosting(sqlite3* db);
    ~RawPosting();
    RawPosting(const RawPosting&) = delete;
    RawPosting& operator=(const RawPosting&) = delete;

    sqlite3_stmt* begin() const { return m_begin; }
    sqlite3_stmt* commit() const { return m_commit; }
    sqlite3_stmt* readTNo() const { return m_readTNo; }
    sqlite3_stmt* writeSerial() const { return m_writeSerial; }
    // TNo, TDate, TType, DocNo, TDetail, Status, Notes, LidNr, Wyk, CreatedBy, CreatedOn.
    sqlite3_stmt* header() const { return m_header; }
    // TNo, TSeq, AccNo, Amount.
    sqlite3_stmt* line() const { return m_line; }

private:
    sqlite3_stmt* m_begin = nullptr;
    sqlite3_stmt* m_commit = nullptr;
    sqlite3_stmt* m_readTNo = nullptr;
    sqlite3_stmt* m_writeSerial = nullptr;
    sqlite3_stmt* m_header = nullptr;
    sqlite3_stmt* m_line = nullptr;
};
