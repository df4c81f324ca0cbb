/*
 * Posts one transaction through raw SQLite in the program's order: Begin, Header, Lines, any
 * SaveSerial, then Commit. Begin stores the transaction number that Header and Lines bind to every
 * row. Each statement is prepared once in the constructor and reset by RawSqlite::step after each
 * run.
 */
#include "RawPosting.h"

#include "RawSqlite.h"

#include <sqlite3.h>
#include <stdexcept>

RawPosting::RawPosting(sqlite3* db)
    : m_db(db)
    , m_begin(RawSqlite::prepare(db, "BEGIN IMMEDIATE"))
    , m_commit(RawSqlite::prepare(db, "COMMIT"))
    , m_readTNo(RawSqlite::prepare(db, "SELECT SerialNo FROM SerialNumbers WHERE KeyName = 'TNO'"))
    , m_writeSerial(RawSqlite::prepare(db, "UPDATE SerialNumbers SET SerialNo = ?1 WHERE KeyName = ?2"))
    , m_header(RawSqlite::prepare(db, "INSERT INTO Transactions (TNo, TDate, TType, DocNo, TDetail, Status, Notes, LidNr, "
                                      "Wyk, CreatedBy, CreatedOn) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)"))
    , m_line(RawSqlite::prepare(db, "INSERT INTO TLines (TNo, TSeq, AccNo, Amount) VALUES (?1, ?2, ?3, ?4)"))
{
}

RawPosting::~RawPosting()
{
    for (sqlite3_stmt* s : {m_begin, m_commit, m_readTNo, m_writeSerial, m_header, m_line})
        sqlite3_finalize(s);
}

std::string RawPosting::Begin()
{
    // BEGIN IMMEDIATE takes the write lock before the number is read, so no other writer can read
    // the same stored number before this commits; a stored 125000 gives "125001".
    RawSqlite::step(m_db, m_begin);
    if (sqlite3_step(m_readTNo) != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(m_db));
    m_number = std::to_string(sqlite3_column_int64(m_readTNo, 0) + 1);
    sqlite3_reset(m_readTNo);
    SaveSerial(m_number, "TNO");
    return m_number;
}

void RawPosting::Header(const std::array<const char*, 10>& values)
{
    sqlite3_bind_text(m_header, 1, m_number.c_str(), -1, SQLITE_TRANSIENT);
    for (std::size_t i = 0; i < values.size(); ++i)
        sqlite3_bind_text(m_header, int(i) + 2, values[i], -1, SQLITE_TRANSIENT);
    RawSqlite::step(m_db, m_header);
}

void RawPosting::Lines(const std::array<const char*, 3>& accounts)
{
    // The three amounts sum to zero.
    const double amounts[] = {150.0, -100.0, -50.0};
    for (int seq = 0; seq < 3; ++seq) {
        sqlite3_bind_text(m_line, 1, m_number.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(m_line, 2, seq);
        // Account texts are bound without a copy, so the caller's strings must stay alive while
        // they are bound.
        sqlite3_bind_text(m_line, 3, accounts[std::size_t(seq)], -1, SQLITE_STATIC);
        sqlite3_bind_double(m_line, 4, amounts[seq]);
        RawSqlite::step(m_db, m_line);
    }
}

void RawPosting::SaveSerial(const std::string& value, const char* series)
{
    sqlite3_bind_text(m_writeSerial, 1, value.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(m_writeSerial, 2, series, -1, SQLITE_STATIC);
    RawSqlite::step(m_db, m_writeSerial);
}

void RawPosting::Commit()
{
    RawSqlite::step(m_db, m_commit);
}
