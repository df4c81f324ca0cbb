#include "foundation/Globals.h"
#include "foundation/clsDepartment.h"
#include "platform/db/Dao.h"

#include "ScriptedDialogue.h"
#include "TemplateDatabase.h"

#include <gtest/gtest.h>

namespace {

class DepartmentTest : public ::testing::Test
{
protected:
    static QStringList departments()
    {
        return TemplateDatabase::rows(QStringLiteral("SELECT DepartmentID, Department FROM Departments ORDER BY DepartmentID"));
    }

    ScriptedDialogue boxes;
    TemplateDatabase db;
    clsDepartment dept;
};

TEST_F(DepartmentTest, AddRenameDelete)
{
    EXPECT_TRUE(dept.Add(QStringLiteral("Jeug se kamp")).done());
    EXPECT_TRUE(dept.Add(QStringLiteral("Vroue|Women's")).done());
    EXPECT_TRUE(dept.Update(3, QStringLiteral("Jeug")).done());
    EXPECT_TRUE(dept.Delete(2));
    EXPECT_EQ(departments(), (QStringList{"1|Geen", "3|Jeug", "4|Vroue|Women's"}));
    EXPECT_TRUE(boxes.shown().empty());
}

// Another user deleted the department after the list was shown: nothing is renamed, and the
// caller learns so instead of a quiet success.
TEST_F(DepartmentTest, RenamingADepartmentThatIsGoneIsRefusedWithTheReason)
{
    const QStringList before = departments();
    EXPECT_EQ(dept.Update(99, QStringLiteral("Jeug")).kind(), Outcome::Kind::Refused);
    AppLanguage.setLanguage(1);
    const Outcome gone = dept.Update(99, QStringLiteral("Jeug"));
    EXPECT_EQ(gone.kind(), Outcome::Kind::Refused);
    EXPECT_EQ(gone.message(), QStringLiteral("The record no longer exists; nothing was saved"));
    ASSERT_EQ(gone.messages().size(), 1u);
    EXPECT_EQ(gone.messages()[0].captions, BoxCodes::Captions::Platform);
    EXPECT_EQ(departments(), before);
    const Outcome same = dept.Update(1, QStringLiteral("Geen"));
    EXPECT_TRUE(same.done());
    EXPECT_FALSE(same.hasMessage()) << "an unchanged name still names its row";
}

// Only a damaged file ends the program: a name the column cannot hold is handed back, and
// nothing changes.
TEST_F(DepartmentTest, TooLongNameIsHandedBackAndChangesNothing)
{
    EXPECT_EQ(dept.Add(QString(51, u'a')).kind(), Outcome::Kind::Refused);
    EXPECT_EQ(dept.Update(2, QString(51, u'a')).kind(), Outcome::Kind::Refused);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(departments(), (QStringList{"1|Geen", "2|Toets Departement"}));
}

TEST_F(DepartmentTest, FailedDeleteGivesTheErrorAndReturnsFalse)
{
    ScriptedDialogue std;
    MainDatabase->Execute(QStringLiteral("DROP TABLE Departments"));
    EXPECT_FALSE(dept.Delete(2));
    EXPECT_FALSE(dept.LastError().isEmpty());
    // The record shows nothing; its window does.
    EXPECT_TRUE(std.shown().empty());
    EXPECT_TRUE(boxes.shown().empty());
}

} // namespace
