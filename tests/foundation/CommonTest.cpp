/*
 * Tests modCommon helpers: QuoteSql wraps text in single quotes, doubles those inside, and appends
 * a space with an optional comma; QuoteSqlDate writes dates month first between # signs; FileTitle
 * strips folder and extension. FatalError shows one critical box, appends a timestamped two-line
 * entry to Varnhol.log in the program folder, then throws ProgramEnded even when the log cannot be
 * written.
 */
#include "foundation/Globals.h"
#include "foundation/ProgramGlobalsGuard.h"
#include "foundation/modCommon.h"
#include "platform/core/BoxCodes.h"
#include "platform/core/ProgramServices.h"

#include "ScriptedDialogue.h"
#include "TestSeams.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(QuoteSql, DoublesQuotesOnACopy)
{
    const QString name = QStringLiteral("D'Arcy");
    // The same argument quoted twice gives the same result, and the original stays unchanged
    // afterwards, so QuoteSql works on a copy.
    EXPECT_EQ(modCommon::QuoteSql(name), QStringLiteral("'D''Arcy' "));
    EXPECT_EQ(modCommon::QuoteSql(name), QStringLiteral("'D''Arcy' "));
    EXPECT_EQ(name, QStringLiteral("D'Arcy"));
    // Two quotes become four inside, plus the wrapping pair: six in all, then the trailing space.
    EXPECT_EQ(modCommon::QuoteSql(QStringLiteral("''")), QStringLiteral("'''''' "));
}

TEST(QuoteSql, OnlyTrueAddsTheComma)
{
    struct Case
    {
        const char* name;
        QVariant addComma;
        const char* expected;
    };
    // Only true and -1 add the comma; 1, the text "True" and a missing value do not.
    const Case cases[] = {
        {"missing", QVariant(), "'' "},
        {"true", QVariant(true), "'' , "},
        {"false", QVariant(false), "'' "},
        {"one", QVariant(1), "'' "},
        {"minusOneIsTrue", QVariant(-1), "'' , "},
        {"text", QVariant(QStringLiteral("True")), "'' "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modCommon::QuoteSql(QString(), c.addComma), QString::fromUtf8(c.expected)) << c.name;
}

TEST(QuoteSqlDate, MonthFirstWithoutTime)
{
    EXPECT_EQ(modCommon::QuoteSqlDate(QDate(2013, 3, 5)), QStringLiteral("#03/05/2013# "));
    // The time of day is dropped and the date is written month first.
    EXPECT_EQ(modCommon::QuoteSqlDate(QDateTime(QDate(2013, 3, 5), QTime(23, 59, 59))), QStringLiteral("#03/05/2013# "));
    EXPECT_EQ(modCommon::QuoteSqlDate(QDate(2013, 12, 25), true), QStringLiteral("#12/25/2013# , "));
    // An int 1 is not taken as true here either.
    EXPECT_EQ(modCommon::QuoteSqlDate(QDate(2013, 12, 25), 1), QStringLiteral("#12/25/2013# "));
}

TEST(FileTitle, DropsFolderAndExtension)
{
    // Backslash and slash separators are both stripped, as is the extension.
    EXPECT_EQ(modCommon::FileTitle(QStringLiteral("C:\\Program Files\\Varnhol\\Dirazuz.mdb")), QStringLiteral("Dirazuz"));
    EXPECT_EQ(modCommon::FileTitle(QStringLiteral("/home/kassier/boeke/Dirazuz.mdb")), QStringLiteral("Dirazuz"));
    EXPECT_EQ(modCommon::FileTitle(QStringLiteral("Dirazuz.mdb")), QStringLiteral("Dirazuz"));
}

class FatalErrorTest : public ::testing::Test
{
protected:
    QString log() const
    {
        QFile f(folder.filePath(QStringLiteral("Varnhol.log")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    ProgramGlobalsGuard globals;
    TestProgramFolder folder;
    EndProgramGuard end;
    // The fixed clock makes the log's timestamp predictable, and boxes records each dialog instead
    // of showing it.
    FixedClock clock{QDateTime(QDate(2024, 7, 9), QTime(14, 5, 6))};
    ScriptedDialogue boxes;
};

TEST_F(FatalErrorTest, ShowsLogsAndEnds)
{
    {
        QFile f(folder.filePath(QStringLiteral("Varnhol.log")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Content already in the log stays, because FatalError appends.
        f.write("earlier line\r\n");
    }
    EXPECT_THROW(modCommon::FatalError(QStringLiteral("Promises Save"), 3022, QStringLiteral("Duplicate key")),
                 ProgramEnded);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Error 3022 - Duplicate key"));
    EXPECT_EQ(boxes.shown()[0].style, BoxCodes::Critical);
    EXPECT_EQ(boxes.shown()[0].title, ProgramTitle());
    // The log date is day first, the procedure name upper-cased, and the second line is indented
    // 22 spaces, the width of "09/07/2024 14:05:06 - ".
    EXPECT_EQ(log(), QStringLiteral("earlier line\r\n"
                                    "09/07/2024 14:05:06 - Error 3022 in PROMISES SAVE\r\n"
                                    "                      Duplicate key\r\n"));
}

TEST_F(FatalErrorTest, CreatesTheLogAndAppendsEachError)
{
    EXPECT_THROW(modCommon::FatalError(QStringLiteral("GetSerial"), 94, QStringLiteral("Invalid use of Null")), ProgramEnded);
    clock.set(QDateTime(QDate(2024, 12, 31), QTime(9, 0, 0)));
    EXPECT_THROW(modCommon::FatalError(QStringLiteral("clsUser.Save"), -2147217900, QStringLiteral("X")), ProgramEnded);
    const QStringList lines = log().split(QStringLiteral("\r\n"));
    // Two entries of two lines each, every line ending in CRLF, split into four lines plus an
    // empty tail: five.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("09/07/2024 14:05:06 - Error 94 in GETSERIAL"));
    EXPECT_EQ(lines[2], QStringLiteral("31/12/2024 09:00:00 - Error -2147217900 in CLSUSER.SAVE"));
    EXPECT_EQ(lines[3], QString(22, u' ') + u'X');
}

TEST_F(FatalErrorTest, StillEndsWhenTheLogCannotBeWritten)
{
    // A program folder that does not exist makes the log unwritable; the box is still shown and
    // ProgramEnded still thrown.
    ProgramServices::setProgramFolder(folder.filePath(QStringLiteral("missing/folder")));
    EXPECT_THROW(modCommon::FatalError(QStringLiteral("Login"), 5, QStringLiteral("D")), ProgramEnded);
    EXPECT_EQ(boxes.shown().size(), 1u);
}

} // namespace
