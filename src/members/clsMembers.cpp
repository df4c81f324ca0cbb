/*
 * Loads one member's row into the clsMembers fields and passes each sync call to a MemberImport
 * made just for that call.
 */
#include "members/clsMembers.h"

#include "members/sync/MemberImport.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"

void clsMembers::TFetch(const QString& vMemberNo)
{
    // The number is often typed by the user: it goes in as a value.
    auto rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT * FROM Members WHERE MemberNo = ?"), {vMemberNo},
                                          dbOpenSnapshot);
    // With no row, every field keeps the value from the previous fetch.
    if (rs->Eof()) {
        rs->Close();
        return;
    }
    // All values are read as strings before Close releases the recordset.
    m_memberNo = rs->Fields(QStringLiteral("MemberNo")).asString();
    m_memberName = rs->Fields(QStringLiteral("Naam")).asString();
    m_wyk = rs->Fields(QStringLiteral("Wyk")).asString();
    m_lidNr = rs->Fields(QStringLiteral("LidNr")).asString();
    m_bankBranchCode = rs->Fields(QStringLiteral("BankBranchNo")).asString();
    m_bankAccountNo = rs->Fields(QStringLiteral("BankAccountNo")).asString();
    m_bankAccountName = rs->Fields(QStringLiteral("BankAccountName")).asString();
    m_bankAccoutType = rs->Fields(QStringLiteral("BankAccountType")).asString();
    rs->Close();
}

void clsMembers::LinkTables()
{
    MemberImport().LinkTables();
}

Outcome clsMembers::FullSync()
{
    return MemberImport().FullSync();
}

Outcome clsMembers::PartSync()
{
    return MemberImport().PartSync();
}
