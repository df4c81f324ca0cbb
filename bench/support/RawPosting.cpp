#include "RawPosting.h"

#include "RawSqlite.h"

#include <sqlite3.h>

RawPosting::RawPosting(sqlite3* db)
    : m_begin(RawSqlite::prepare(db, "BEGIN IMMEDIATE"))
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
