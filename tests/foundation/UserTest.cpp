/*
 * Tests how clsUser logs in, saves and fetches against a fresh copy of the template database, with
 * every message box scripted. Each test saves users through a helper or writes rows directly, then
 * reads the Users table back with plain queries. Log-in results are compared as numbers: 0 for
 * success, 1 for an unknown name and 2 for a wrong or unusable password. Names are stored in
 * capitals, and passwords are stored as a hash of the capitalised text.
 */
#include "foundation/Globals.h"
#include "foundation/PasswordHash.h"
#include "foundation/clsUser.h"
#include "platform/db/Dao.h"

#include "ScriptedDialogue.h"
#include "TemplateDatabase.h"
#include "WriteLock.h"

#include <gtest/gtest.h>

namespace {

class UserTest : public ::testing::Test
{
protected:
    // Builds an unsaved user where only the name, password and Users right vary. The fixed full
    // name and cheques right are what later reads expect back.
    static clsUser user(const char* name, const char* password, bool usersRight)
    {
        clsUser u;
        u.setUserName(QString::fromUtf8(name));
        u.setPassword(QString::fromUtf8(password));
        u.setFullName(QStringLiteral("Piet Pompies"));
        u.setUsers(usersRight);
        u.setCheques(true);
        return u;
    }
    // Each row comes back as one string. A query of several columns gives its fields joined by
    // '|', which is how the rights test compares them.
    static QStringList column(const QString& sql, const QVariantList& parameters = {})
    {
        return TemplateDatabase::rows(sql, parameters);
    }

