// Work in one transaction that meets the file's refusal comes back refused, to be tried again;
// work that meets a damaged file ends the program saying so, as everywhere else.
#include "CaseName.h"
#include "ScriptedDialogue.h"
#include "TemplateDatabase.h"
#include "TestSeams.h"
#include "UnreadableTables.h"
#include "WriteLock.h"
#include "foundation/EngineError.h"
#include "foundation/Globals.h"
#include "foundation/forms/WindowSteps.h"
#include "foundation/modCommon.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"
#include "platform/db/TransactionScope.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

enum class Obstacle { Locked, DamagedPage };

struct SaveCase
{
    friend void PrintTo(const SaveCase& c, std::ostream* out) { *out << c.name; }

    const char* name;
    Obstacle obstacle;
    bool ends;
    const char* text;
};

class SaveMeets : public ::testing::TestWithParam<SaveCase>
{
protected:
    void SetUp() override
    {
        if (GetParam().obstacle == Obstacle::Locked) {
            m_otherProgram = std::make_unique<WriteLock>(m_db.path());
        } else {
            MainDatabase->Close();
            DamageTable(m_db.path(), "TLines");
            TemplateDatabase::open(m_db.path(), QDate(2024, 6, 15));
        }
    }
    static void work()
    {
        MainDatabase->Execute(QStringLiteral("UPDATE Accounts SET AccName = AccName"), dbFailOnError);
        MainDatabase->Execute(QStringLiteral("UPDATE TLines SET Amount = Amount"), dbFailOnError);
    }

    ScriptedDialogue boxes;
    TemplateDatabase m_db;
    std::unique_ptr<WriteLock> m_otherProgram;
};

TEST_P(SaveMeets, RefusedOrToldAsDamaged)
{
    const SaveCase& c = GetParam();
    if (c.ends) {
        EXPECT_THROW((void)modCommon::TransactionOutcome(work), ProgramEnded);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].prompt.section(u' ', 0, 2), QString::fromLatin1(c.text));
    } else {
        const Outcome saved = modCommon::TransactionOutcome(work);
        EXPECT_EQ(saved.kind(), Outcome::Kind::Refused);
        ASSERT_EQ(saved.messages().size(), 1u);
        EXPECT_EQ(saved.messages()[0].text.section(u' ', 0, 2), QString::fromLatin1(c.text));
        EXPECT_TRUE(boxes.shown().empty());
    }
    EXPECT_EQ(MainWorkspace->TransactionLevel(), 0);
}

// A window's own step meets the same rule: a refusal is shown and the window stays as typed, a
// damaged file ends the program.
TEST_P(SaveMeets, AWindowsStepIsRefusedOrToldAsDamaged)
{
    const SaveCase& c = GetParam();
    if (c.ends) {
        EXPECT_THROW((void)WindowSteps::ShowsEngineErrors(work), ProgramEnded);
    } else {
        EXPECT_FALSE(WindowSteps::ShowsEngineErrors(work));
    }
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt.section(u' ', 0, 2), QString::fromLatin1(c.text));
}

INSTANTIATE_TEST_SUITE_P(Save, SaveMeets,
                         ::testing::Values(SaveCase{"Locked", Obstacle::Locked, false, "Could not update;"},
                                           SaveCase{"DamagedPage", Obstacle::DamagedPage, true, "Error 3343 -"}),
                         CaseName());

// A damaged file met inside the work's own transaction, levels deep, ends the program only once
// that transaction has let go of the file: while the end's box is up another program can take
// the file, and nothing of the work is kept.
TEST(DamagedFileInATransaction, EndsOnceTheFileIsLetGo)
{
    ScriptedDialogue boxes;
    TemplateDatabase books;
    const QString accounts = QStringLiteral("SELECT AccNo, AccName FROM Accounts ORDER BY AccNo");
    const QStringList before = TemplateDatabase::rows(accounts);
    DamageTable(books.path(), "TLines");
    int boxesUp = 0;
    boxes.setOnMsgBox([&] {
        ++boxesUp;
        SCOPED_TRACE("another program takes the file while the end's box is up");
        const WriteLock otherProgram(books.path(), true);
    });
    EXPECT_THROW(
        {
            TransactionScope work(MainWorkspace);
            MainDatabase->Execute(QStringLiteral("UPDATE Accounts SET AccName = AccName & '!'"), dbFailOnError);
            TransactionScope step(MainWorkspace);
            try {
                MainDatabase->Execute(QStringLiteral("UPDATE TLines SET Amount = Amount"), dbFailOnError);
            } catch (const DaoError& e) {
                EngineError::EndIfDamaged(QStringLiteral("Work"), e);
            }
        },
        ProgramEnded);
    EXPECT_EQ(boxesUp, 1);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].prompt.startsWith(QStringLiteral("Error 3343 - "))) << boxes.record();
    EXPECT_EQ(MainWorkspace->TransactionLevel(), 0);
    EXPECT_EQ(TemplateDatabase::rows(accounts), before);
}

} // namespace
