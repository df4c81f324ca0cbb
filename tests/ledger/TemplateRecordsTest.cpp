// The record classes on a copy of the real template database, opened and upgraded as the
// program does it: its column widths, relations and the columns the upgrade adds.

#include "ScriptedDialogue.h"
#include "TemplateDatabase.h"
#include "TestBooks.h"

#include "foundation/Globals.h"
#include "ledger/AccountTypes.h"
#include "ledger/clsAccount.h"
#include "ledger/clsTransaction.h"
#include "members/clsMembers.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"

#include <gtest/gtest.h>

namespace {

Currency money(const char* text)
{
    return *Currency::parse(QString::fromUtf8(text));
}

class TemplateRecords : public ::testing::Test
{
protected:
    // Seeds two group heads, 002.000 and 003.000, with children under each; no 004 group exists
    // yet.
    TemplateRecords()
    {
        AppLanguage.setLanguage(1);
        TestBooks books;
        books.addAccount(account("002.000", AccountType::BalanceSheet, true, "Bates"))
            .addAccount(account("002.001", AccountType::BankAccount, false, "Bank"))
            .addAccount(account("002.002", AccountType::Cash, false, "Kontant"))
            .addAccount(account("003.000", AccountType::IncomeAndExpenditure, true, "Inkomste"))
            .addAccount(account("003.001", AccountType::IncomeAndExpenditure, false, "Kollekte"));
    }

    // The row clsAccount::Add writes for a new account.
    static TestBooks::Account account(const char* accNo, long type, bool group, const char* name)
    {
        // Empty text rather than a null QString for the text columns, as the row Add writes.
        const QString none = QStringLiteral("");
        // The date, user and statement date are read when this runs. m_template is declared first
        // and is built before the constructor body, so WorkCalendar already holds 2024-06-15.
        return {.accNo = QString::fromLatin1(accNo), .name = QString::fromLatin1(name), .type = type, .group = group,
                .assetGroup = 500, .liabilityGroup = 100, .departmentId = 1, .heldAt = none, .bankName = none,
                .bankAccNo = none, .bankBranchCode = none, .bankAccNominated = 0,
                .dateCreated = ProgramServices::now().date(), .createdBy = CurrentUser.UserName(),
                .lastStatementDate = WorkCalendar.CurrentDate()};
    }

    static QStringList rows(const QString& sql) { return TemplateDatabase::rows(sql); }
    static QString serial(const char* key)
    {
        // value(0) gives an empty string when the key has no row.
        return rows(QStringLiteral("SELECT SerialNo FROM SerialNumbers WHERE KeyName = '%1'").arg(QLatin1String(key)))
            .value(0);
    }

