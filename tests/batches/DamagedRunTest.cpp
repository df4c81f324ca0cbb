// A damaged page met inside a batch or debit-order run ends the program, saying so, but only
// once the run's transaction has let go of the file: while the end's box is up another program
// can write to the file, and nothing of the run is stored.
#include "BatchRunFixture.h"
#include "CaseName.h"
#include "TestSeams.h"
#include "UnreadableTables.h"
#include "WriteLock.h"

#include "batches/BatchRun.h"
#include "foundation/Globals.h"
#include "platform/db/Dao.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct DamagedRunCase
{
    const char* name;
    bool debitOrder;
    // The table whose first page is damaged, and so where the run meets it.
    const char* table;
};

void PrintTo(const DamagedRunCase& c, std::ostream* out)
{
    *out << c.name;
}

const DamagedRunCase DamagedRunCases[] = {
    // The postings: their free document number sought, then their rows written.
    {"BatchRunAtItsPostings", false, "Transactions"},
    {"DebitOrderRunAtItsPostings", true, "Transactions"},
    // The last writes of the run's transaction: the batch's last run; the bank file's copy.
    {"BatchRunAtItsLastWrite", false, "Batches"},
    {"DebitOrderRunAtItsLastWrite", true, "PendingBankFiles"},
};

class DamagedRun : public testing::TestWithParam<DamagedRunCase>
{
protected:
    DamagedRun()
    {
        TestBooks().addMember({.memberNo = "20001", .name = "Member", .bankAccountName = "MEMBER",
                               .bankAccountNo = "62012345678", .bankBranchNo = "250655", .bankAccountType = "CH"});
        BatchRunFixture::exec(QStringLiteral("UPDATE Batches SET ControlAccount = ?, NominatedAccount = ?"),
                              {BatchRunFixture::Bank, BatchFixture::Nominated5});
        // No document number: the posting draws one from its series.
        BatchRunFixture::Tx t;
        t.detail = "monthly";
        t.lidNr = "20001";
        t.lines = {{BatchRunFixture::Bank, "10.00"}, {BatchRunFixture::Offering, "-10.00"}};
        m_f.add(t);
        m_f.add(t);
        m_path = MainDatabase->Name();
        MainDatabase->Close();
        DamageTable(m_path, GetParam().table);
        TemplateDatabase::open(m_path, QDate(2024, 6, 15));
    }

    BatchRunFixture m_f;
    EndProgramGuard m_end;
    QTemporaryDir m_dir;
    QString m_path;
};

TEST_P(DamagedRun, EndsTheProgramOnceTheRunLetGoOfTheFile)
{
    std::unique_ptr<BatchRun> run = m_f.unprintedRun(GetParam().debitOrder, m_dir.filePath(QStringLiteral("run.asc")));
    int levelAtTheBox = -1;
    m_f.boxes().setOnMsgBox([&] {
        levelAtTheBox = MainWorkspace->TransactionLevel();
        // Another program takes the file whole, as a commit of its own would.
        WriteLock other(m_path, true);
    });
    EXPECT_THROW((void)run->Run(), ProgramEnded);
    m_f.boxes().setOnMsgBox({});

    ASSERT_EQ(m_f.boxesIn(BoxCodes::Captions::Program).size(), 1u) << m_f.boxes().record();
    EXPECT_TRUE(m_f.boxesIn(BoxCodes::Captions::Program)[0].prompt.startsWith(QStringLiteral("Error 3343 - ")));
    EXPECT_EQ(levelAtTheBox, 0);
    EXPECT_EQ(BatchRunFixture::rows(QStringLiteral("SELECT Count(*) FROM Transactions")), QStringList{"0"});
}

INSTANTIATE_TEST_SUITE_P(Runs, DamagedRun, testing::ValuesIn(DamagedRunCases), CaseName());

} // namespace