    ScriptedDialogue boxes;
    TemplateDatabase db;
};

TEST_F(UserTest, LogInIgnoresCaseOfNameAndPassword)
{
    user("kassier", "Geheim", false).Save();
    clsUser u;
    // Name and password are both given in a different case from the saved ones. A result of 0
    // means logged in, and the object is then filled from the row.
    EXPECT_EQ(u.LogIn(QStringLiteral("kassier"), QStringLiteral("GEHEIM")), 0);
    EXPECT_EQ(u.UserName(), QStringLiteral("KASSIER"));
    EXPECT_EQ(u.FullName(), QStringLiteral("Piet Pompies"));
    EXPECT_TRUE(u.Cheques());
    EXPECT_FALSE(u.Users()); // two users: the stored right stands
    EXPECT_EQ(clsUser().LogIn(QStringLiteral("KASSIER"), QStringLiteral("geheim")), 0);
    EXPECT_EQ(clsUser().LogIn(QStringLiteral("admin"), TemplateDatabase::adminPassword().toLower()), 0);
}

TEST_F(UserTest, LogInResults)
{
    struct Case
    {
        const char* name;
        const char* password;
        int result;
    };
    // Result 1 means the name is unknown and 2 means the password is wrong. The apostrophe in the
    // last name must not break the lookup.
    for (const Case& c : {Case{"NIEMAND", "x", 1}, Case{"", "", 1}, Case{"ADMIN", "verkeerd", 2}, Case{"ADMIN", "", 2},
                          Case{"O'Hara", "x", 1}}) {
        clsUser u;
        EXPECT_EQ(u.LogIn(QString::fromUtf8(c.name), QString::fromUtf8(c.password)), c.result) << c.name;
        EXPECT_TRUE(u.UserName().isEmpty()) << c.name;
    }
    EXPECT_TRUE(boxes.shown().empty());
}

TEST_F(UserTest, EmptyOrNullStoredPasswordIsAWrongPassword)
{
    MainDatabase->Execute(QStringLiteral("INSERT INTO Users (Name, [Password]) VALUES ('LEEG', '')"));
    MainDatabase->Execute(QStringLiteral("INSERT INTO Users (Name, [Password]) VALUES ('NUL', Null)"));
    MainDatabase->Execute(QStringLiteral("INSERT INTO Users (Name, [Password]) VALUES ('OOP', 'OOP')"));
    // Empty and null stored passwords give 2, not 1, because the name is found but no password can
    // match.
    EXPECT_EQ(clsUser().LogIn(QStringLiteral("leeg"), QString()), 2);
    EXPECT_EQ(clsUser().LogIn(QStringLiteral("nul"), QString()), 2);
    // A password in clear is no hash and never matches.
    EXPECT_EQ(clsUser().LogIn(QStringLiteral("oop"), QStringLiteral("oop")), 2);
}

TEST_F(UserTest, OnlyUserGetsTheUsersRightInMemory)
{
    // Clears the right on every row, so ADMIN, the only user, has it stored as False.
    MainDatabase->Execute(QStringLiteral("UPDATE Users SET Users = False"));
    clsUser u;
    ASSERT_EQ(u.LogIn(QStringLiteral("admin"), TemplateDatabase::adminPassword()), 0);
    EXPECT_TRUE(u.Users());
    // The right is granted in memory only, and the stored column keeps False.
    EXPECT_EQ(column(QStringLiteral("SELECT Users FROM Users")), QStringList{QStringLiteral("False")});
}

TEST_F(UserTest, SaveStoresAHashOfTheCapitalsAndUpperCaseName)
{
    user("jan", "wagwoord", true).Save();
    // Names are stored in capitals, so 'JAN' finds the user saved as "jan". value(0) gives an
    // empty string if no row came back.
    const QString stored = column(QStringLiteral("SELECT [Password] FROM Users WHERE Name = 'JAN'")).value(0);
    EXPECT_TRUE(PasswordHash::verify(stored, QStringLiteral("WAGWOORD")));
    EXPECT_FALSE(stored.contains(QStringLiteral("WAGWOORD"), Qt::CaseInsensitive));

    // Saved again as loaded, the hash stays and the password still works.
    clsUser loaded;
    loaded.TFetch(QStringLiteral("Jan"));
    // TFetch loads the stored hash as the password. Saving it again keeps that hash rather than
    // hashing it once more, which the log-in below proves.
    EXPECT_EQ(loaded.Password(), stored);
    loaded.setFullName(QStringLiteral("Jan d'Arcy"));
    loaded.Save();
    EXPECT_EQ(column(QStringLiteral("SELECT Fullname FROM Users WHERE Name = 'JAN'")), QStringList{QStringLiteral("Jan d'Arcy")});
    EXPECT_EQ(clsUser().LogIn(QStringLiteral("jan"), QStringLiteral("Wagwoord")), 0);
}

TEST_F(UserTest, SaveReplacesByNameAndAddsUnderANewName)
{
    user("jan", "een", true).Save();
    user("JAN", "twee", false).Save();
    user("piet", "drie", false).Save();
    // "jan" and "JAN" map to one row, so the second save replaces the first.
    EXPECT_EQ(column(QStringLiteral("SELECT Name FROM Users ORDER BY Name")), (QStringList{"ADMIN", "JAN", "PIET"}));
    EXPECT_EQ(clsUser().LogIn(QStringLiteral("jan"), QStringLiteral("een")), 2);
    EXPECT_EQ(clsUser().LogIn(QStringLiteral("jan"), QStringLiteral("twee")), 0);
}

// Each right alone: the one stored True must stand in that right's column.
TEST_F(UserTest, InsertStatementStoresEachRightInItsOwnColumn)
{
    using Setter = void (clsUser::*)(bool);
    // Listed in the order of the rights columns in the SELECT below, so index i matches the i-th
    // right column.
    const Setter rights[] = {&clsUser::setMembers,  &clsUser::setUsers,   &clsUser::setPrintReports,
                             &clsUser::setAccounts, &clsUser::setBudgets, &clsUser::setJournals,
                             &clsUser::setCheques,  &clsUser::setReceipts, &clsUser::setDeposits,
                             &clsUser::setBatches,  &clsUser::setRecon,   &clsUser::setYearEnd,
                             &clsUser::setSettings};
    for (std::size_t i = 0; i < std::size(rights); ++i) {
        clsUser u;
        u.setUserName(QStringLiteral("kas%1").arg(i));
        u.setFullName(QStringLiteral("O'Reilly"));
        (u.*rights[i])(true);
        // The password argument goes into the statement as given, which is why "H" is read back
        // unchanged. The full name's apostrophe must survive the statement's quoting.
        MainDatabase->Execute(u.InsertStatement(QStringLiteral("H")), dbFailOnError);
        // For i = 2 (setPrintReports) the expected row is "O'Reilly|KAS2|H|False|False|True",
        // followed by ten more False.
        QStringList expected{QStringLiteral("O'Reilly"), QStringLiteral("KAS%1").arg(i), QStringLiteral("H")};
        for (std::size_t r = 0; r < std::size(rights); ++r)
            expected << (r == i ? QStringLiteral("True") : QStringLiteral("False"));
        EXPECT_EQ(column(QStringLiteral("SELECT Fullname, Name, [Password], Members, Users, [Print], Accounts, "
                                        "Budgets, Journals, Cheques, Receipts, Deposits, Batches, Recon, YearEnd, "
                                        "Settings FROM Users WHERE Name = ?"),
                         {QStringLiteral("KAS%1").arg(i)}),
                  QStringList{expected.join(u'|')})
            << "right " << i;
    }
}

// Only a damaged file ends the program: a failed save is handed back and keeps the old row.
TEST_F(UserTest, FailedSaveIsHandedBackAndKeepsTheOldRow)
{
    user("jan", "een", true).Save();
    clsUser bad = user("jan", "twee", true);
    // A 51-character full name is refused by the database. Save reports this as Refused rather
    // than showing a box, and the row saved first stays.
    bad.setFullName(QString(51, u'x'));
    EXPECT_EQ(bad.Save().kind(), Outcome::Kind::Refused);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(column(QStringLiteral("SELECT Fullname FROM Users WHERE Name = 'JAN'")), QStringList{QStringLiteral("Piet Pompies")});
}

TEST_F(UserTest, TFetchOfAMissingNameLeavesTheObject)
{
    clsUser u = user("x", "y", true);
    u.TFetch(QStringLiteral("NIEMAND"));
    EXPECT_EQ(u.UserName(), QStringLiteral("x"));
    EXPECT_EQ(u.Password(), QStringLiteral("y"));
    EXPECT_TRUE(u.Users());
}

// A fetch the file refuses is an error to the caller, never a user without rights.
TEST_F(UserTest, TFetchRefusedByAnotherProgramThrowsAndLeavesTheObject)
{
    user("jan", "een", true).Save();
    clsUser u = user("x", "y", false);
    {
        // While this lock is held the fetch is refused. Leaving the block releases it, so the
        // fetch at the end can succeed.
        WriteLock lock(db.path(), true);
        try {
            u.TFetch(QStringLiteral("JAN"));
            ADD_FAILURE() << "the refused fetch gave no error";
        } catch (const DaoError& e) {
            EXPECT_TRUE(e.kind() == DaoError::Kind::Refusal) << e.number;
        }
    }
    EXPECT_EQ(u.UserName(), QStringLiteral("x"));
    EXPECT_EQ(u.Password(), QStringLiteral("y"));
    EXPECT_FALSE(u.Users());
    EXPECT_TRUE(u.Cheques());
    u.TFetch(QStringLiteral("JAN"));
    EXPECT_EQ(u.UserName(), QStringLiteral("JAN"));
    EXPECT_TRUE(u.Users());
}

// Every test logs in to a copy of the template; ADMIN's password there is hashed at the lowest
// cost the hash allows, or each log-in pays for the program's full-cost hash. The program's own
// hashing is not touched: a password saved here gets the full cost.
TEST_F(UserTest, TheTestTemplateHoldsACheapHashAndSavedPasswordsTheFullCost)
{
    const QStringList admin = column(QStringLiteral("SELECT [Password] FROM Users WHERE Name = 'ADMIN'"));
    ASSERT_EQ(admin.size(), 1);
    // The prefix carries the memory and time costs of the template's ADMIN hash.
    EXPECT_TRUE(admin[0].startsWith(QStringLiteral("$argon2id$v=19$m=8,t=1,"))) << admin[0].toStdString();
    EXPECT_EQ(clsUser().LogIn(QStringLiteral("ADMIN"), TemplateDatabase::adminPassword()), 0);

    user("kassier", "Geheim", false).Save();
    const QStringList saved = column(QStringLiteral("SELECT [Password] FROM Users WHERE Name = 'KASSIER'"));
    ASSERT_EQ(saved.size(), 1);
    // A password saved by the program must not carry the template's low-cost parameters.
    EXPECT_FALSE(saved[0].contains(QStringLiteral("$m=8,t=1,"))) << saved[0].toStdString();
}

} // namespace