    TemplateDatabase m_template{QDate(2024, 6, 15)};
    ScriptedDialogue m_boxes;
};

TEST_F(TemplateRecords, AccountRecordWritesAndReadsEveryColumn)
{
    clsAccount bank;
    // The short form "2.1" finds account "002.001", so TFetch pads each part of the number.
    ASSERT_TRUE(bank.TFetch(QStringLiteral("2.1")));
    EXPECT_EQ(bank.AccNo(), QStringLiteral("002.001"));
    EXPECT_EQ(bank.AccType(), 110);
    EXPECT_EQ(bank.Department(), 1);
    EXPECT_EQ(bank.LastStatementDate(), QDate(2024, 6, 15));
    EXPECT_EQ(bank.LastStatementNo(), QString());

    // The apostrophe in the name checks that the update quotes its values.
    bank.setAccName(QStringLiteral("O'Brien se bank"));
    bank.setHeldAt(QStringLiteral("Eerste Bank"));
    bank.setBankName(QStringLiteral("Eerste Bank"));
    bank.setBankAccno(QStringLiteral("62001234567"));
    bank.setBankBranchCode(QStringLiteral("250655"));
    bank.setBankAccNominated(QStringLiteral("4071"));
    bank.setLastStatementNo(QStringLiteral("17"));
    bank.setLastStatementDate(QDate(2024, 5, 31));
    bank.setClosingBalance(money("1250.75"));
    // A clean update is done with no message, and the record shows no box itself.
    const Outcome updated = bank.Update();
    ASSERT_TRUE(updated.done());
    EXPECT_FALSE(updated.hasMessage());
    EXPECT_TRUE(m_boxes.shown().empty());

    clsAccount back;
    ASSERT_TRUE(back.TFetch(QStringLiteral("002.001")));
    EXPECT_EQ(back.AccName(), QStringLiteral("O'Brien se bank"));
    EXPECT_EQ(back.BankName(), QStringLiteral("Eerste Bank"));
    EXPECT_EQ(back.BankBranchCode(), QStringLiteral("250655"));
    EXPECT_EQ(back.BankAccNominated(), QStringLiteral("4071"));
    EXPECT_EQ(back.LastStatementNo(), QStringLiteral("17"));
    EXPECT_EQ(back.LastStatementDate(), QDate(2024, 5, 31));
    EXPECT_EQ(back.ClosingBalance(), money("1250.75"));

    clsAccount rules;
    // The next group follows the highest head, 003.000, giving 004.000. The next child of 002.000
    // follows 002.001 and 002.002, giving 002.003.
    EXPECT_EQ(rules.NextGroup(), QStringLiteral("004.000"));
    EXPECT_EQ(rules.NextChild(QStringLiteral("002.000")), QStringLiteral("002.003"));

    clsAccount income;
    ASSERT_TRUE(income.TFetch(QStringLiteral("003.000")));
    // The group head has a child and cannot be deleted; the child has no postings yet and can.
    EXPECT_FALSE(income.isDeleteAble());
    ASSERT_TRUE(income.TFetch(QStringLiteral("003.001")));
    EXPECT_TRUE(income.isDeleteAble());
    // Delete also accepts the short form, and the account is then gone.
    EXPECT_TRUE(income.Delete(QStringLiteral("3.1")).done());
    EXPECT_FALSE(income.Find(QStringLiteral("003.001")));
}

TEST_F(TemplateRecords, PostingStoresHeaderAndLinesUnderTheTemplatesRelations)
{
    clsTransaction t;
    // No date is set, so the header takes the work date, 2024-06-15, which the check on the
    // fetched header confirms.
    t.Clear();
    t.setTType(QStringLiteral("R"));
    t.setDocNo(QStringLiteral("1"));
    t.setTDetail(QStringLiteral("O'Brien"));
    t.Lines().Add(QStringLiteral("002.002"), money("150.50"));
    t.Lines().Add(QStringLiteral("003.001"), money("-100"));
    t.Lines().Add(QStringLiteral("003.001"), money("-50.50"));
    ASSERT_TRUE(t.Save().done());
    // The template's TNO series starts at 0: the save draws 1 for the stored row, while the
    // object's TNo stays 0.
    EXPECT_EQ(t.TNo(), 0);
    EXPECT_EQ(serial("TNO"), QStringLiteral("1"));
    EXPECT_EQ(rows(QStringLiteral("SELECT TNo, TType, TDetail, CreatedBy FROM Transactions")),
              QStringList{QStringLiteral("1|R|O'Brien|ADMIN")});
    // Lines are numbered from 0 in the order they were added, and the same account may appear
    // twice.
    EXPECT_EQ(rows(QStringLiteral("SELECT TSeq, AccNo FROM TLines WHERE TNo = '1' ORDER BY TSeq")),
              (QStringList{QStringLiteral("0|002.002"), QStringLiteral("1|003.001"), QStringLiteral("2|003.001")}));

    clsTransaction back;
    // Item is 1-based here: Item(1) is the first line added (150.50) and Item(3) is the last
    // (-50.50).
    back.TFetch(1);
    EXPECT_EQ(back.TDetail(), QStringLiteral("O'Brien"));
    EXPECT_EQ(back.TDate(), QDate(2024, 6, 15));
    ASSERT_EQ(back.Lines().Count(), 3);
    EXPECT_EQ(back.Lines().Item(1).Amount(), money("150.50"));
    EXPECT_EQ(back.Lines().Item(3).Amount(), money("-50.50"));

    // An account with a posted receipt line may no longer be deleted.
    clsAccount cash;
    ASSERT_TRUE(cash.TFetch(QStringLiteral("002.002")));
    // Unlike 003.001 before any posting, an account with a posted line is refused for deletion.
    EXPECT_FALSE(cash.isDeleteAble());
}

TEST_F(TemplateRecords, ALineTheTemplateRefusesLeavesNothingAndTheNumberIsDrawnAgain)
{
    clsTransaction t;
    t.Clear();
    t.setTType(QStringLiteral("J"));
    t.Lines().Add(QStringLiteral("002.001"), money("10"));
    // Longer than the template's seven characters for an account number.
    t.Lines().Add(QStringLiteral("003.001.9"), money("-10"));
    // The refusal comes back as an Outcome with one Critical message, for the window to show.
    const Outcome refused = t.Save();
    EXPECT_FALSE(refused.done());
    ASSERT_EQ(refused.messages().size(), 1u);
    EXPECT_EQ(refused.style(), BoxCodes::Critical);
    EXPECT_TRUE(m_boxes.shown().empty()) << "the record shows nothing itself";
    EXPECT_TRUE(rows(QStringLiteral("SELECT TNo FROM Transactions")).isEmpty());
    EXPECT_TRUE(rows(QStringLiteral("SELECT TNo FROM TLines")).isEmpty());
    // The series is still at 0, so the number drawn for the refused posting was undone together
    // with its rows.
    EXPECT_EQ(serial("TNO"), QStringLiteral("0"));

    // The same object is corrected in place and saved again, and it draws 1 again.
    t.Lines().Item(2).setAccNo(QStringLiteral("003.001"));
    ASSERT_TRUE(t.Save().done());
    EXPECT_EQ(rows(QStringLiteral("SELECT TNo FROM Transactions")), QStringList{QStringLiteral("1")});
}

TEST_F(TemplateRecords, BatchPostingRoundTrips)
{
    clsTransaction t;
    t.Clear();
    // BatchSave writes to the batch tables and draws from BTNO, which also starts at 0 in the
    // template.
    t.setBatchNo(QStringLiteral("7"));
    t.setTType(QStringLiteral("R"));
    t.setLidNr(QStringLiteral("L1"));
    t.Lines().Add(QStringLiteral("002.001"), money("20"));
    t.Lines().Add(QStringLiteral("003.001"), money("-20"));
    ASSERT_TRUE(t.BatchSave().done());
    EXPECT_EQ(serial("BTNO"), QStringLiteral("1"));
    EXPECT_EQ(rows(QStringLiteral("SELECT BatchNo, TNo FROM BatchTransactions WHERE Post = True")),
              QStringList{QStringLiteral("7|1")});

    clsTransaction back;
    // The stray line added before BatchFetch is gone afterwards (Count is 2), so the fetch
    // replaces the lines instead of appending to them.
    back.Lines().Add(QStringLiteral("009.009"), money("1"));
    EXPECT_TRUE(back.BatchFetch(QStringLiteral("1")).done());
    EXPECT_TRUE(m_boxes.shown().empty());
    EXPECT_EQ(back.TNo(), 1);
    EXPECT_EQ(back.LidNr(), QStringLiteral("L1"));
    ASSERT_EQ(back.Lines().Count(), 2);
    EXPECT_EQ(back.Lines().Item(1).AccNo(), QStringLiteral("002.001"));
    EXPECT_EQ(back.Lines().Item(2).Amount(), money("-20"));
}

TEST_F(TemplateRecords, MemberRecordReadsTheBankColumnsTheUpgradeAdds)
{
    // These bank columns are among those the upgrade adds, so the row can only be written and read
    // because the template was upgraded when opened.
    TestBooks().addMember({.memberNo = "ABC", .name = "Botha, Jan", .ward = "7", .lidNr = 1201,
                           .bankAccountName = "J Botha", .bankAccountNo = "4055", .bankBranchNo = "632005",
                           .bankAccountType = "CHQ"});
    clsMembers m;
    m.TFetch(QStringLiteral("abc"));
    EXPECT_EQ(m.MemberNo(), QStringLiteral("ABC"));
    EXPECT_EQ(m.MemberName(), QStringLiteral("Botha, Jan"));
    EXPECT_EQ(m.LidNr(), QStringLiteral("1201"));
    EXPECT_EQ(m.BankBranchCode(), QStringLiteral("632005"));
    EXPECT_EQ(m.BankAccoutType(), QStringLiteral("CHQ"));
}

} // namespace
