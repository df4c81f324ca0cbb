#pragma once

#include "foundation/Outcome.h"
#include "platform/format/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

struct DaoError;

// One row of Accounts (a group header, an account or the root) and every rule about account
// numbers: "GGG.MMM", group and minor part 0..999, minor 000 the group's header.
class clsAccount
{
public:
    clsAccount();

    // Number rules; none of them ever fails: an invalid number gives False or empty text.
    // Parts receives the group and the minor value.
    bool BreakApart(const QString& sAccNo, int Parts[2]) const;
    QString Combine(int V1, int V2) const;
    QString StandardForm(const QString& sAccNo) const;
    bool IsValidAccNo(const QString& sAccNo) const;
    QString ParentOf(const QString& sAccNo) const;
    QString NextGroup() const;
    QString NextChild(const QString& sAccNo) const;

    // Without an argument the object's own AccNo is the key; a field value may be passed too.
    bool TFetch();
    bool TFetch(const QVariant& sAccNo);
    bool Find() const;
    bool Find(const QVariant& sAccNo) const;
    // Done, or refused with the message for the window to show: an invalid number, a row the
    // file refuses, another program holding the file, a full disk, an I/O error or any other
    // engine error (Add and Delete log it); a damaged file ends the program. Nothing is shown here.
    Outcome Add();
    Outcome Update();
    // Update's statement alone, for a caller inside its own transaction: raises DaoError (the
    // row gone included), so the caller hands back Refusal once the file is let go.
    void Store() const;
    // What Update hands back when the row is refused.
    static Outcome Refusal(const DaoError& e);
    Outcome Delete(const QString& sAccNo);
    bool isDeleteAble() const;
    void Clear();

    // Normalises the number; an invalid one leaves AccNo empty, keeps GroupNo and MinorNo and
    // comes back refused with the message for the user.
    Outcome setAccNo(const QString& vData);
    QString AccNo() const { return m_accNo; }
    long GroupNo() const { return m_groupNo; }
    long MinorNo() const { return m_minorNo; }

    void setAccType(long vData) { m_accType = vData; }
    long AccType() const { return m_accType; }
    void setGroup(bool vData) { m_group = vData; }
    bool Group() const { return m_group; }
    void setAccName(const QString& vData) { m_accName = vData; }
    QString AccName() const { return m_accName; }
    void setHeldAt(const QString& vData) { m_heldAt = vData; }
    QString HeldAt() const { return m_heldAt; }
    void setBankAccno(const QString& vData) { m_bankAccno = vData; }
    QString BankAccno() const { return m_bankAccno; }
    void setDateCreated(const QDateTime& vData) { m_dateCreated = vData; }
    QDateTime DateCreated() const { return m_dateCreated; }
    void setCreatedBy(const QString& vData) { m_createdBy = vData; }
    QString CreatedBy() const { return m_createdBy; }
    void setAssetGroup(long vData) { m_assetGroup = vData; }
    long AssetGroup() const { return m_assetGroup; }
    void setLiabilityGroup(long vData) { m_liabilityGroup = vData; }
    long LiabilityGroup() const { return m_liabilityGroup; }
    void setLastStatementDate(const QDate& vData) { m_lastStatementDate = vData; }
    QDate LastStatementDate() const { return m_lastStatementDate; }
    void setLastStatementNo(const QString& vData) { m_lastStatementNo = vData; }
    QString LastStatementNo() const { return m_lastStatementNo; }
    void setClosingBalance(Currency vData) { m_closingBalance = vData; }
    Currency ClosingBalance() const { return m_closingBalance; }
    void setBankName(const QString& vData) { m_bankName = vData; }
    QString BankName() const { return m_bankName; }
    void setBankBranchCode(const QString& vData) { m_bankBranchCode = vData; }
    QString BankBranchCode() const { return m_bankBranchCode; }
    void setBankAccNominated(const QString& vData) { m_bankAccNominated = vData; }
    QString BankAccNominated() const { return m_bankAccNominated; }
    void setDepartment(qint16 vData) { m_department = vData; }
    qint16 Department() const { return m_department; }

private:
    QString keyFor(const QVariant& sAccNo) const;
    bool fetchKey(const QString& key);
    bool findKey(const QString& key) const;

    QString m_accNo;
    long m_accType = 0;
    bool m_group = false;
    long m_groupNo = 0;
    long m_minorNo = 0;
    QString m_accName;
    QString m_heldAt;
    QString m_bankAccno;
    QDateTime m_dateCreated;
    QString m_createdBy;
    long m_assetGroup = 0;
    long m_liabilityGroup = 0;
    QDate m_lastStatementDate;
    QString m_lastStatementNo;
    Currency m_closingBalance;
    QString m_bankName;
    QString m_bankBranchCode;
    QString m_bankAccNominated;
    qint16 m_department = 0;
};
