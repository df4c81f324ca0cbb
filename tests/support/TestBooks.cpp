#include "TestBooks.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"
#include "platform/db/TransactionScope.h"

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <string>

TestBooks::Amount::Amount(const char* text)
{
    if (!text)
        return;
    m_value = Currency::parse(QString::fromLatin1(text));
    if (!m_value)
        throw std::invalid_argument(std::string("not an amount: ") + text);
}

TestBooks::Amount::Amount(const Currency& value)
    : m_value(value)
{
}

QVariant TestBooks::Amount::value() const
{
    return m_value ? QVariant::fromValue(*m_value) : QVariant();
}

TestBooks::Months TestBooks::everyMonth(const Amount& amount)
{
    Months months;
    months.fill(amount);
    return months;
}

TestBooks::Account TestBooks::charted(Account account)
{
    account.group = account.accNo.endsWith(QLatin1String(".000")) && account.accNo != QLatin1String("001.000");
    for (QVariant* group : {&account.assetGroup, &account.liabilityGroup})
        if (!group->isValid())
            *group = 0;
    if (!account.departmentId.isValid())
        account.departmentId = 1;
    return account;
}

TestBooks::TestBooks()
    : m_scope(std::make_unique<TransactionScope>(MainWorkspace))
    , m_exceptions(std::uncaught_exceptions())
{
}

TestBooks::~TestBooks()
{
    // Leaving through an exception: the scope rolls the rows back.
    if (std::uncaught_exceptions() > m_exceptions)
        return;
    try {
        m_scope->Commit();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the test books could not be committed: " << e.what();
    }
}

TestBooks& TestBooks::addAccount(const Account& a)
{
    MainDatabase->Execute(QStringLiteral("INSERT INTO Accounts (AccNo, AccType, AccGroup, GroupNo, MinorNo, AccName, "
                                         "AssetGroup, LiabilityGroup, DepartmentID, BankAccNo, BankBranchCode, "
                                         "BankAccNominated, DateCreated) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {a.accNo, qlonglong(a.type), a.group, a.numbered ? QVariant(a.accNo.left(3).toInt()) : QVariant(),
                           a.numbered ? QVariant(a.accNo.mid(4).toInt()) : QVariant(), a.name, a.assetGroup, a.liabilityGroup,
                           a.departmentId, a.bankAccNo, a.bankBranchCode, a.bankAccNominated, a.dateCreated},
                          dbFailOnError);
    return *this;
}

TestBooks& TestBooks::addTransaction(const Transaction& t)
{
    MainDatabase->Execute(QStringLiteral("INSERT INTO Transactions (TNo, TDate, TType, DocNo, TDetail, Status, Notes, LidNr, "
                                         "Wyk, CreatedBy, CreatedOn) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {t.tNo, t.date, t.type, t.docNo, t.detail, t.status, t.notes, t.memberNo, t.ward, t.createdBy,
                           t.createdOn},
                          dbFailOnError);
    for (std::size_t i = 0; i < t.lines.size(); ++i) {
        const Line& line = t.lines[i];
        MainDatabase->Execute(QStringLiteral("INSERT INTO TLines (TNo, TSeq, AccNo, Amount) VALUES (?, ?, ?, ?)"),
                              {t.tNo, line.seq < 0 ? int(i) : line.seq, line.accNo, line.amount.value()}, dbFailOnError);
    }
    return *this;
}

TestBooks& TestBooks::addMember(const Member& m)
{
    MainDatabase->Execute(QStringLiteral("INSERT INTO Members (MemberNo, Naam, Wyk, Gebdat, LidNr, Promises, Pick, Van, "
                                         "Voorletters, Straatadres, BankAccountName, BankAccountNo, BankBranchNo, "
                                         "BankAccountType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {m.memberNo, m.name, m.ward, m.born, m.lidNr, m.pledges, m.picked, m.surname, m.initials, m.street,
                           m.bankAccountName, m.bankAccountNo, m.bankBranchNo, m.bankAccountType},
                          dbFailOnError);
    return *this;
}

TestBooks& TestBooks::addPledge(const Pledge& p)
{
    QVariantList values{p.memberNo, p.year, p.accNo};
    for (const Amount& month : p.months)
        values << month.value();
    values << p.special.value();
    MainDatabase->Execute(QStringLiteral("INSERT INTO Promises (MemberNo, [Year], AccNo, M1, M2, M3, M4, M5, M6, M7, M8, M9, "
                                         "M10, M11, M12, Special) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          values, dbFailOnError);
    return *this;
}
