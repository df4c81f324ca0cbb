#include "BatchFixture.h"

#include "foundation/Globals.h"
#include "ledger/clsTransaction.h"
#include "platform/db/Dao.h"

const QString BatchFixture::Control = QStringLiteral("009.001");
const QString BatchFixture::Nominated5 = QStringLiteral("009.002");
const QString BatchFixture::Nominated0 = QStringLiteral("009.003");
const QString BatchFixture::NominatedNull = QStringLiteral("009.004");
const QString BatchFixture::NoBranch = QStringLiteral("009.005");
const QString BatchFixture::NoAccountNo = QStringLiteral("009.006");

BatchFixture::BatchFixture()
{
    AppLanguage.setLanguage(1);
    addAccount(Control, QStringLiteral("Debit order receipts"), QString(), QString(), QVariant());
    addAccount(Nominated5, QStringLiteral("Cheque account"), QStringLiteral("4071234567"), QStringLiteral("632005"), 5);
    addAccount(Nominated0, QStringLiteral("Savings account"), QStringLiteral("4079999999"), QStringLiteral("250655"), 0);
    addAccount(NominatedNull, QStringLiteral("Call account"), QStringLiteral("4070000001"), QStringLiteral("250655"),
               QVariant());
    addAccount(NoBranch, QStringLiteral("Branchless"), QStringLiteral("4070000002"), QString(), 7);
    addAccount(NoAccountNo, QStringLiteral("Numberless"), QString(), QStringLiteral("250655"), 7);
}

BatchFixture::~BatchFixture()
{
    AppLanguage.setLanguage(0);
}

void BatchFixture::addAccount(const QString& accNo, const QString& name, const QString& bankAccNo,
                              const QString& branch, const QVariant& nominated)
{
    MainDatabase->Execute(QStringLiteral("INSERT INTO Accounts (AccNo, AccType, AccGroup, GroupNo, MinorNo, AccName, "
                                         "BankAccNo, BankBranchCode, BankAccNominated) VALUES (?, 110, False, 9, ?, ?, ?, ?, ?)"),
                          {accNo, accNo.mid(4).toInt(), name, bankAccNo, branch, nominated}, dbFailOnError);
}

void BatchFixture::addMember(const QString& memberNo, const QString& name, const QString& holder,
                             const QString& accountNo, const QString& branch, const QString& type)
{
    MainDatabase->Execute(QStringLiteral("INSERT INTO Members (MemberNo, Naam, BankAccountName, BankAccountNo, "
                                         "BankBranchNo, BankAccountType) VALUES (?, ?, ?, ?, ?, ?)"),
                          {memberNo, name, holder, accountNo, branch, type}, dbFailOnError);
}

clsTransaction BatchFixture::receipt(const QString& memberNo, const QString& amount, const QString& detail)
{
    clsTransaction t;
    t.Clear();
    t.setTType(QStringLiteral("R"));
    t.setLidNr(memberNo);
    t.setTDetail(detail.isEmpty() ? memberNo : detail);
    const Currency a = *Currency::parse(amount);
    t.Lines().Add(Control, a);
    t.Lines().Add(QStringLiteral("003.001"), -a);
    return t;
}
