/*
 * Tests for the program-wide AppOptions collection, read from the Options table of a template
 * database. They cover lookup by key in any case and by position from 1, and writing a single
 * option with SaveStatement. They check that OptionsSave only updates rows that exist and that
 * OptionsLoad replaces the whole list. They also check failure handling: a load that fails calls
 * the hook from setOpenAnotherDatabase and tries again, while a locked file and a bad row are
 * thrown to the caller. storedValue reads rows straight from the file to check what was written.
 */
#include "foundation/Globals.h"
#include "platform/db/Dao.h"

#include "ScriptedDialogue.h"
#include "TemplateDatabase.h"
#include "WriteLock.h"

#include <optional>

#include <gtest/gtest.h>

namespace {

class OptionsTest : public ::testing::Test
{
protected:
    static QString storedValue(const char* tid)
    {
        const QStringList r = TemplateDatabase::rows(QStringLiteral("SELECT TValue FROM Options WHERE TID = ?"),
                                                     {QString::fromLatin1(tid)});
        // The marker tells a missing row apart from a stored empty value.
        return r.isEmpty() ? QStringLiteral("<no row>") : r.first();
    }

    ScriptedDialogue boxes;
    TemplateDatabase db;
};

TEST_F(OptionsTest, ItemFindsKeysInAnyCase)
{
    // The template holds five options.
    EXPECT_EQ(AppOptions.Count(), 5);
    EXPECT_EQ(AppOptions.Item(QStringLiteral("yearstart")).OptID(), QStringLiteral("YearStart"));
    EXPECT_EQ(AppOptions.Item(QStringLiteral("YEARSTART")).OptValue().toString(), QStringLiteral("3"));
    // Position 1 is the first option in iteration order, so 0 and 6 fall outside the range and
    // throw.
    EXPECT_EQ(AppOptions.Item(1).OptID(), AppOptions.begin()->get()->OptID());
    // An unknown key and an empty key both throw a DaoError with number 5.
    for (const auto& bad : {QStringLiteral("Taal"), QString()}) {
        try {
            AppOptions.Item(bad);
            ADD_FAILURE() << "found " << bad.toStdString();
        } catch (const DaoError& e) {
            EXPECT_EQ(e.number, 5);
        }
    }
    EXPECT_THROW(AppOptions.Item(6), DaoError);
    EXPECT_THROW(AppOptions.Item(0), DaoError);
}

TEST_F(OptionsTest, SaveStatementWritesTheOneOptionItNames)
{
    // The other rows are saved first, to show that only the named row changes.
    const QString others = QStringLiteral("SELECT TID, TValue FROM Options WHERE TID <> 'ReceiptPrint' ORDER BY TID");
    const QStringList before = TemplateDatabase::rows(others);
    TOption option;
    option.setOptID(QStringLiteral("ReceiptPrint"));
    option.setOptValue(3);
    MainDatabase->Execute(clsOptions::SaveStatement(option), dbFailOnError);
    EXPECT_EQ(storedValue("ReceiptPrint"), QStringLiteral("3"));
    EXPECT_EQ(TemplateDatabase::rows(others), before);
}

TEST_F(OptionsTest, SaveWritesValuesAndCreatesNoRows)
{
    // The apostrophe in the path must come back unchanged from the statement.
    const QString picture = QStringLiteral("/home/kassier/O'Neill se prente/logo.bmp");
    AppOptions.Item(QStringLiteral("ReceiptFile")).setOptValue(picture);
    AppOptions.Item(QStringLiteral("ReceiptPrint")).setOptValue(3);
    AppOptions.Item(QStringLiteral("Language")).setOptValue(0);
    // With this row gone before saving, the check below shows that saving does not insert it
    // again.
    MainDatabase->Execute(QStringLiteral("DELETE FROM Options WHERE TID = 'ReceiptImage'"));
    AppOptions.OptionsSave();
    EXPECT_EQ(storedValue("ReceiptFile"), picture);
    EXPECT_EQ(storedValue("ReceiptPrint"), QStringLiteral("3"));
    EXPECT_EQ(storedValue("Language"), QStringLiteral("0"));
    EXPECT_EQ(storedValue("ReceiptImage"), QStringLiteral("<no row>"));
}

TEST_F(OptionsTest, LoadingAgainKeepsOnlyTheNewRows)
{
    // After two deletions and one insert, the reload must show exactly these four keys. No entry
    // from the earlier load is kept.
    MainDatabase->Execute(QStringLiteral("DELETE FROM Options WHERE TID IN ('ReceiptFile', 'ReceiptImage')"));
    MainDatabase->Execute(QStringLiteral("INSERT INTO Options VALUES ('Extra', 'Ekstra|Extra', Null)"));
    AppOptions.OptionsLoad();
    QStringList ids;
    for (const auto& o : AppOptions)
        ids << o->OptID();
    ids.sort();
    EXPECT_EQ(ids, (QStringList{"Extra", "Language", "ReceiptPrint", "YearStart"}));
    EXPECT_TRUE(AppOptions.Item(QStringLiteral("extra")).OptValue().isNull());
}

TEST_F(OptionsTest, UnreadableOptionsRunOpenAnotherDatabaseAndTryAgain)
{
    MainDatabase->Execute(QStringLiteral("DROP TABLE Options"));
    // No hook has been set by this test yet, so the failure is thrown.
    EXPECT_THROW(AppOptions.OptionsLoad(), DaoError);

    int asked = 0;
    // The hook runs after each failed load. The first run changes nothing, so the retry fails
    // again. The second run creates an empty table, so the retry succeeds with no options, and
    // asked ends at 2.
    clsOptions::setOpenAnotherDatabase([&] {
        // The first time the user cancels; then a good database is chosen.
        if (++asked == 2)
            MainDatabase->Execute(QStringLiteral("CREATE TABLE Options (TID TEXT(20), TOption TEXT(100), TValue TEXT(255))"));
    });
    AppOptions.OptionsLoad();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(AppOptions.Count(), 0);
}

// A file held by another program is the right file: the lock goes to the opening, which asks to
// try again, and no other database is offered.
TEST_F(OptionsTest, OptionsHeldByAnotherProgramGoToTheCallerWithoutOpeningAnotherDatabase)
{
    // The lock is held in an optional so the hook could release it. If the hook ran, a retry would
    // succeed, so offered staying at 0 proves the lock went to the caller.
    std::optional<WriteLock> lock(std::in_place, db.path(), true);
    int offered = 0;
    clsOptions::setOpenAnotherDatabase([&] {
        ++offered;
        lock.reset();
    });
    try {
        AppOptions.OptionsLoad();
        ADD_FAILURE() << "loaded";
    } catch (const DaoError& e) {
        EXPECT_TRUE(e.isLock()) << e.number;
    }
    EXPECT_EQ(offered, 0);
    lock.reset();
    AppOptions.OptionsLoad();
    EXPECT_EQ(AppOptions.Count(), 5);
}

TEST_F(OptionsTest, NullKeyIsAnError)
{
    // Unlike the Extra row above, where only TValue is Null, this row also leaves TOption Null.
    // Loading it throws with number 94.
    MainDatabase->Execute(QStringLiteral("INSERT INTO Options (TID, TOption) VALUES ('Leeg', Null)"));
    try {
        AppOptions.OptionsLoad();
        ADD_FAILURE() << "loaded";
    } catch (const DaoError& e) {
        EXPECT_EQ(e.number, 94);
    }
}

} // namespace
