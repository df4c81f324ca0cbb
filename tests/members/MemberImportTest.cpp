/*
 * Tests the import of members from a sibling database into the register. SetUp builds that
 * database with a table of people, a table of visiting points with their wards and a table of
 * congregation names. It records the database's path in the settings store and seeds the register
 * with two members, each with one pledge. Each test links the tables through MemberImport and then
 * runs MemberSync::Full or Part. The scripted boxes must be answered in the order they are asked:
 * Yes for the question, then Ok for any error that follows.
 */
#include "CaseName.h"
#include "RegistersFixture.h"
#include "WriteRefusal.h"

#include "foundation/Globals.h"
#include "members/clsMembers.h"
#include "members/sync/MemberImport.h"
#include "members/ui/MemberSync.h"
#include "platform/core/BoxCodes.h"
#include "platform/core/ProgramServices.h"
#include "platform/core/SettingsStore.h"
#include "platform/db/Dao.h"

#include <QFile>

// A small sibling database: five people, four flagged for transfer, two visiting points.
class MemberImportTest : public RegistersFixture
{
protected:
    void SetUp() override
    {
        // The sibling file sits in the fixture's folder, and the tests that change or remove it
        // reopen it by this path.
        m_sibling = m_db.folder().filePath(QStringLiteral("admin.mdb"));
        auto ws = DBEngine::CreateWorkspace(QStringLiteral("Sibling"), QStringLiteral("admin"), QString());
        auto db = ws->CreateDatabase(m_sibling);
        db->Execute(QStringLiteral("CREATE TABLE Lidmate (Lidmate_id LONG, User1 TEXT(50), Van TEXT(50), Voorletter TEXT(10), "
                                   "Noem_naam TEXT(50), dat_gebore DATETIME, pick YESNO, Besoekpunt TEXT(10), "
                                   "Groepindikator TEXT(20), BankTakkode TEXT(8), BankRekNo TEXT(20), BankRekNaam TEXT(50), "
                                   "BankRekTipe TEXT(5))"));
        db->Execute(QStringLiteral("CREATE TABLE BESOEK (LYN_1 TEXT(10), wyk TEXT(20))"));
        db->Execute(QStringLiteral("CREATE TABLE USERS (GemNaam TEXT(100))"));
        db->Execute(QStringLiteral("INSERT INTO USERS (GemNaam) VALUES ('NG Gemeente Oosrand')"));
        db->Execute(QStringLiteral("INSERT INTO BESOEK VALUES ('P1', 'Wyk 1')"));
        db->Execute(QStringLiteral("INSERT INTO BESOEK VALUES ('P2', 'Wyk 2')"));
        // Rows follow the Lidmate column order. Person 103 names visiting point P9, which BESOEK
        // lacks, and has no bank details; 104 is not flagged; 105 has no User1.
        const char* people[] = {
            "101, 'A-1', 'Botha', 'J', 'Jan', #03/01/1970#, True, 'P1', 'G1', '250655', '111', 'J Botha', '1'",
            "102, 'A-2', 'Smit', 'M', 'Marie', #05/02/1980#, True, 'P2', 'G2', '250655', '222', 'M Smit', '2'",
            "103, 'A-3', 'Nel', 'P', 'Piet', NULL, True, 'P9', 'G3', NULL, NULL, NULL, NULL",
            "104, 'A-4', 'Kok', 'S', 'Sarie', #01/01/2000#, False, 'P1', 'G1', NULL, NULL, NULL, NULL",
            "105, NULL, 'Vos', 'K', 'Karel', #01/01/1990#, True, 'P1', 'G1', NULL, NULL, NULL, NULL"};
        for (const char* p : people)
            db->Execute(QStringLiteral("INSERT INTO Lidmate VALUES (%1)").arg(QString::fromLatin1(p)));
        db->Close();
        ws->Close();
        // The path is stored under the dbPath setting of the Ulmerth program.
        SettingsStore::saveSetting(QStringLiteral("Ulmerth"), QStringLiteral("Program Settings"), QStringLiteral("dbPath"),
                                   m_sibling);
        // The register holds OLD, who is absent from the sibling, and 102, whose number matches a
        // sibling person; each has one pledge on 003.001.
        TestBooks()
            .addAccount(TestBooks::charted({.accNo = "003.001", .name = "Offerings"}))
            .addMember({.memberNo = "OLD", .name = "Old, O", .ward = "W0"})
            .addMember({.memberNo = "102", .name = "Kept, K", .ward = "W0"})
            .addPledge({.memberNo = "OLD", .accNo = "003.001", .months = TestBooks::everyMonth("5"), .special = "0"})
            .addPledge({.memberNo = "102", .accNo = "003.001", .months = TestBooks::everyMonth("7"), .special = "0"});
    }

    // The customer word is static on MemberImport, so it is cleared here to keep it from reaching
    // the next test.
    void TearDown() override { MemberImport::setCustomerWord(QString()); }

    // Rows come back joined by '|' in the selected column order, sorted by MemberNo so the
    // expected lists can be compared as they stand.
    static QStringList members()
    {
        return rows(QStringLiteral("SELECT MemberNo, Naam, Wyk, LidNr, BankAccountNo FROM Members ORDER BY MemberNo"));
    }

