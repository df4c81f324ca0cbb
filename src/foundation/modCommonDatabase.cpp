// modCommon: opening the database and bringing its schema up to date.
#include "foundation/Globals.h"
#include "foundation/modCommon.h"
#include "platform/core/ProgramServices.h"
#include "platform/core/SettingsStore.h"
#include "platform/db/Dao.h"
#include "platform/widgets/StdDialogs.h"

#include <stdexcept>

namespace {

modCommon::LoginDialog& loginDialog()
{
    static modCommon::LoginDialog dialog;
    return dialog;
}

// Runs a statement whose failure means only that the file has what it adds already.
void tryExecute(const QString& sql)
{
    try {
        MainDatabase->Execute(sql);
    } catch (const DaoError&) {
    }
}

bool tableExists(const QString& name)
{
    MainDatabase->TableDefs().Refresh();
    return modCommon::TableExists(MainDatabase->TableDefs(), name);
}

struct AddedColumn
{
    const char* table;
    const char* column;
    const char* type;
};

const AddedColumn addedColumns[] = {
    {"Members", "BankBranchNo", "TEXT(8)"},    {"Members", "BankAccountNo", "TEXT(20)"},
    {"Members", "BankAccountName", "TEXT(50)"}, {"Members", "BankAccountType", "TEXT(5)"},
    {"Accounts", "BankName", "TEXT(50)"},      {"Accounts", "BankBranchCode", "TEXT(8)"},
    {"Accounts", "BankAccNominated", "INT"},   {"Batches", "NominatedAccount", "TEXT(7)"},
    {"Batches", "ControlAccount", "TEXT(7)"},  {"Accounts", "DepartmentID", "LONG"},
    {"Members", "Van", "TEXT(50)"},            {"Members", "Voorletters", "TEXT(5)"},
    {"Members", "Titel", "TEXT(10)"},          {"Members", "Noemnaam", "TEXT(50)"},
    {"Members", "Straatadres", "TEXT(200)"},   {"Members", "Posadres", "TEXT(200)"},
    {"Members", "LidmaatGUID", "TEXT(32)"},    {"Members", "User1", "TEXT(50)"},
    {"Members", "User2", "TEXT(50)"},          {"Members", "User3", "TEXT(50)"},
    {"Members", "User4", "TEXT(50)"},          {"Members", "User5", "TEXT(50)"},
    {"Members", "User6", "TEXT(50)"},          {"Members", "eMail", "TEXT(100)"},
    {"Members", "Cell", "TEXT(50)"},
};

// The letters table is filled by position, so the order of its columns is fixed.
const char* const brieweColumns[] = {
    "Lastname TEXT(100)", "Initials TEXT(100)", "Name TEXT(100)",   "Title TEXT(100)",  "Postal TEXT(100)",
    "Street TEXT(100)",   "District TEXT(100)", "eMail TEXT(100)",  "Cell TEXT(50)",    "User1 TEXT(50)",
    "User2 TEXT(50)",     "User3 TEXT(50)",     "User4 TEXT(50)",   "User5 TEXT(50)",   "User6 TEXT(50)",
    "Totaal CURRENCY",    "BTotaal CURRENCY",   "Jan CURRENCY",     "BJan CURRENCY",    "Feb CURRENCY",
    "BFeb CURRENCY",      "Mar CURRENCY",       "BMar CURRENCY",    "Apr CURRENCY",     "BApr CURRENCY",
    "May CURRENCY",       "BMay CURRENCY",      "Jun CURRENCY",     "BJun CURRENCY",    "Jul CURRENCY",
    "BJul CURRENCY",      "Aug CURRENCY",       "BAug CURRENCY",    "Sep CURRENCY",     "BSep CURRENCY",
    "Oct CURRENCY",       "BOct CURRENCY",      "Nov CURRENCY",     "BNov CURRENCY",    "Dec CURRENCY",
    "BDEc CURRENCY",
};

// Without a "TNO" row every posting would get number 1 and every later one would fail on the
// duplicate key: make the row, counting on from the highest number already used.
void ensureTransactionSeries()
{
    try {
        auto rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT KeyName FROM SerialNumbers WHERE KeyName = 'TNO'"),
                                              dbOpenSnapshot);
        if (!rs->Eof())
            return;
        auto top = MainDatabase->OpenRecordset(QStringLiteral("SELECT Max(Val(TNo)) AS MaxTNo FROM Transactions"),
                                               dbOpenSnapshot);
        const qlonglong highest = top->Eof() ? 0 : qlonglong(top->Fields(QStringLiteral("MaxTNo")).asDouble());
        MainDatabase->Execute(
            QStringLiteral("INSERT INTO SerialNumbers (KeyName, SerialNo, AlphaNumeric) VALUES ('TNO', ?, False)"),
            {QString::number(highest)});
    } catch (const DaoError&) {
    }
}

int wholeNumber(const QVariant& value)
{
    bool ok = false;
    const double d = value.toString().trimmed().toDouble(&ok);
    if (value.isNull() || !ok)
        throw DaoError(13, QStringLiteral("Type mismatch"));
    return qRound(d);
}

} // namespace

