#include "CaseName.h"
#include "ChildProcess.h"
#include "foundation/Globals.h"
#include "foundation/PasswordHash.h"
#include "foundation/ProgramGlobalsGuard.h"
#include "foundation/modCommon.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"

#include "OtherProgram.h"
#include "ScriptedDialogue.h"
#include "TemplateDatabase.h"
#include "TestSeams.h"
#include "UnreadableTables.h"
#include "WriteLock.h"

#include <QCryptographicHash>
#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sqlite3.h>

namespace {

QStringList columnsOf(const QString& table)
{
    MainDatabase->TableDefs().Refresh();
    QStringList out;
    for (const TableDef::FieldInfo& f : MainDatabase->TableDefs().Item(table)->Fields())
        out << f.name;
    return out;
}

QStringList rows(const QString& sql)
{
    return TemplateDatabase::rows(sql);
}

QString readLog(const TestProgramFolder& folder)
{
    QFile f(folder.filePath(QStringLiteral("Varnhol.log")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// Statements run by SQLite itself, as an older version of the program or another program
// would have left the file.
void rawExec(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // The engine's text order, close enough for the plain names written here.
    sqlite3_create_collation(db, "JETTEXT", SQLITE_UTF8, nullptr, [](void*, int n1, const void* a, int n2, const void* b) {
        const int c = sqlite3_strnicmp(static_cast<const char*>(a), static_cast<const char*>(b), std::min(n1, n2));
        return c != 0 ? c : n1 - n2;
    });
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close_v2(db);
}

TEST(OpenDatabases, TemplateOpensWithTitleLanguageAndAdmin)
{
    ScriptedDialogue boxes;
    TemplateDatabase db;
    EXPECT_EQ(CongregationTitle, QStringLiteral("Unregistered Ongeregistreer"));
    EXPECT_EQ(AppLanguage.Language(), 1);
    EXPECT_EQ(AppMessageBox.Language(), 1);
    EXPECT_EQ(AppInputBox.Language(), 1);
    EXPECT_EQ(CurrentUser.UserName(), QStringLiteral("ADMIN"));
    EXPECT_TRUE(CurrentUser.Settings() && CurrentUser.Users() && CurrentUser.YearEnd() && CurrentUser.Batches());
    EXPECT_EQ(WorkCalendar.FirstMonthOfFinYear(), 3);
    EXPECT_EQ(MainDatabase->Name(), db.path());
    EXPECT_EQ(MainWorkspace->Name(), QStringLiteral("Fin"));
    EXPECT_TRUE(boxes.shown().empty());
}

TEST(OpenDatabases, TemplateHoldsWhatTheProgramExpects)
{
    TemplateDatabase db;
    EXPECT_EQ(rows(QStringLiteral("SELECT KeyName FROM SerialNumbers ORDER BY KeyName")),
              (QStringList{"BATCH", "BCHEQUE", "BDEPOSIT", "BJOURNAL", "BRECEIPT", "BTNO", "CHEQUE", "DEPOSIT", "JOURNAL",
                           "RECEIPT", "TNO"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT TID FROM Options ORDER BY TID")),
              (QStringList{"Language", "ReceiptFile", "ReceiptImage", "ReceiptPrint", "YearStart"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT TypeNo FROM AccTypes ORDER BY TypeNo")),
              (QStringList{"1", "2", "3", "100", "110", "120"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT GroupNo FROM BalanceGroups ORDER BY GroupNo")), (QStringList{"100", "500"}));
    for (const QString& d : rows(QStringLiteral("SELECT Description FROM AccTypes")))
        EXPECT_TRUE(d.contains(u'|')) << d.toStdString();
    // The password is kept only as a hash.
    const QString stored = rows(QStringLiteral("SELECT [Password] FROM Users WHERE Name = 'ADMIN'")).value(0);
    EXPECT_TRUE(PasswordHash::isHash(stored));
    EXPECT_FALSE(stored.contains(TemplateDatabase::adminPassword(), Qt::CaseInsensitive));
}

TEST(OpenDatabases, TemplateCascadesLinesAndKeepsKeys)
{
    TemplateDatabase db;
    MainDatabase->Execute(QStringLiteral("INSERT INTO Transactions (TNo, TDate, TType) VALUES ('1', #06/01/2024#, 'R')"));
    MainDatabase->Execute(QStringLiteral("INSERT INTO TLines (TNo, TSeq, AccNo, Amount) VALUES ('1', 0, '002.001', 10)"));
    MainDatabase->Execute(QStringLiteral("INSERT INTO BatchTransactions (Post, BatchNo, TNo, TType) VALUES (True, '1', '7', 'R')"));
    MainDatabase->Execute(QStringLiteral("INSERT INTO BatchTLines (TNo, TSeq, AccNo, Amount) VALUES ('7', 0, '002.001', 10)"));
    MainDatabase->Execute(QStringLiteral("Delete * from Transactions"));
    MainDatabase->Execute(QStringLiteral("Delete * from BatchTransactions"));
    EXPECT_TRUE(rows(QStringLiteral("SELECT TNo FROM TLines")).isEmpty());
    EXPECT_TRUE(rows(QStringLiteral("SELECT TNo FROM BatchTLines")).isEmpty());

    const struct
    {
        const char* name;
        const char* sql;
    } duplicates[] = {
        {"budget", "INSERT INTO Budgets (AccNo, [Year], Total) VALUES ('003.001', 0, 5)"},
        {"promise", "INSERT INTO Promises (MemberNo, [Year], AccNo) VALUES ('12', 0, '003.001')"},
        {"batch name", "INSERT INTO Batches (BatchNo, BatchName) VALUES (?, 'Maandeliks')"},
    };
    int n = 0;
    for (const auto& d : duplicates) {
        const QVariantList first{QString::number(++n)};
        const QVariantList second{QString::number(++n)};
        const bool bound = QString::fromLatin1(d.sql).contains(u'?');
        MainDatabase->Execute(QString::fromLatin1(d.sql), bound ? first : QVariantList(), dbFailOnError);
        try {
            MainDatabase->Execute(QString::fromLatin1(d.sql), bound ? second : QVariantList(), dbFailOnError);
            ADD_FAILURE() << d.name << " accepted twice";
        } catch (const DaoError& e) {
            EXPECT_EQ(e.number, 3022) << d.name;
        }
    }
}

TEST(OpenDatabases, WardIncomeQueryGivesMonthlyTotalsPerMember)
{
    TemplateDatabase db;
    MainDatabase->Execute(QStringLiteral("INSERT INTO Members (MemberNo, Naam, Wyk) VALUES ('M1', 'Botha, J', 'Nuwe')"));
    MainDatabase->Execute(QStringLiteral("INSERT INTO Transactions (TNo, TDate, TType, LidNr, Wyk) VALUES "
                                         "('1', #03/05/2024#, 'R', 'M1', 'Oud')"));
    MainDatabase->Execute(QStringLiteral("INSERT INTO Transactions (TNo, TDate, TType, LidNr, Wyk) VALUES "
                                         "('2', #03/20/2024#, 'R', 'M1', 'Oud')"));
    for (const char* line : {"('1', 0, '005.001', 100.5)", "('1', 1, '003.001', -100.5)", "('2', 0, '005.001', 20)",
                             "('2', 1, '003.001', -20)"})
        MainDatabase->Execute(QStringLiteral("INSERT INTO TLines (TNo, TSeq, AccNo, Amount) VALUES ") + QLatin1String(line));
    EXPECT_EQ(rows(QStringLiteral("SELECT AccNo, TheMonth, Wyk, MemberNo, TheName, MTotal FROM qryWyksInkomste "
                                  "WHERE AccNo = '003.001'")),
              (QStringList{"003.001|202403|Oud|M1|Botha, J|-120.5"}));
}

// Opening a file that has everything reads only: it takes no write lock, so it opens while
// another program posts, and the file is not changed by a byte.
TEST(OpenDatabases, UpToDateFileOpensWhileAnotherProgramWritesAndStaysUnchanged)
{
    TemplateDatabase t;
    ScriptedDialogue boxes;
    WriteLock lock(t.path());
    const QByteArray before = fileHash(t.path());
    ProgramGlobalsGuard::resetAll();
    TemplateDatabase::open(t.path(), QDate(2024, 6, 15));
    EXPECT_EQ(CongregationTitle, QStringLiteral("Unregistered Ongeregistreer"));
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(fileHash(t.path()), before);
}

// Another program holding the file past the lock wait, at the start or from the login on (the
// title is read after it), or a disk that fails its reads at the open, is no damaged file: the
// program says so and offers to try again, as often as the user likes; Cancel ends it without
// an engine error's message. Held from the start, before the books' language is known, it asks
// in both languages, whatever language books opened before had, with the platform's buttons;
// later in the books' language with the program's own. A failing disk is told by the engine's
// own text before the question: no other program is to blame.
TEST(OpenDatabases, AFileRefusedAtTheStartOffersToTryAgain)
{
    UnreadableTables::Install();
    const QString askAfrikaans = QString::fromUtf8("'n Ander program gebruik tans die databasis. Probeer weer?");
    const QString askEnglish = QStringLiteral("Another program is using the database. Try again?");
    const QString askBoth = askAfrikaans + QLatin1Char('\n') + askEnglish;
    const QString askDisk = QStringLiteral("Disk or network error.\r\n\r\nProbeer weer?\nTry again?");
    enum Held { FromTheStart, AtTheLogin, AfterTheLogin, DiskFailsFromTheStart };
    const struct
    {
        const char* name;
        Held held;
        QList<int> answers; // to each question; the file is freed before the last Retry
        bool opened;
        QStringList asked;
        const char* logged; // the procedure the log names
        int languageBefore = 0; // of books opened earlier in the same run
    } cases[] = {
        {"FreedAfterTwoTries", FromTheStart, {BoxCodes::Retry, BoxCodes::Retry}, true, {askBoth, askBoth},
         "OPENDATABASES"},
        {"Cancelled", FromTheStart, {BoxCodes::Cancel}, false, {askBoth}, "OPENDATABASES"},
        {"AfterEnglishBooks", FromTheStart, {BoxCodes::Retry}, true, {askBoth}, "OPENDATABASES", 1},
        {"HeldFromTheLogin", AfterTheLogin, {BoxCodes::Retry}, true, {askEnglish}, "OPENDATABASES"},
        {"HeldAtTheLogin", AtTheLogin, {BoxCodes::Retry}, true, {askEnglish}, "LOGIN"},
        {"HeldAtTheLoginCancelled", AtTheLogin, {BoxCodes::Cancel}, false, {askEnglish}, "LOGIN"},
        {"DiskReadsAgainAfterTwoTries", DiskFailsFromTheStart, {BoxCodes::Retry, BoxCodes::Retry}, true,
         {askDisk, askDisk}, "OPENDATABASES", 1},
        {"DiskFailingCancelled", DiskFailsFromTheStart, {BoxCodes::Cancel}, false, {askDisk}, "OPENDATABASES"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestProgramFolder folder;
        EndProgramGuard end;
        ProgramGlobalsGuard globals;
        const QString path = TemplateDatabase::copyTemplate(folder.filePath(QStringLiteral("a.mdb")));
        std::optional<WriteLock> lock;
        std::optional<UnreadablePages> disk;
        if (c.held == FromTheStart)
            lock.emplace(path, true);
        if (c.held == DiskFailsFromTheStart)
            disk.emplace(path, UnreadableTables::Failure::Eio);
        AppLanguage.setLanguage(c.languageBefore);
        modCommon::setLoginDialog([&] {
            if (c.held == AtTheLogin)
                lock.emplace(path, true);
            const int status = CurrentUser.LogIn(QStringLiteral("ADMIN"), TemplateDatabase::adminPassword());
            if (c.held == AfterTheLogin)
                lock.emplace(path, true);
            return status;
        });
        QStringList asked;
        std::optional<ScriptedDialogue> boxes(std::in_place);
        for (const int answer : c.answers)
            boxes->answerMsgBox(answer);
        boxes->setOnMsgBox([&] {
            const ScriptedDialogue::Shown& box = boxes->shown().back();
            asked << box.prompt;
            EXPECT_EQ(box.style, BoxCodes::RetryCancel + BoxCodes::Exclamation) << box.prompt.toStdString();
            EXPECT_EQ(box.captions, c.held == FromTheStart || c.held == DiskFailsFromTheStart
                                        ? BoxCodes::Captions::Platform
                                        : BoxCodes::Captions::Program)
                << box.prompt.toStdString();
            if (asked.size() == c.answers.size() && c.answers.back() == BoxCodes::Retry) {
                lock.reset();
                disk.reset();
            }
        });
        bool ended = false;
        try {
            modCommon::OpenDatabases(path);
        } catch (const ProgramEnded& e) {
            ended = true;
            EXPECT_EQ(e.exitCode, 0);
        }
        boxes.reset();
        lock.reset();
        disk.reset();
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(ended, !c.opened);
        if (c.opened) {
            EXPECT_EQ(CongregationTitle, QStringLiteral("Unregistered Ongeregistreer"));
            EXPECT_EQ(CurrentUser.UserName(), QStringLiteral("ADMIN"));
        }
        const int error = c.held == DiskFailsFromTheStart ? 3043 : 3260;
        EXPECT_TRUE(readLog(folder).contains(QStringLiteral(" - Error %1 in %2\r\n").arg(error).arg(QLatin1String(c.logged))));
    }
}

class OpenDatabasesFailure : public ::testing::Test
{
protected:
    void expectFatal(const QString& path, int number)
    {
        modCommon::setLoginDialog([] {
            ADD_FAILURE() << "login reached";
            return 0;
        });
        EXPECT_THROW(modCommon::OpenDatabases(path), ProgramEnded);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_TRUE(boxes.shown()[0].prompt.startsWith(QStringLiteral("Error %1 - ").arg(number)))
            << boxes.shown()[0].prompt.toStdString();
        EXPECT_TRUE(readLog(folder).contains(QStringLiteral(" - Error %1 in OPENDATABASES\r\n").arg(number)));
    }

    TestProgramFolder folder;
    EndProgramGuard end;
    ProgramGlobalsGuard globals;
    ScriptedDialogue boxes;
};

TEST_F(OpenDatabasesFailure, MissingFile)
{
    expectFatal(folder.filePath(QStringLiteral("Geen.mdb")), 3024);
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("Geen.mdb"))));
}

TEST_F(OpenDatabasesFailure, FileThatIsNoDatabase)
{
    const QString path = folder.filePath(QStringLiteral("Brief.mdb"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Geagte lidmaat, hierdie is 'n brief en geen databasis nie.\n");
    f.close();
    expectFatal(path, 3343);
}

TEST_F(OpenDatabasesFailure, MissingLanguageOption)
{
    const QString path = TemplateDatabase::copyTemplate(folder.filePath(QStringLiteral("a.mdb")));
    {
        auto ws = DBEngine::CreateWorkspace(QStringLiteral("x"), QStringLiteral("admin"), QString());
        ws->OpenDatabase(path)->Execute(QStringLiteral("DELETE FROM Options WHERE TID = 'Language'"));
        ws->Close();
    }
    expectFatal(path, 5);
}

TEST_F(OpenDatabasesFailure, CancelledLoginEndsWithoutMessage)
{
    const QString path = TemplateDatabase::copyTemplate(folder.filePath(QStringLiteral("a.mdb")));
    int shown = 0;
    modCommon::setLoginDialog([&] {
        ++shown;
        return 1;
    });
    EXPECT_THROW(modCommon::OpenDatabases(path), ProgramEnded);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(readLog(folder).isEmpty());
    EXPECT_TRUE(CongregationTitle.isEmpty());
}

// A file as an old installation may hold it: the base tables only, without the columns and
// tables that later versions added.
class UpgradeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto ws = DBEngine::CreateWorkspace(QStringLiteral("x"), QStringLiteral("admin"), QString());
        auto db = ws->CreateDatabase(m_path);
        const char* const statements[] = {
            "CREATE TABLE Accounts (AccNo TEXT(7) CONSTRAINT PK PRIMARY KEY, AccName TEXT(50), AssetGroup LONG, "
            "LiabilityGroup LONG)",
            "CREATE TABLE Members (MemberNo TEXT(14) CONSTRAINT PK PRIMARY KEY, Naam TEXT(50), Wyk TEXT(50))",
            "CREATE TABLE Batches (BatchNo TEXT(20) CONSTRAINT PK PRIMARY KEY, BatchName TEXT(50))",
            "CREATE TABLE Transactions (TNo TEXT(20) CONSTRAINT PK PRIMARY KEY)",
            "CREATE TABLE SerialNumbers (KeyName TEXT(20) CONSTRAINT PK PRIMARY KEY, SerialNo TEXT(20), AlphaNumeric YESNO)",
            "CREATE TABLE Options (TID TEXT(20) CONSTRAINT PK PRIMARY KEY, TOption TEXT(100), TValue TEXT(255))",
            "CREATE TABLE Users (Fullname TEXT(50), Name TEXT(10), [Password] TEXT(255), Users YESNO)",
            "CREATE TABLE Lidmate (Lidmate_id LONG)",
            "INSERT INTO Options VALUES ('Language', 'Taal', '0')",
            "INSERT INTO Accounts VALUES ('002.000', 'Bates', 0, 0)",
            "INSERT INTO Accounts VALUES ('002.001', 'Bank', 520, 0)",
            "INSERT INTO Accounts VALUES ('002.002', 'Kas', 0, 150)",
            "INSERT INTO Transactions VALUES ('9')",
            "INSERT INTO Transactions VALUES ('41')",
            "INSERT INTO Transactions VALUES ('OLD77')",
            "INSERT INTO SerialNumbers VALUES ('CHEQUE', '100', False)",
        };
        for (const char* s : statements)
            db->Execute(QString::fromLatin1(s), dbFailOnError);
        db->Execute(QStringLiteral("INSERT INTO Users VALUES ('Kassier', 'KAS', ?, False)"),
                    {PasswordHash::hash(QStringLiteral("GEHEIM"))}, dbFailOnError);
        // Links of the member import, left by an earlier import.
        auto other = ws->CreateDatabase(folder.filePath(QStringLiteral("ander.mdb")));
        other->Execute(QStringLiteral("CREATE TABLE BESOEK (LYN_1 TEXT(10), Wyk TEXT(50))"));
        other->Execute(QStringLiteral("CREATE TABLE RegisteredUser (Naam TEXT(50))"));
        for (const char* name : {"BESOEK", "REGISTEREDUSER"}) {
            auto link = db->CreateTableDef(QString::fromLatin1(name), 0, QString::fromLatin1(name),
                                           QStringLiteral(";DATABASE=") + folder.filePath(QStringLiteral("ander.mdb")));
            db->TableDefs().Append(link);
        }
        ws->Close();
    }

    void open()
    {
        ProgramGlobalsGuard::resetAll();
        modCommon::setLoginDialog([] { return CurrentUser.LogIn(QStringLiteral("kas"), QStringLiteral("geheim")) == 0 ? 0 : 1; });
        modCommon::OpenDatabases(m_path);
    }

    TestProgramFolder folder;
    EndProgramGuard end;
    ProgramGlobalsGuard globals;
    ScriptedDialogue boxes;
    QString m_path = folder.filePath(QStringLiteral("Oud.mdb"));
};

TEST_F(UpgradeTest, BareFileGainsEverythingOnceAndASecondOpenChangesNothing)
{
    open();
    const QStringList members = columnsOf(QStringLiteral("Members"));
    const QStringList added = {"BankBranchNo", "BankAccountNo", "BankAccountName", "BankAccountType", "Van",
                               "Voorletters", "Titel", "Noemnaam", "Straatadres", "Posadres", "LidmaatGUID",
                               "User1", "User2", "User3", "User4", "User5", "User6", "eMail", "Cell"};
    EXPECT_EQ(members, QStringList({"MemberNo", "Naam", "Wyk"}) + added);
    EXPECT_EQ(columnsOf(QStringLiteral("Accounts")),
              (QStringList{"AccNo", "AccName", "AssetGroup", "LiabilityGroup", "BankName", "BankBranchCode",
                           "BankAccNominated", "DepartmentID"}));
    EXPECT_EQ(columnsOf(QStringLiteral("Batches")),
              (QStringList{"BatchNo", "BatchName", "NominatedAccount", "ControlAccount"}));
    const QStringList briewe = columnsOf(QStringLiteral("Briewe"));
    ASSERT_EQ(briewe.size(), 42);
    EXPECT_EQ(briewe.first(), QStringLiteral("MemberNo"));
    EXPECT_EQ(briewe.mid(16, 4), (QStringList{"Totaal", "BTotaal", "Jan", "BJan"}));
    EXPECT_EQ(briewe.last(), QStringLiteral("BDEc"));
    EXPECT_EQ(rows(QStringLiteral("SELECT GemNaam, Kerkverband FROM Gemeente")), (QStringList{"Ongeregistreer|Unregistered"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT DepartmentID, Department FROM Departments ORDER BY DepartmentID")),
              (QStringList{"1|Geen", "2|Toets Departement"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT AccNo, AssetGroup, LiabilityGroup FROM Accounts ORDER BY AccNo")),
              (QStringList{"002.000|500|100", "002.001|520|100", "002.002|500|150"}));
    // The import's links never survive an open, whatever the case of their names.
    MainDatabase->TableDefs().Refresh();
    for (const char* gone : {"Lidmate", "BESOEK", "REGISTEREDUSER"})
        EXPECT_FALSE(modCommon::TableExists(MainDatabase->TableDefs(), QString::fromLatin1(gone))) << gone;
    EXPECT_TRUE(modCommon::TableExists(MainDatabase->TableDefs(), QStringLiteral("gemeente")));
    // The missing transaction series counts on from the highest number used.
    EXPECT_EQ(rows(QStringLiteral("SELECT SerialNo FROM SerialNumbers WHERE KeyName = 'TNO'")), (QStringList{"41"}));
    EXPECT_EQ(CongregationTitle, QStringLiteral("Unregistered Ongeregistreer"));
    EXPECT_EQ(AppLanguage.Language(), 0);
    EXPECT_TRUE(CurrentUser.Users()); // the only user

    MainDatabase->Execute(QStringLiteral("UPDATE Gemeente SET GemNaam = 'Moreleta', Kerkverband = 'NG Gemeente'"));
    MainDatabase->Execute(QStringLiteral("UPDATE Accounts SET AssetGroup = 0 WHERE AccNo = '002.001'"));
    MainDatabase->Execute(QStringLiteral("UPDATE SerialNumbers SET SerialNo = '50' WHERE KeyName = 'TNO'"));
    open();
    EXPECT_EQ(columnsOf(QStringLiteral("Members")), QStringList({"MemberNo", "Naam", "Wyk"}) + added);
    EXPECT_EQ(columnsOf(QStringLiteral("Briewe")).size(), 42);
    EXPECT_EQ(rows(QStringLiteral("SELECT DepartmentID, Department FROM Departments ORDER BY DepartmentID")),
              (QStringList{"1|Geen", "2|Toets Departement"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT GemNaam FROM Gemeente")), (QStringList{"Moreleta"}));
    EXPECT_EQ(CongregationTitle, QStringLiteral("NG Gemeente Moreleta"));
    EXPECT_EQ(rows(QStringLiteral("SELECT AssetGroup FROM Accounts WHERE AccNo = '002.001'")), (QStringList{"500"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT SerialNo FROM SerialNumbers WHERE KeyName = 'TNO'")), (QStringList{"50"}));
}

TEST_F(UpgradeTest, BrieweMissingColumnsStaysAsItIs)
{
    {
        auto ws = DBEngine::CreateWorkspace(QStringLiteral("x"), QStringLiteral("admin"), QString());
        ws->OpenDatabase(m_path)->Execute(QStringLiteral("CREATE TABLE Briewe (MemberNo TEXT(14), Lastname TEXT(100))"));
        ws->Close();
    }
    open();
    EXPECT_EQ(columnsOf(QStringLiteral("Briewe")), (QStringList{"MemberNo", "Lastname"}));
}

// A file whose waiting bank files were kept before a copy recorded its run's date, what its
// name held and where it was being written: the copy stays, and the table gains the columns.
TEST_F(UpgradeTest, WaitingBankFilesOfAnOlderVersionGainTheirColumnsAndStay)
{
    {
        auto ws = DBEngine::CreateWorkspace(QStringLiteral("x"), QStringLiteral("admin"), QString());
        auto db = ws->OpenDatabase(m_path);
        db->Execute(QStringLiteral("CREATE TABLE PendingBankFiles (ID AUTOINCREMENT CONSTRAINT PK_KEY PRIMARY KEY, "
                                   "FileName MEMO, Machine TEXT(255), Document LONGBINARY)"));
        db->Execute(QStringLiteral("INSERT INTO PendingBankFiles (FileName, Machine) VALUES ('/tmp/run.asc', 'here')"));
        ws->Close();
    }
    open();
    const QStringList columns = {"ID", "FileName", "Machine", "Document", "RunDate", "Replaced", "PlacedAs"};
    EXPECT_EQ(columnsOf(QStringLiteral("PendingBankFiles")), columns);
    EXPECT_EQ(rows(QStringLiteral("SELECT FileName & '|' & Machine & '|' & IsNull(Replaced) & '|' & IsNull(PlacedAs) "
                                  "FROM PendingBankFiles")),
              (QStringList{"/tmp/run.asc|here|-1|-1"}));
    open();
    EXPECT_EQ(columnsOf(QStringLiteral("PendingBankFiles")), columns);
}

TEST_F(UpgradeTest, AnErrorOfTheFirstStepEnds)
{
    {
        auto ws = DBEngine::CreateWorkspace(QStringLiteral("x"), QStringLiteral("admin"), QString());
        ws->OpenDatabase(m_path)->Execute(QStringLiteral("DROP TABLE Accounts"));
        ws->Close();
    }
    EXPECT_THROW(open(), ProgramEnded);
    EXPECT_TRUE(readLog(folder).contains(QStringLiteral(" in OPENDATABASES\r\n")));
}

// A root account made with balance-sheet headings the file does not hold (or none) would stay
// off the balance sheet, and its headings cannot be edited: the upgrade gives it the side's
// default heading. A root whose headings exist, and every other account, keep theirs.
TEST_F(UpgradeTest, ARootWithoutExistingHeadingsGetsTheDefaults)
{
    {
        auto ws = DBEngine::CreateWorkspace(QStringLiteral("x"), QStringLiteral("admin"), QString());
        auto db = ws->OpenDatabase(m_path);
        for (const char* statement :
             {"CREATE TABLE BalanceGroups (GroupNo LONG CONSTRAINT PK PRIMARY KEY, GroupName TEXT(50), [Position] LONG)",
              "INSERT INTO BalanceGroups VALUES (100, 'Laste|Liabilities', 1)",
              "INSERT INTO BalanceGroups VALUES (500, 'Bates|Assets', 1)",
              "INSERT INTO BalanceGroups VALUES (520, 'Bedryfsbates|Current assets', 2)",
              "INSERT INTO Accounts VALUES ('001.000', 'Grootboek', 1, Null)",
              "INSERT INTO Accounts VALUES ('002.003', 'Ou fonds', 1, 1)"})
            db->Execute(QString::fromLatin1(statement), dbFailOnError);
        ws->Close();
    }
    open();
    EXPECT_EQ(rows(QStringLiteral("SELECT AccNo, AssetGroup, LiabilityGroup FROM Accounts WHERE AccNo IN ('001.000', '002.003') "
                                  "ORDER BY AccNo")),
              (QStringList{"001.000|500|100", "002.003|1|1"}));
    MainDatabase->Execute(QStringLiteral("UPDATE Accounts SET AssetGroup = 520 WHERE AccNo = '001.000'"));
    open();
    EXPECT_EQ(rows(QStringLiteral("SELECT AssetGroup, LiabilityGroup FROM Accounts WHERE AccNo = '001.000'")),
              (QStringList{"520|100"}));
}

// Yes/No values are never Null: rows that an older version left Null, or that existed before
// a Yes/No column was added, read False after the upgrade.
TEST_F(UpgradeTest, NullYesNoValuesBecomeFalse)
{
    rawExec(m_path, "INSERT INTO Members (MemberNo, Naam) VALUES ('M1', 'Botha'); "
                    "ALTER TABLE Members ADD COLUMN Pick YESNO; "
                    "INSERT INTO SerialNumbers (KeyName, SerialNo) VALUES ('BTNO', '5'); "
                    "INSERT INTO Users (Fullname, Name) VALUES ('Leser', 'LEES');");
    open();
    EXPECT_EQ(rows(QStringLiteral("SELECT MemberNo FROM Members WHERE Pick = False")), (QStringList{"M1"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT KeyName FROM SerialNumbers WHERE Not AlphaNumeric ORDER BY KeyName")),
              (QStringList{"BTNO", "CHEQUE", "TNO"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Name FROM Users WHERE Users = False ORDER BY Name")),
              (QStringList{"KAS", "LEES"}));
}

// Tables made before a key refused Null took lines and pledges without one. The upgrade keeps
// those rows (their amounts still count) and makes the keys refuse Null from then on; a second
// open finds nothing more to do.
TEST_F(UpgradeTest, CompositeKeysOfAnOlderFileRefuseNullFromThenOn)
{
    rawExec(m_path, "CREATE TABLE TLines (\"TNo\" TEXT(20) COLLATE JETTEXT, \"TSeq\" SMALLINT, \"AccNo\" TEXT(7) COLLATE JETTEXT, "
                    "\"Amount\" CURRENCY, PRIMARY KEY (\"TNo\", \"TSeq\")); "
                    "CREATE TABLE Promises (\"MemberNo\" TEXT(14) COLLATE JETTEXT, \"Year\" SMALLINT, "
                    "\"AccNo\" TEXT(7) COLLATE JETTEXT, \"M1\" CURRENCY, PRIMARY KEY (\"MemberNo\", \"Year\", \"AccNo\")); "
                    "INSERT INTO TLines VALUES ('9', 0, '002.001', 12.5), ('9', NULL, '002.002', -12.5); "
                    "INSERT INTO Promises VALUES ('M1', NULL, '002.001', 10);");
    const auto refused = [](const char* sql) {
        try {
            MainDatabase->Execute(QString::fromLatin1(sql), dbFailOnError);
        } catch (const DaoError& e) {
            return e.number == 3058;
        }
        return false;
    };
    const char* const nullKeys[] = {"INSERT INTO TLines VALUES ('41', NULL, '002.001', 1)",
                                    "INSERT INTO TLines (TSeq, Amount) VALUES (3, 1)",
                                    "INSERT INTO Promises VALUES ('M1', 0, NULL, 5)",
                                    "UPDATE TLines SET TSeq = NULL WHERE TSeq = 0"};
    open();
    for (const char* sql : nullKeys)
        EXPECT_TRUE(refused(sql)) << sql;
    EXPECT_EQ(rows(QStringLiteral("SELECT TNo, TSeq, Amount FROM TLines ORDER BY Amount")), (QStringList{"9||-12.5", "9|0|12.5"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT MemberNo, M1 FROM Promises")), (QStringList{"M1|10"}));
    open();
    EXPECT_TRUE(refused(nullKeys[0]));
    EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM TLines")), (QStringList{"2"}));
}

// A ledger from before the reports read it through their own indexes, and before document
// numbers were looked up in theirs: the indexes take their new shape once, with every line and its figures as they were, and a later open writes nothing.
TEST_F(UpgradeTest, LedgerIndexesTakeTheReportsShapeOnce)
{
    {
        auto ws = DBEngine::CreateWorkspace(QStringLiteral("x"), QStringLiteral("admin"), QString());
        auto db = ws->OpenDatabase(m_path);
        const char* const statements[] = {
            "ALTER TABLE Transactions ADD COLUMN TDate DATETIME",
            "ALTER TABLE Transactions ADD COLUMN LidNr TEXT(14)",
            "ALTER TABLE Transactions ADD COLUMN TType TEXT(2)",
            "ALTER TABLE Transactions ADD COLUMN DocNo TEXT(20)",
            "CREATE INDEX idxTransactionsLidNr ON Transactions (LidNr)",
            "CREATE TABLE TLines (TNo TEXT(20), TSeq LONG, AccNo TEXT(7), Amount CURRENCY, "
            "CONSTRAINT PK_TLines PRIMARY KEY (TNo, TSeq))",
            "CREATE INDEX idxTransactionsTDate ON Transactions (TDate)",
            "CREATE INDEX idxTLinesAccNo ON TLines (AccNo)",
            "UPDATE Transactions SET TDate = #03/01/2024# WHERE TNo = '9'",
            "UPDATE Transactions SET TDate = #03/01/2024# WHERE TNo = '41'",
            "INSERT INTO TLines VALUES ('9', 0, '002.001', 10.25)",
            "INSERT INTO TLines VALUES ('9', 1, '002.002', -10.25)",
            "INSERT INTO TLines VALUES ('41', 0, '002.001', 0.1)",
            "INSERT INTO TLines VALUES ('41', 1, '002.002', -0.1)",
            "INSERT INTO TLines VALUES ('OLD77', 0, NULL, 5)",
        };
        for (const char* statement : statements)
            db->Execute(QString::fromLatin1(statement), dbFailOnError);
        ws->Close();
    }
    open();
    const auto shapes = [](const QString& table) {
        MainDatabase->TableDefs().Refresh();
        QStringList out;
        for (const TableDef::IndexInfo& index : MainDatabase->TableDefs().Item(table)->Indexes())
            if (index.name.startsWith(QStringLiteral("idx")))
                out << index.name + u'(' + index.fields.join(u',') + u')';
        out.sort();
        return out;
    };
    EXPECT_EQ(shapes(QStringLiteral("TLines")), (QStringList{"idxTLinesAccNo(AccNo,TNo,Amount)"}));
    EXPECT_EQ(shapes(QStringLiteral("Transactions")),
              (QStringList{"idxTransactionsDocNo(TType,DocNo)", "idxTransactionsLidNr(LidNr,TDate,TNo)",
                           "idxTransactionsTDate(TDate,TNo)", "idxTransactionsTNoDate(TNo,TDate)"}));
    const QString balances = QStringLiteral("SELECT TLines.AccNo, Sum(TLines.Amount) FROM Transactions INNER JOIN TLines "
                                            "ON Transactions.TNo = TLines.TNo WHERE Transactions.TDate <= #03/31/2024# "
                                            "GROUP BY TLines.AccNo ORDER BY TLines.AccNo");
    EXPECT_EQ(rows(balances), (QStringList{"002.001|10.35", "002.002|-10.35"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Count(*) FROM TLines")), (QStringList{"5"}));

    const QByteArray before = fileHash(m_path);
    open();
    EXPECT_EQ(fileHash(m_path), before);
    EXPECT_EQ(rows(balances), (QStringList{"002.001|10.35", "002.002|-10.35"}));
}

// Two programs open one older file at about the same time. The other program's upgrade holds
// the file while this one reads what the file lacks; it commits the steps this one found
// missing (the document numbers' index; a table made and a link dropped too) before this one's
// write transaction has the file. This one counts them done and opens, and the file has each once.
// The fields of each index the document numbers are sought in: one, once the file is upgraded.
QStringList docNoIndexes(Database& db)
{
    QStringList out;
    for (const TableDef::IndexInfo& index : db.TableDefs().Item(QStringLiteral("Transactions"))->Indexes())
        if (index.name.compare(QStringLiteral("idxTransactionsDocNo"), Qt::CaseInsensitive) == 0)
            out << index.fields.join(u',');
    return out;
}

struct OtherUpgrade
{
    const char* name;
    const char* older; // what makes the upgraded file older
    const char* other; // what the other program's upgrade commits
};

std::ostream& operator<<(std::ostream& os, const OtherUpgrade& c)
{
    return os << c.name;
}

class UpgradeBesideAnother : public ::testing::TestWithParam<OtherUpgrade>
{
protected:
    TestProgramFolder folder;
    EndProgramGuard end;
    ProgramGlobalsGuard globals;
    ScriptedDialogue boxes;
};

TEST_P(UpgradeBesideAnother, StepsAnotherProgramMadeMeanwhileCountAsDone)
{
    const QString path = TemplateDatabase::copyTemplate(folder.filePath(QStringLiteral("Oud.mdb")));
    TemplateDatabase::open(path, QDate(2024, 6, 15));
    MainWorkspace->Close();
    rawExec(path, GetParam().older);
    MainWorkspace = DBEngine::CreateWorkspace(QStringLiteral("Fin"), QStringLiteral("admin"), QString());
    MainDatabase = MainWorkspace->OpenDatabase(path);
    {
        const CommitsWhileWaited other(*MainDatabase, GetParam().other);
        EXPECT_NO_THROW(modCommon::UpgradeDatabase());
        EXPECT_TRUE(other.committed()) << "the upgrade did not wait for the other program";
    }
    EXPECT_EQ(MainWorkspace->TransactionLevel(), 0);
    MainDatabase->TableDefs().Refresh();
    EXPECT_TRUE(modCommon::TableExists(MainDatabase->TableDefs(), QStringLiteral("PendingReconReports")));
    EXPECT_FALSE(modCommon::TableExists(MainDatabase->TableDefs(), QStringLiteral("Lidmate")));
    EXPECT_EQ(docNoIndexes(*MainDatabase), QStringList{QStringLiteral("TType,DocNo")});
    EXPECT_TRUE(boxes.shown().empty());

    // It opens as the program opens it, with nothing more to write.
    const QByteArray before = fileHash(path);
    MainWorkspace->Close();
    TemplateDatabase::open(path, QDate(2024, 6, 15));
    EXPECT_EQ(fileHash(path), before);
}

const OtherUpgrade otherUpgrades[] = {
    {"TheIndex", "DROP INDEX idxTransactionsDocNo;", "CREATE INDEX idxTransactionsDocNo ON Transactions (TType, DocNo);"},
    {"SeveralSteps", "DROP INDEX idxTransactionsDocNo; DROP TABLE PendingReconReports; CREATE TABLE Lidmate (Lidmate_id LONG);",
     "CREATE TABLE PendingReconReports (ID INTEGER PRIMARY KEY AUTOINCREMENT, FileName TEXT(20), Document LONGBINARY); "
     "DROP TABLE Lidmate; CREATE INDEX idxTransactionsDocNo ON Transactions (TType, DocNo);"},
};

INSTANTIATE_TEST_SUITE_P(OlderFile, UpgradeBesideAnother, ::testing::ValuesIn(otherUpgrades), CaseName());

// The reading pass of the upgrade cannot write: a step that writes without asking first fails
// there with the engine's read-only error and leaves the file as it was, while the writing
// pass, inside the upgrade's transaction, stores the same write. Either way the connection
// writes again afterwards.
struct UnaskedWrite
{
    const char* name;
    const char* older;    // what makes the file older, so the writing pass runs
    bool readPassReachesIt; // no earlier step needs a write
};

std::ostream& operator<<(std::ostream& os, const UnaskedWrite& c)
{
    return os << c.name;
}

class UpgradeStepWritingUnasked : public ::testing::TestWithParam<UnaskedWrite>
{
protected:
    ~UpgradeStepWritingUnasked() override { modCommon::setLastUpgradeStep({}); }

    TestProgramFolder folder;
    EndProgramGuard end;
    ProgramGlobalsGuard globals;
    ScriptedDialogue boxes;
};

TEST_P(UpgradeStepWritingUnasked, OnlyTheWritingPassWrites)
{
    const UnaskedWrite& c = GetParam();
    const QString path = TemplateDatabase::copyTemplate(folder.filePath(QStringLiteral("Oud.mdb")));
    TemplateDatabase::open(path, QDate(2024, 6, 15));
    MainWorkspace->Close();
    if (*c.older)
        rawExec(path, c.older);
    const QByteArray before = fileHash(path);
    MainWorkspace = DBEngine::CreateWorkspace(QStringLiteral("Fin"), QStringLiteral("admin"), QString());
    MainDatabase = MainWorkspace->OpenDatabase(path);
    modCommon::setLastUpgradeStep(
        [] { MainDatabase->Execute(QStringLiteral("UPDATE Gemeente SET GemNaam = 'Written'"), dbFailOnError); });
    if (c.readPassReachesIt) {
        try {
            modCommon::UpgradeDatabase();
            ADD_FAILURE() << "the reading pass wrote";
        } catch (const DaoError& e) {
            EXPECT_EQ(e.number, 3027) << e.description.toStdString();
        }
        EXPECT_EQ(fileHash(path), before);
    } else {
        EXPECT_NO_THROW(modCommon::UpgradeDatabase());
        EXPECT_EQ(rows(QStringLiteral("SELECT GemNaam FROM Gemeente")), QStringList{QStringLiteral("Written")});
    }
    EXPECT_EQ(MainWorkspace->TransactionLevel(), 0);
    modCommon::setLastUpgradeStep({});
    MainDatabase->Execute(QStringLiteral("UPDATE Gemeente SET Kerkverband = 'After'"), dbFailOnError);
    EXPECT_EQ(rows(QStringLiteral("SELECT Kerkverband FROM Gemeente")), QStringList{QStringLiteral("After")});
    EXPECT_TRUE(boxes.shown().empty());
}

const UnaskedWrite unaskedWrites[] = {
    {"UpToDateFile", "", true},
    {"OlderFile", "DROP INDEX idxTransactionsDocNo;", false},
};

INSTANTIATE_TEST_SUITE_P(Upgrade, UpgradeStepWritingUnasked, ::testing::ValuesIn(unaskedWrites), CaseName());

// Several programs started at once on one older file (workstations started together after an
// update): making the index holds the file a while, so the others read the file before it is
// there and upgrade after. Each opens the file, and the file has the index once.
TEST(UpgradeBesideOthers, ProgramsOpeningOneOlderFileAtOnceAllOpenIt)
{
    TestProgramFolder folder;
    EndProgramGuard end;
    ProgramGlobalsGuard globals;
    const QString path = TemplateDatabase::copyTemplate(folder.filePath(QStringLiteral("Oud.mdb")));
    TemplateDatabase::open(path, QDate(2024, 6, 15));
    ProgramGlobalsGuard::resetAll();
    rawExec(path, "DROP INDEX idxTransactionsDocNo; "
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
                  "INSERT INTO Transactions (TNo, TType, DocNo) SELECT 'X' || i, 'R', i FROM n;");

    constexpr int Programs = 4;
    std::unique_ptr<ChildProcess::Talk> programs[Programs];
    for (auto& program : programs) {
        program = std::make_unique<ChildProcess::Talk>(QStringLiteral(VP_OPENING_CHILD), QStringList{path});
        ASSERT_EQ(program->line(), QByteArray("ready")) << program->errors().toStdString();
    }
    for (auto& program : programs)
        program->send("go");
    for (auto& program : programs) {
        EXPECT_EQ(program->line(std::chrono::seconds(60)), QByteArray("opened")) << program->errors().toStdString();
        EXPECT_EQ(program->finish(), 0) << program->errors().toStdString();
    }

    auto ws = DBEngine::CreateWorkspace(QStringLiteral("x"), QStringLiteral("admin"), QString());
    auto db = ws->OpenDatabase(path);
    EXPECT_EQ(docNoIndexes(*db), QStringList{QStringLiteral("TType,DocNo")});
    ws->Close();
}

// Only "already there" is passed over. A file whose free pages are damaged ends the program
// with the engine's error instead of a half-upgraded file; one that another program holds offers
// to try again, and Cancel ends it the same way, nothing upgraded.
struct UpgradeFailure
{
    const char* name;
    int error;
    const char* shown; // the start of the one message
};

std::ostream& operator<<(std::ostream& os, const UpgradeFailure& c)
{
    return os << c.name;
}

class UpgradeFailing : public UpgradeTest, public ::testing::WithParamInterface<UpgradeFailure>
{
protected:
    // Frees pages (a table filled and dropped) and overwrites the first free-list page, so the
    // first new table of the upgrade meets the damage.
    void damageFreePages()
    {
        rawExec(m_path, "CREATE TABLE Junk (x); "
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                        "INSERT INTO Junk SELECT randomblob(200) FROM n; DROP TABLE Junk;");
        QFile f(m_path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const QByteArray header = f.read(100);
        const quint32 pageSize = (quint8(header[16]) << 8) | quint8(header[17]);
        const quint32 trunk = (quint32(quint8(header[32])) << 24) | (quint32(quint8(header[33])) << 16)
                              | (quint32(quint8(header[34])) << 8) | quint32(quint8(header[35]));
        ASSERT_GT(trunk, 1u);
        ASSERT_TRUE(f.seek(qint64(trunk - 1) * pageSize));
        f.write(QByteArray(int(pageSize), '\xff'));
    }
};

TEST_P(UpgradeFailing, EndsThroughFatalErrorWithTheEnginesError)
{
    const UpgradeFailure& c = GetParam();
    std::optional<WriteLock> lock;
    if (c.error == 3260)
        lock.emplace(m_path);
    else
        damageFreePages();
    if (c.error == 3260)
        boxes.answerMsgBox(BoxCodes::Cancel);
    EXPECT_THROW(open(), ProgramEnded);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.shown()[0].prompt.startsWith(QString::fromUtf8(c.shown))) << boxes.shown()[0].prompt.toStdString();
    EXPECT_TRUE(readLog(folder).contains(QStringLiteral(" - Error %1 in OPENDATABASES\r\n").arg(c.error)));
    EXPECT_EQ(MainWorkspace->TransactionLevel(), 0);
}

const UpgradeFailure upgradeFailures[] = {
    {"FileHeldByAnotherProgram", 3260, "'n Ander program gebruik tans die databasis. Probeer weer?"},
    {"DamagedFreePage", 3343, "Error 3343 - "},
};

INSTANTIATE_TEST_SUITE_P(OldFile, UpgradeFailing, ::testing::ValuesIn(upgradeFailures),
                         CaseName());

} // namespace