    QString m_sibling;
    MemberImport m_import;
};

TEST_F(MemberImportTest, FullSyncReplacesMembersByTheFlaggedOnesAndDropsOrphanPledges)
{
    m_import.LinkTables();
    m_boxes.answerMsgBox(BoxCodes::Yes);
    MemberSync::Full();
    // A full sync keeps only flagged people, so 104 is missing and OLD is gone. Names are built as
    // surname and initials, with the call name in brackets. The ward comes through the visiting
    // point, so 103's P9 gives none.
    EXPECT_EQ(members(), (QStringList{"101|Botha, J (Jan)|Wyk 1|101|111", "102|Smit, M (Marie)|Wyk 2|102|222",
                                      "103|Nel, P (Piet)||103|", "105|Vos, K (Karel)|Wyk 1|105|"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT MemberNo FROM Promises")), QStringList{"102"})
        << "no pledge is left for a member that is gone";
    EXPECT_EQ(m_boxes.prompts().last(), QStringLiteral("Syncronisation done"));
    EXPECT_TRUE(m_boxes.prompts().first().contains(QStringLiteral("member and member promise information")))
        << "pieces are separated by single blanks";
}

TEST_F(MemberImportTest, CustomerWordTakesUser1AndGroupSyncTakesTheGroup)
{
    // With a customer word set and the VarnholPlus Sync setting at 1, the expected rows take the
    // member number from User1 and the ward from the group, and leave out the call name.
    MemberImport::setCustomerWord(QStringLiteral("OOSRAND"));
    SettingsStore::saveSetting(QStringLiteral("VarnholPlus"), QStringLiteral("Settings"), QStringLiteral("Sync"), QStringLiteral("1"));
    m_import.LinkTables();
    m_boxes.answerMsgBox(BoxCodes::Yes);
    MemberSync::Full();
    EXPECT_EQ(rows(QStringLiteral("SELECT MemberNo, Naam, Wyk FROM Members ORDER BY MemberNo")),
              (QStringList{"A-1|Botha, J|G1", "A-2|Smit, M|G2", "A-3|Nel, P|"}))
        << "a member without a member number is skipped; no matching visiting point, no ward";
}

TEST_F(MemberImportTest, PartSyncAddsAndRefreshesAndASecondRunChangesNothing)
{
    m_import.LinkTables();
    m_boxes.answerMsgBox(BoxCodes::Yes);
    // A partial sync adds 101, 103 and 105, and leaves OLD and its pledge in place.
    MemberSync::Part();
    const QStringList after = members(); // 102 has no LidNr here: nothing joins it
    EXPECT_EQ(after, (QStringList{"101|Botha, J (Jan)|Wyk 1|101|111", "102|Kept, K|W0||", "103|Nel, P (Piet)||103|",
                                  "105|Vos, K (Karel)|Wyk 1|105|", "OLD|Old, O|W0||"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT MemberNo FROM Promises ORDER BY MemberNo")), (QStringList{"102", "OLD"}));
    m_boxes.answerMsgBox(BoxCodes::Yes);
    MemberSync::Part();
    EXPECT_EQ(members(), after);
}

// No registered congregation: both syncs take the plain member number instead of failing.
TEST_F(MemberImportTest, NoRegisteredCongregationStopsThePartialSyncAndFullSyncUsesThePlainNumber)
{
    MemberImport::setCustomerWord(QStringLiteral("Oosrand"));
    {
        auto ws = DBEngine::CreateWorkspace(QStringLiteral("Sibling"), QStringLiteral("admin"), QString());
        auto db = ws->OpenDatabase(m_sibling, false, false, QString());
        // Emptying USERS leaves no congregation name. Part is then answered Yes, and Ok for the
        // message it shows, and the register stays the same; Full still imports by the plain
        // numbers.
        db->Execute(QStringLiteral("DELETE FROM USERS"));
        db->Close();
        ws->Close();
    }
    m_import.LinkTables();
    const QStringList before = members();
    m_boxes.answerMsgBox(BoxCodes::Yes);
    m_boxes.answerMsgBox(BoxCodes::Ok);
    MemberSync::Part();
    EXPECT_EQ(members(), before);
    m_boxes.answerMsgBox(BoxCodes::Yes);
    MemberSync::Full();
    EXPECT_EQ(rows(QStringLiteral("SELECT MemberNo FROM Members ORDER BY MemberNo")),
              (QStringList{"101", "102", "103", "105"}));
}

// Only Yes runs an import: No, or the question closed without an answer, changes nothing.
TEST_F(MemberImportTest, NoAnswerChangesNothing)
{
    m_import.LinkTables();
    const QStringList before = members();
    // Each answer is given once for Full and once for Part, so the two answers give the four
    // questions checked after the loop.
    for (const int answer : {BoxCodes::No, BoxCodes::Cancel}) {
        m_boxes.answerMsgBox(answer);
        MemberSync::Full();
        m_boxes.answerMsgBox(answer);
        MemberSync::Part();
        EXPECT_EQ(members(), before) << answer;
    }
    ASSERT_EQ(m_boxes.shown().size(), 4u);
    for (const ScriptedDialogue::Shown& asked : m_boxes.shown()) {
        EXPECT_EQ(asked.style, BoxCodes::YesNoQuestion);
        EXPECT_EQ(asked.captions, BoxCodes::Captions::Program);
    }
}

TEST_F(MemberImportTest, TheMemberRecordRunsTheSameImport)
{
    clsMembers member;
    member.LinkTables();
    m_boxes.answerMsgBox(BoxCodes::Yes);
    // clsMembers links its own tables, and its PartSync and FullSync are passed to MemberSync::Run
    // with the question texts MemberImport gives.
    MemberSync::Run(MemberImport::PartSyncQuestion(), [&member] { return member.PartSync(); });
    EXPECT_TRUE(members().contains(QStringLiteral("105|Vos, K (Karel)|Wyk 1|105|")));
    m_boxes.answerMsgBox(BoxCodes::Yes);
    MemberSync::Run(MemberImport::FullSyncQuestion(), [&member] { return member.FullSync(); });
    EXPECT_EQ(rows(QStringLiteral("SELECT MemberNo FROM Promises")), QStringList{"102"});
}

TEST_F(MemberImportTest, MissingSiblingDatabaseIsToldWithMembersAndPledgesKept)
{
    const QStringList before = members();
    // Links never made (as after every opening), then links to a file that went away.
    m_boxes.answerMsgBox(BoxCodes::Yes);
    // Ok answers the error shown after Yes, and the register must be unchanged both times.
    m_boxes.answerMsgBox(BoxCodes::Ok);
    MemberSync::Full();
    EXPECT_EQ(members(), before);
    m_import.LinkTables();
    ASSERT_TRUE(QFile::remove(m_sibling));
    m_boxes.answerMsgBox(BoxCodes::Yes);
    m_boxes.answerMsgBox(BoxCodes::Ok);
    MemberSync::Full();
    EXPECT_EQ(members(), before);
    EXPECT_EQ(rows(QStringLiteral("SELECT MemberNo FROM Promises ORDER BY MemberNo")), (QStringList{"102", "OLD"}));
}

// Another program holding the file, or a full disk, ends neither import: the engine's message
// is shown, members and pledges stay as they were, and the import goes through once the cause
// is gone.
class MemberImportRefused : public MemberImportTest, public ::testing::WithParamInterface<WriteRefusal>
{
};

TEST_P(MemberImportRefused, IsShownAndChangesNothing)
{
    m_import.LinkTables();
    const QStringList before = members();
    {
        // The refusal lasts as long as cause is held, so it ends at the close of the block and the
        // Full run after it can go through.
        const std::shared_ptr<void> cause = GetParam().start(MainDatabase->Name());
        // Both syncs run under the same refusal. Each must not throw, and each must end on a
        // Critical box holding the engine's message.
        for (void (*sync)() : {&MemberSync::Full, &MemberSync::Part}) {
            m_boxes.answerMsgBox(BoxCodes::Yes);
            m_boxes.answerMsgBox(BoxCodes::Ok);
            EXPECT_NO_THROW(sync());
            ASSERT_FALSE(m_boxes.shown().empty());
            EXPECT_TRUE(m_boxes.shown().back().prompt.contains(QString::fromLatin1(GetParam().shown)))
                << m_boxes.shown().back().prompt.toStdString();
            EXPECT_EQ(m_boxes.shown().back().style, BoxCodes::Critical);
        }
    }
    EXPECT_EQ(members(), before);
    EXPECT_EQ(rows(QStringLiteral("SELECT MemberNo FROM Promises ORDER BY MemberNo")), (QStringList{"102", "OLD"}));
    m_boxes.answerMsgBox(BoxCodes::Yes);
    MemberSync::Full();
    // With the refusal over, Full drops OLD's pledge, as in the first test.
    EXPECT_EQ(rows(QStringLiteral("SELECT MemberNo FROM Promises")), QStringList{"102"});
}

// One instance for each entry of WriteRefusals.
INSTANTIATE_TEST_SUITE_P(Sync, MemberImportRefused, ::testing::ValuesIn(WriteRefusals), CaseName());

// A partial sync that fails half way (here the sibling's visiting points are gone, after the
// members were read) ends the program with the register as it was, no member added without
// its ward.
TEST_F(MemberImportTest, APartialSyncThatFailsHalfWayAddsNoMember)
{
    m_import.LinkTables();
    const QStringList before = members();
    {
        auto ws = DBEngine::CreateWorkspace(QStringLiteral("Sibling"), QStringLiteral("admin"), QString());
        auto db = ws->OpenDatabase(m_sibling);
        db->Execute(QStringLiteral("DROP TABLE BESOEK"));
        db->Close();
        ws->Close();
    }
    // Part is answered Yes, then Ok for the failure it shows.
    m_boxes.answerMsgBox(BoxCodes::Yes);
    m_boxes.answerMsgBox(BoxCodes::Ok);
    MemberSync::Part();
    EXPECT_EQ(members(), before);
}
