/*
 * Sets up the batch tests: the constructor switches the application language to 1 and adds six
 * bank accounts in the 009 group. The accounts differ in nominated code, branch code or account
 * number. The destructor switches the language back to 0. The static receipt builds an "R"
 * transaction whose two lines cancel out.
 */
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
    // Language 1 gives the English texts the tests compare against, e.g. "Debits R0.00".
    AppLanguage.setLanguage(1);
    TestBooks books;
    // An entry without .bankAccNominated keeps the member's default; Control and NominatedNull are
    // the two that leave it out.
    for (TestBooks::Account a : std::initializer_list<TestBooks::Account>{
             {.accNo = Control, .name = "Debit order receipts", .bankAccNo = QString(), .bankBranchCode = QString()},
             {.accNo = Nominated5, .name = "Cheque account", .bankAccNo = "4071234567", .bankBranchCode = "632005",
              .bankAccNominated = 5},
             {.accNo = Nominated0, .name = "Savings account", .bankAccNo = "4079999999", .bankBranchCode = "250655",
              .bankAccNominated = 0},
             {.accNo = NominatedNull, .name = "Call account", .bankAccNo = "4070000001", .bankBranchCode = "250655"},
             {.accNo = NoBranch, .name = "Branchless", .bankAccNo = "4070000002", .bankBranchCode = QString(),
              .bankAccNominated = 7},
             {.accNo = NoAccountNo, .name = "Numberless", .bankAccNo = QString(), .bankBranchCode = "250655",
              .bankAccNominated = 7},
         }) {
        // Every account becomes a bank account, even Control, which has no bank details; the loop
        // variable is a copy, so it can be changed.
        a.type = AccountType::BankAccount;
        books.addAccount(a);
    }
}

BatchFixture::~BatchFixture()
{
    // Language 0 is set again so the next test does not start in language 1.
    AppLanguage.setLanguage(0);
}

clsTransaction BatchFixture::receipt(const QString& memberNo, const QString& amount, const QString& detail)
{
    clsTransaction t;
    t.Clear();
    t.setTType(QStringLiteral("R"));
    t.setLidNr(memberNo);
    // An empty detail falls back to the member number, e.g. receipt("M1", "10.00") gets the detail
    // "M1".
    t.setTDetail(detail.isEmpty() ? memberNo : detail);
    // The amount must parse, because the parse result is dereferenced without a check.
    const Currency a = *Currency::parse(amount);
    // Control comes first, as the header promises; 003.001 takes the negation so the lines
    // balance, e.g. "25.50" gives +25.50 and -25.50.
    t.Lines().Add(Control, a);
    t.Lines().Add(QStringLiteral("003.001"), -a);
    return t;
}
