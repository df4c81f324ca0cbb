/*
 * Writes fixture rows straight into the open books through MainDatabase, all inside one
 * TransactionScope opened on MainWorkspace when the builder is made. Each add method turns its
 * struct into column/value pairs and hands them to insert(), which keeps only the given values and
 * builds a parameterised INSERT. The destructor commits, unless an exception is unwinding, in
 * which case the scope is left to roll back.
 */
#include "TestBooks.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"
#include "platform/db/TransactionScope.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

TestBooks::Amount::Amount(const char* text)
{
    // A null pointer leaves the value empty, so the amount is stored as Null.
    if (!text)
        return;
    m_value = Currency::parse(QString::fromLatin1(text));
    // Text that does not parse throws, naming the text, rather than becoming Null.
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
    // For example, "004.000" becomes a group header, while "004.010" and "001.000" do not.
    account.group = account.accNo.endsWith(QLatin1String(".000")) && account.accNo != QLatin1String("001.000");
    // Only values not given are filled: the balance-sheet groups with 0 and the department with 1.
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
    // A failed commit is reported as a test failure rather than thrown, because an exception
    // escaping a destructor would end the program.
    try {
        m_scope->Commit();
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the test books could not be committed: " << e.what();
    }
}

namespace {

// One row of the given columns; a column whose value was not given is left out, so the table's
// own Null stands and a table made without that column still takes the row.
void insert(const QString& table, const std::vector<std::pair<const char*, QVariant>>& columns)
{
    QStringList names;
    QVariantList values;
    for (const auto& [name, value] : columns) {
        // A QVariant that was never set is skipped, while a set value such as 0, false or an empty
        // string is written.
        if (!value.isValid())
            continue;
        names << QString::fromLatin1(name);
        values << value;
    }
    // Values go in as ? parameters in column order, so AccNo and AccName give "INSERT INTO
    // Accounts (AccNo, AccName) VALUES (?, ?)".
    MainDatabase->Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                              .arg(table, names.join(QStringLiteral(", ")),
                                   QStringList(values.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                          values, dbFailOnError);
}

} // namespace

TestBooks& TestBooks::addAccount(const Account& a)
{
    // For "002.001", GroupNo is 2 and MinorNo is 1, taken from the first three characters and from
    // the fifth character on.
    insert(QStringLiteral("Accounts"),
           {{"AccNo", a.accNo},
            {"AccType", qlonglong(a.type)},
            {"AccGroup", a.group},
            {"GroupNo", a.numbered ? QVariant(a.accNo.left(3).toInt()) : QVariant()},
            {"MinorNo", a.numbered ? QVariant(a.accNo.mid(4).toInt()) : QVariant()},
            {"AccName", a.name},
            {"AssetGroup", a.assetGroup},
            {"LiabilityGroup", a.liabilityGroup},
            {"DepartmentID", a.departmentId},
            {"HeldAt", a.heldAt},
            {"BankName", a.bankName},
            {"BankAccNo", a.bankAccNo},
            {"BankBranchCode", a.bankBranchCode},
            {"BankAccNominated", a.bankAccNominated},
            {"DateCreated", a.dateCreated},
            {"CreatedBy", a.createdBy},
            {"LastStatementDate", a.lastStatementDate}});
    return *this;
}

TestBooks& TestBooks::addTransaction(const Transaction& t)
{
    // The transaction row goes in before its lines, and each line repeats its TNo.
    insert(QStringLiteral("Transactions"), {{"TNo", t.tNo},
                                            {"TDate", t.date},
                                            {"TType", t.type},
                                            {"DocNo", t.docNo},
                                            {"TDetail", t.detail},
                                            {"Status", t.status},
                                            {"Notes", t.notes},
                                            {"LidNr", t.memberNo},
                                            {"Wyk", t.ward},
                                            {"CreatedBy", t.createdBy},
                                            {"CreatedOn", t.createdOn}});
    for (std::size_t i = 0; i < t.lines.size(); ++i) {
        const Line& line = t.lines[i];
        insert(QStringLiteral("TLines"), {{"TNo", t.tNo},
                                          {"TSeq", line.seq < 0 ? int(i) : line.seq},
                                          {"AccNo", line.accNo},
                                          {"Amount", line.amount.value()}});
    }
    return *this;
}

TestBooks& TestBooks::addMember(const Member& m)
{
    // pledges and picked are plain bools, so Promises and Pick are always written, false when not
    // set.
    insert(QStringLiteral("Members"), {{"MemberNo", m.memberNo},
                                       {"Naam", m.name},
                                       {"Wyk", m.ward},
                                       {"Gebdat", m.born},
                                       {"LidNr", m.lidNr},
                                       {"Promises", m.pledges},
                                       {"Pick", m.picked},
                                       {"Van", m.surname},
                                       {"Voorletters", m.initials},
                                       {"Straatadres", m.street},
                                       {"BankAccountName", m.bankAccountName},
                                       {"BankAccountNo", m.bankAccountNo},
                                       {"BankBranchNo", m.bankBranchNo},
                                       {"BankAccountType", m.bankAccountType}});
    return *this;
}

TestBooks& TestBooks::addPledge(const Pledge& p)
{
    // year is an int, so [Year] is always written, 0 unless set.
    std::vector<std::pair<const char*, QVariant>> columns{{"MemberNo", p.memberNo}, {"[Year]", p.year}, {"AccNo", p.accNo}};
    static const char* const months[] = {"M1", "M2", "M3", "M4", "M5", "M6", "M7", "M8", "M9", "M10", "M11", "M12"};
    // Month m goes to column M(m+1); an empty Amount yields an invalid QVariant, so that month is
    // left out and the table's own value stands.
    for (std::size_t m = 0; m < p.months.size(); ++m)
        columns.emplace_back(months[m], p.months[m].value());
    columns.emplace_back("Special", p.special.value());
    insert(QStringLiteral("Promises"), columns);
    return *this;
}
