#pragma once

#include "foundation/Outcome.h"

#include <QString>

// One member looked up by member number, with the bank details debit orders need.
class clsMembers
{
public:
    void setBankAccoutType(const QString& vData) { m_bankAccoutType = vData; }
    QString BankAccoutType() const { return m_bankAccoutType; }
    void setBankAccountName(const QString& vData) { m_bankAccountName = vData; }
    QString BankAccountName() const { return m_bankAccountName; }
    void setBankAccountNo(const QString& vData) { m_bankAccountNo = vData; }
    QString BankAccountNo() const { return m_bankAccountNo; }
    void setBankBranchCode(const QString& vData) { m_bankBranchCode = vData; }
    QString BankBranchCode() const { return m_bankBranchCode; }

    // Loads the member; a number with no row leaves the values as they were. Database errors
    // go to the caller.
    void TFetch(const QString& vMemberNo);

    QString LidNr() const { return m_lidNr; }
    QString Wyk() const { return m_wyk; }
    QString MemberName() const { return m_memberName; }
    QString MemberNo() const { return m_memberNo; }

    // The member import from the sibling product's database (see MemberImport).
    void LinkTables();
    Outcome FullSync();
    Outcome PartSync();

private:
    QString m_memberNo;
    QString m_memberName;
    QString m_wyk;
    QString m_lidNr;
    QString m_bankBranchCode;
    QString m_bankAccountNo;
    QString m_bankAccountName;
    QString m_bankAccoutType;
};