namespace modCommon {

void setLoginDialog(LoginDialog dialog)
{
    loginDialog() = std::move(dialog);
}

int ColumnWidth(const QString& Table, const QString& Column)
{
    if (!MainDatabase)
        return 0;
    // Names come from the program, never from a user.
    try {
        auto rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT [%1] FROM [%2] WHERE False").arg(Column, Table),
                                              dbOpenSnapshot);
        const Field field = rs->Fields(0);
        const int width = field.Type() == dbText ? field.Size() : 0;
        rs->Close();
        return width;
    } catch (const DaoError&) {
        return 0; // no such table or column in this file
    }
}

bool TableExists(::TableDefs& defs, const QString& name)
{
    const QString wanted = name.toUpper();
    const int count = defs.Count();
    for (int i = 0; i < count; ++i)
        if (defs.Item(i)->Name().toUpper() == wanted)
            return true;
    return false;
}

void UpgradeDatabase()
{
    // Accounts without a balance-sheet heading get the defaults; an error here ends the program.
    MainDatabase->Execute(QStringLiteral("UPDATE Accounts set AssetGroup = 500 where assetgroup = 0 "));
    MainDatabase->Execute(QStringLiteral("UPDATE Accounts set LiabilityGroup = 100 where Liabilitygroup = 0"));

    // From here every failure only means the file has it already.
    for (const AddedColumn& c : addedColumns)
        tryExecute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                       .arg(QLatin1String(c.table), QLatin1String(c.column), QLatin1String(c.type)));

    if (!tableExists(QStringLiteral("Briewe"))) {
        tryExecute(QStringLiteral("Create Table Briewe(MemberNo TEXT(14) CONSTRAINT PK_KEY UNIQUE PRIMARY KEY)"));
        for (const char* column : brieweColumns)
            tryExecute(QStringLiteral("ALTER TABLE Briewe ADD COLUMN ") + QLatin1String(column));
    }

    // The links of the member import never survive an open.
    for (const char* link : {"Lidmate", "Besoek", "REGISTEREDUSER"})
        if (tableExists(QLatin1String(link)))
            tryExecute(QStringLiteral("drop table ") + QLatin1String(link));

    if (!tableExists(QStringLiteral("Gemeente")))
        tryExecute(QStringLiteral("CREATE TABLE Gemeente (GemNaam TEXT(50), Kerkverband TEXT(50))"));
    try {
        auto rs = MainDatabase->OpenRecordset(QStringLiteral("select GemNaam, Kerkverband from Gemeente"), dbOpenSnapshot);
        if (rs->Eof())
            tryExecute(QStringLiteral("INSERT INTO Gemeente VALUES ('Ongeregistreer', 'Unregistered')"));
    } catch (const DaoError&) {
    }

    ensureTransactionSeries();

    // Made once: on a file that has the table the CREATE fails and the rows are not added again,
    // so "Geen" is always number 1.
    try {
        MainDatabase->Execute(QStringLiteral("Create Table Departments  (DepartmentID  AUTOINCREMENT  CONSTRAINT PK_KEY UNIQUE "
                                             "PRIMARY KEY, Department TEXT(50))"));
        MainDatabase->Execute(QStringLiteral("INSERT INTO Departments (Department) VALUES ('Geen')"));
        MainDatabase->Execute(QStringLiteral("INSERT INTO Departments (Department) VALUES ('Toets Departement')"));
    } catch (const DaoError&) {
    }
}

void OpenDatabases(const QString& Path)
{
    int loginStatus = 1;
    try {
        MainWorkspace = DBEngine::CreateWorkspace(QStringLiteral("Fin"), QStringLiteral("admin"), QString());
        // The file carries no password of ours; a connect text can still come from the settings.
        const QString connect = SettingsStore::getSetting(QStringLiteral("VarnholPlus"), QStringLiteral("Settings"),
                                                          QLatin1String(ConnectSetting));
        MainDatabase = MainWorkspace->OpenDatabase(Path, false, false, connect);
        UpgradeDatabase();
        AppOptions.OptionsLoad();
        const int language = wholeNumber(AppOptions.Item(QStringLiteral("Language")).OptValue());
        AppLanguage.setLanguage(language);
        AppMessageBox.setLanguage(language);
        AppInputBox.setLanguage(language);
        loginStatus = loginDialog() ? loginDialog()() : 1;
    } catch (const DaoError& e) {
        FatalError(QStringLiteral("OpenDatabases"), e);
    } catch (const std::exception& e) {
        FatalError(QStringLiteral("OpenDatabases"), 5, QString::fromLocal8Bit(e.what()));
    }
    if (loginStatus != 0)
        ProgramServices::endProgram(0);

    auto rs = MainDatabase->OpenRecordset(QStringLiteral("select GemNaam, Kerkverband from Gemeente"), dbOpenSnapshot);
    CongregationTitle = rs->Fields(QStringLiteral("Kerkverband")).asString() + u' ' + rs->Fields(QStringLiteral("GemNaam")).asString();
    rs->Close();
}

} // namespace modCommon

namespace modCommon {

bool InOneTransaction(const std::function<void()>& work)
{
    MainWorkspace->BeginTrans();
    try {
        work();
        MainWorkspace->CommitTrans();
    } catch (const DaoError& e) {
        MainWorkspace->Rollback();
        AppMessageBox.Show(e.description, StdDialogs::Critical, ProgramTitle());
        return false;
    } catch (...) {
        // Nothing may stay behind, whatever stopped the work.
        MainWorkspace->Rollback();
        throw;
    }
    return true;
}

} // namespace modCommon
