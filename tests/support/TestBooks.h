#pragma once

#include "ledger/AccountTypes.h"
#include "platform/format/Currency.h"

#include <QString>
#include <QVariant>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class TransactionScope;

// Rows written straight into the tables of the open books (MainDatabase): accounts,
// transactions with their lines, members and pledges, each through one call whose struct names
// the columns. A column left out is stored Null (a Yes/No column False). Everything one builder
// writes goes in one transaction, committed when the builder goes, so a fixture of a thousand
// rows waits for the disk once instead of a thousand times:
//
//   TestBooks books;
//   books.addAccount({.accNo = "002.001", .name = "Bank", .type = AccountType::BankAccount});
//   books.addTransaction({.tNo = "1", .date = QDate(2024, 6, 3), .type = "R",
//                         .lines = {{"002.001", "150.00"}, {"003.001", "-150.00"}}});
//
// A row that cannot be written throws, and nothing of the builder is kept.
class TestBooks
{
public:
    // An amount as a test writes it: "12.50", a Currency, or nothing for Null. Numbers are
    // refused so that 0 cannot pass for a missing amount.
    class Amount
    {
    public:
        Amount() = default;
        // Implicit, so that a line reads {"003.001", "-10.00"}.
        Amount(const char* text);
        Amount(const Currency& value);
        Amount(int) = delete;
        Amount(double) = delete;
        QVariant value() const;

    private:
        std::optional<Currency> m_value;
    };

    struct Account
    {
        QString accNo; // "ggg.mmm"
        QString name;
        long type = AccountType::IncomeAndExpenditure;
        bool group = false;
        // GroupNo and MinorNo from the number; false leaves them Null.
        bool numbered = true;
        QVariant assetGroup;
        QVariant liabilityGroup;
        QVariant departmentId;
        QVariant heldAt;
        QVariant bankName;
        QVariant bankAccNo;
        QVariant bankBranchCode;
        QVariant bankAccNominated;
        QVariant dateCreated;
        QVariant createdBy;
        QVariant lastStatementDate;
    };

    struct Line
    {
        QString accNo;
        Amount amount;
        int seq = -1; // TSeq; the line's place in the transaction unless given
    };

    struct Transaction
    {
        QString tNo;
        QVariant date; // TDate
        QVariant type; // TType
        QVariant docNo;
        QVariant detail; // TDetail
        QVariant status;
        QVariant notes;
        QVariant memberNo; // LidNr
        QVariant ward;     // Wyk
        QVariant createdBy;
        QVariant createdOn;
        std::vector<Line> lines;
    };

    struct Member
    {
        QString memberNo;
        QVariant name;  // Naam
        QVariant ward;  // Wyk
        QVariant born;  // Gebdat
        QVariant lidNr; // the number in the members' own register
        bool pledges = false; // Promises
        bool picked = false;  // Pick
        QVariant surname;  // Van
        QVariant initials; // Voorletters
        QVariant street;   // Straatadres
        QVariant bankAccountName;
        QVariant bankAccountNo;
        QVariant bankBranchNo;
        QVariant bankAccountType;
    };

    using Months = std::array<Amount, 12>;

    struct Pledge
    {
        QString memberNo;
        int year = 0; // 0 this financial year, 1 the next
        QString accNo;
        Months months; // M1 (the financial year's first month) to M12
        Amount special;
    };

    // The same amount in every month.
    static Months everyMonth(const Amount& amount);
    // The account as the chart window keeps one: a group header when its minor number is 000
    // (the root 001.000 aside), balance-sheet groups 0 and department 1 unless given.
    static Account charted(Account account);

    TestBooks();
    ~TestBooks();
    TestBooks(const TestBooks&) = delete;
    TestBooks& operator=(const TestBooks&) = delete;

    TestBooks& addAccount(const Account& account);
    TestBooks& addTransaction(const Transaction& transaction);
    TestBooks& addMember(const Member& member);
    TestBooks& addPledge(const Pledge& pledge);

private:
    std::unique_ptr<TransactionScope> m_scope;
    int m_exceptions;
};
