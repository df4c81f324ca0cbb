/*
 * Builds a fresh ledger database for each test and installs it as the program's open database. The
 * constructor creates a workspace, creates the file in the temporary program folder and runs the
 * schema statements in order. It then publishes the workspace and database to the program globals
 * and sets the work date, user and language that record classes read. The destructor drops those
 * globals before closing the database and workspace. The helpers run SQL against the same
 * database, and serial reads one series through scalar.
 */
#include "LedgerFixture.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"

namespace {

// The statements run in array order, so every table exists before the two inserts seed the TNO
// series at 1233 and the BTNO series at 77, both numeric.
const char* const Schema[] = {
    "CREATE TABLE AccTypes (TypeNo LONG CONSTRAINT PK_KEY UNIQUE PRIMARY KEY, Description TEXT(50))",
    "CREATE TABLE Accounts (AccNo TEXT(7) CONSTRAINT PK_KEY UNIQUE PRIMARY KEY, AccType LONG, AccGroup YESNO, "
    "GroupNo INTEGER, MinorNo INTEGER, AccName TEXT(50), HeldAt TEXT(50), BankAccNo TEXT(20), DateCreated DATETIME, "
    "CreatedBy TEXT(20), AssetGroup LONG, LiabilityGroup LONG, LastStatementDate DATETIME, LastStatementNo TEXT(20), "
    "ClosingBalance CURRENCY, BankName TEXT(50), BankBranchCode TEXT(8), BankAccNominated INT, DepartmentID LONG)",
    "CREATE TABLE Transactions (TNo TEXT(20) CONSTRAINT PK_KEY UNIQUE PRIMARY KEY, TDate DATETIME, TType TEXT(1), "
    "DocNo TEXT(20), TDetail TEXT(100), Status TEXT(1), Notes TEXT(100), LidNr TEXT(14), Wyk TEXT(10), "
    "CreatedBy TEXT(20), CreatedOn DATETIME)",
    "CREATE TABLE TLines (TNo TEXT(20), TSeq LONG, AccNo TEXT(7), Amount CURRENCY, "
    "CONSTRAINT PK_TLines PRIMARY KEY (TNo, TSeq))",
    "CREATE TABLE BatchTransactions (Post YESNO, BatchNo TEXT(20), TNo TEXT(20) CONSTRAINT PK_KEY UNIQUE PRIMARY KEY, "
    "TType TEXT(1), DocNo TEXT(20), TDetail TEXT(100), Notes TEXT(100), LidNr TEXT(14), Wyk TEXT(10))",
    "CREATE TABLE BatchTLines (TNo TEXT(20), TSeq LONG, AccNo TEXT(7), Amount CURRENCY, "
    "CONSTRAINT PK_BatchTLines PRIMARY KEY (TNo, TSeq))",
    "CREATE TABLE SerialNumbers (KeyName TEXT(20) CONSTRAINT PK_KEY UNIQUE PRIMARY KEY, SerialNo TEXT(20), "
    "AlphaNumeric YESNO)",
    "CREATE TABLE Members (MemberNo TEXT(14) CONSTRAINT PK_KEY UNIQUE PRIMARY KEY, Naam TEXT(100), Wyk TEXT(10), "
    "Gebdat DATETIME, LidNr LONG, Promises YESNO, Pick YESNO, BankBranchNo TEXT(8), BankAccountNo TEXT(20), "
    "BankAccountName TEXT(50), BankAccountType TEXT(5))",
    "INSERT INTO SerialNumbers (KeyName, SerialNo, AlphaNumeric) VALUES ('TNO', '1233', False)",
    "INSERT INTO SerialNumbers (KeyName, SerialNo, AlphaNumeric) VALUES ('BTNO', '77', False)",
};

} // namespace

LedgerFixture::LedgerFixture()
{
    m_workspace = DBEngine::CreateWorkspace(QStringLiteral("Fin"), QStringLiteral("admin"), QString());
    // m_folder is declared before the constructor body runs, so its temporary folder already
    // exists when the file is created in it.
    m_db = m_workspace->CreateDatabase(m_folder.filePath(QStringLiteral("Dirazuz.mdb")));
    for (const char* sql : Schema)
        m_db->Execute(QString::fromUtf8(sql), dbFailOnError);
    // This is set only after the schema is in place, so no record class can reach a half-built
    // database through the globals.
    MainWorkspace = m_workspace;
    MainDatabase = m_db;
    // The work date (2006-03-15) differs from the fixed clock's today (2006-04-02), so a test can
    // tell which of the two a record used.
    WorkCalendar.setCurrentDate(workDate());
    CurrentUser.setUserName(QStringLiteral("ADMIN"));
    AppLanguage.setLanguage(1);
}

LedgerFixture::~LedgerFixture()
{
    // The globals hold their own references to the same objects, so they are released first and
    // the fixture's pointers are the last ones left when Close runs.
    MainDatabase.reset();
    MainWorkspace.reset();
    m_db->Close();
    m_workspace->Close();
}

void LedgerFixture::exec(const QString& sql) const
{
    m_db->Execute(sql, dbFailOnError);
}

QVariant LedgerFixture::scalar(const QString& sql) const
{
    auto rs = m_db->OpenRecordset(sql, dbOpenSnapshot);
    // An empty result gives a null QVariant rather than reading a field past the end.
    return rs->Eof() ? QVariant() : rs->Fields(0).Value();
}

long LedgerFixture::count(const QString& sql) const
{
    return m_db->OpenRecordset(sql, dbOpenSnapshot)->RecordCount();
}

QString LedgerFixture::serial(const QString& key) const
{
    // A key without a row yields a null QVariant, which toString turns into an empty string.
    return scalar(QStringLiteral("SELECT SerialNo FROM SerialNumbers WHERE KeyName = '%1'").arg(key)).toString();
}
