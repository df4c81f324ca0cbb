// modCommon: opening the database and bringing its schema up to date.
#include "foundation/EngineError.h"
#include "foundation/Globals.h"
#include "foundation/Dialogue.h"
#include "foundation/modCommon.h"
#include "platform/core/BoxCodes.h"
#include "platform/core/ProgramServices.h"
#include "platform/core/SettingsStore.h"
#include "platform/db/Connection.h"
#include "platform/db/Dao.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>

namespace {

modCommon::LoginDialog& loginDialog()
{
    static modCommon::LoginDialog dialog;
    return dialog;
}

// Errors that only mean the file has what a statement adds already: a table or a column
// that exists, a row that is there. Anything else (a damaged or locked file) is a real error.
bool alreadyThere(const DaoError& e)
{
    return e.number == 3010 || e.number == 3380 || e.number == 3022;
}

// The upgrade decides each step from what the file holds, in one list of steps run in two
// passes. The first only reads and stops at the first write a step needs, so an up-to-date
// file takes no write lock. The second runs inside the upgrade's one write transaction and
// decides again from what the file holds once it is ours: a step another program made since
// the first pass (two programs opening one older file at once) is found done, not made twice.
struct WorkNeeded
{
};

class UpgradePass
{
public:
    explicit UpgradePass(bool writes) : m_writes(writes) {}
    // Before each write of a step: the reading pass ends here.
    void beforeWrite() const
    {
        if (!m_writes)
            throw WorkNeeded{};
    }

private:
    bool m_writes;
};

// The reading pass runs on a connection that refuses every write (3027), so a step that writes
// without asking first (beforeWrite) fails there instead of writing outside the upgrade's
// transaction. Lifted again however the pass ends; the pragma touches no file, so lifting it
// does not fail short of the memory running out.
class ReadOnlyPass
{
public:
    ReadOnlyPass() { MainDatabase->connection().exec("PRAGMA query_only = 1"); }
    ~ReadOnlyPass()
    {
        try {
            MainDatabase->connection().exec("PRAGMA query_only = 0");
        } catch (const DaoError&) {
        }
    }
    ReadOnlyPass(const ReadOnlyPass&) = delete;
    ReadOnlyPass& operator=(const ReadOnlyPass&) = delete;
};

std::function<void()>& lastUpgradeStep()
{
    static std::function<void()> step;
    return step;
}

void write(const UpgradePass& pass, const QString& sql)
{
    pass.beforeWrite();
    MainDatabase->Execute(sql);
}

void writeUnlessThere(const UpgradePass& pass, const QString& sql)
{
    try {
        write(pass, sql);
    } catch (const DaoError& e) {
        if (!alreadyThere(e))
            throw;
    }
}

bool anyRow(const QString& sql)
{
    auto rs = MainDatabase->OpenRecordset(sql, dbOpenSnapshot);
    const bool found = !rs->Eof();
    rs->Close();
    return found;
}

bool tableExists(const QString& name)
{
    MainDatabase->TableDefs().Refresh();
    return modCommon::TableExists(MainDatabase->TableDefs(), name);
}

// The column names of a table of the file, in capitals (empty when there is no such table).
QSet<QString> columnsOf(const QString& table)
{
    QSet<QString> names;
    ::TableDefs& defs = MainDatabase->TableDefs();
    const int count = defs.Count();
    for (int i = 0; i < count; ++i) {
        const auto def = defs.Item(i);
        if (def->Name().compare(table, Qt::CaseInsensitive) != 0)
            continue;
        for (const TableDef::FieldInfo& f : def->Fields())
            names.insert(f.name.toUpper());
    }
    return names;
}

// A Yes/No value is never Null; rows written by older versions (or before a Yes/No column
// was added) may hold Null. Checked with one read per table, so a sound file is not written.
void clearNullYesNo(const UpgradePass& pass)
{
    ::TableDefs& defs = MainDatabase->TableDefs();
    defs.Refresh();
    QList<std::pair<QString, QStringList>> tables;
    const int count = defs.Count();
    for (int i = 0; i < count; ++i) {
        const auto def = defs.Item(i);
        if (!def->Connect().isEmpty() || def->Name().startsWith(QStringLiteral("MSys"), Qt::CaseInsensitive))
            continue;
        QStringList flags;
        for (const TableDef::FieldInfo& f : def->Fields())
            if (f.type == dbBoolean)
                flags.append(u'[' + f.name + u']');
        if (!flags.isEmpty())
            tables.append({u'[' + def->Name() + u']', flags});
    }
    for (const auto& [table, flags] : tables) {
        if (!anyRow(QStringLiteral("SELECT TOP 1 * FROM ") + table + QStringLiteral(" WHERE ")
                    + flags.join(QStringLiteral(" Is Null OR ")) + QStringLiteral(" Is Null")))
            continue;
        for (const QString& flag : flags)
            write(pass, QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + flag + QStringLiteral(" = False WHERE ")
                            + flag + QStringLiteral(" Is Null"));
    }
}

// Tables made by older versions took rows with a Null in a column of a composite primary key;
// from now on such a row is refused (3058). Rows already there are kept as they are: they may
// carry amounts that the books count, and nothing may vanish from a file because it was opened.
void requireKeyParts(const UpgradePass& pass)
{
    ::TableDefs& defs = MainDatabase->TableDefs();
    defs.Refresh();
    QList<std::shared_ptr<TableDef>> tables;
    const int count = defs.Count();
    for (int i = 0; i < count; ++i) {
        const auto def = defs.Item(i);
        if (!def->Connect().isEmpty() || def->Name().startsWith(QStringLiteral("MSys"), Qt::CaseInsensitive))
            continue;
        for (const TableDef::FieldInfo& f : def->Fields())
            if (f.keyPart && !f.required && !(f.attributes & dbAutoIncrField)) {
                tables.append(def);
                break;
            }
    }
    for (const auto& def : tables) {
        pass.beforeWrite();
        def->RequireKeyParts();
    }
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
void ensureTransactionSeries(const UpgradePass& pass)
{
    if (anyRow(QStringLiteral("SELECT KeyName FROM SerialNumbers WHERE KeyName = 'TNO'")))
        return;
    auto top = MainDatabase->OpenRecordset(QStringLiteral("SELECT Max(Val(TNo)) AS MaxTNo FROM Transactions"),
                                           dbOpenSnapshot);
    const qlonglong highest = top->Eof() ? 0 : qlonglong(top->Fields(QStringLiteral("MaxTNo")).asDouble());
    top->Close();
    pass.beforeWrite();
    try {
        MainDatabase->Execute(
            QStringLiteral("INSERT INTO SerialNumbers (KeyName, SerialNo, AlphaNumeric) VALUES ('TNO', ?, False)"),
            {QString::number(highest)});
    } catch (const DaoError& e) {
        if (!alreadyThere(e))
            throw;
    }
}

// The indexes the grouped reports read the ledger through, and the one document numbers are
// looked up in (see the template). A file made before them gets them here, once: on a large
// ledger that takes some seconds.
struct LedgerIndex
{
    const char* table;
    const char* name;
    QStringList fields;
};

const LedgerIndex ledgerIndexes[] = {
    {"TLines", "idxTLinesAccNo", {QStringLiteral("AccNo"), QStringLiteral("TNo"), QStringLiteral("Amount")}},
    {"Transactions", "idxTransactionsTDate", {QStringLiteral("TDate"), QStringLiteral("TNo")}},
    {"Transactions", "idxTransactionsTNoDate", {QStringLiteral("TNo"), QStringLiteral("TDate")}},
    {"Transactions", "idxTransactionsLidNr", {QStringLiteral("LidNr"), QStringLiteral("TDate"), QStringLiteral("TNo")}},
    {"Transactions", "idxTransactionsDocNo", {QStringLiteral("TType"), QStringLiteral("DocNo")}},
};

bool sameFields(const QStringList& a, const QStringList& b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].compare(b[i], Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

void ensureLedgerIndexes(const UpgradePass& pass)
{
    ::TableDefs& defs = MainDatabase->TableDefs();
    defs.Refresh();
    for (const LedgerIndex& wanted : ledgerIndexes) {
        const QString table = QLatin1String(wanted.table);
        const QString name = QLatin1String(wanted.name);
        // A file too old to have the table or its columns keeps reading without the index.
        const QSet<QString> columns = columnsOf(table);
        const bool hasFields = std::all_of(wanted.fields.begin(), wanted.fields.end(),
                                           [&columns](const QString& f) { return columns.contains(f.toUpper()); });
        if (!hasFields)
            continue;
        bool present = false;
        bool reshape = false;
        for (const TableDef::IndexInfo& index : defs.Item(table)->Indexes())
            if (index.name.compare(name, Qt::CaseInsensitive) == 0) {
                present = sameFields(index.fields, wanted.fields);
                reshape = !present;
            }
        if (present)
            continue;
        if (reshape)
            write(pass, QStringLiteral("DROP INDEX %1 ON %2").arg(name, table));
        write(pass, QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(name, table, wanted.fields.join(QStringLiteral(", "))));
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

long RootBalanceGroup(bool asset)
{
    const long standard = asset ? 500 : 100;
    const QString side = asset ? QStringLiteral("GroupNo > 499") : QStringLiteral("GroupNo BETWEEN 100 AND 499");
    auto rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT GroupNo FROM BalanceGroups WHERE ") + side
                                              + QStringLiteral(" ORDER BY IIf(GroupNo = ") + QString::number(standard)
                                              + QStringLiteral(", 0, 1), [Position], GroupNo"),
                                          dbOpenSnapshot);
    return rs->Eof() ? standard : long(rs->Fields(0).asLong());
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

namespace {

void upgradeSteps(const UpgradePass& pass)
{
    // Accounts without a balance-sheet heading get the defaults; an error here ends the program.
    if (anyRow(QStringLiteral("SELECT TOP 1 AccNo FROM Accounts WHERE AssetGroup = 0")))
        write(pass, QStringLiteral("UPDATE Accounts set AssetGroup = 500 where assetgroup = 0 "));
    if (anyRow(QStringLiteral("SELECT TOP 1 AccNo FROM Accounts WHERE LiabilityGroup = 0")))
        write(pass, QStringLiteral("UPDATE Accounts set LiabilityGroup = 100 where Liabilitygroup = 0"));
    // The root account's headings cannot be edited in the chart, so a root made with headings
    // the file does not hold would stay off the balance sheet, and with it the year's result.
    for (const bool asset : {true, false}) {
        if (!tableExists(QStringLiteral("BalanceGroups")))
            break;
        const QString column = asset ? QStringLiteral("AssetGroup") : QStringLiteral("LiabilityGroup");
        if (anyRow(QStringLiteral("SELECT AccNo FROM Accounts WHERE AccNo = '001.000' AND (%1 Is Null OR %1 NOT IN "
                                  "(SELECT GroupNo FROM BalanceGroups))")
                       .arg(column)))
            write(pass, QStringLiteral("UPDATE Accounts SET %1 = %2 WHERE AccNo = '001.000'")
                            .arg(column, QString::number(RootBalanceGroup(asset))));
    }

    // From here only what the file lacks is written; an error other than "already there"
    // means a damaged or locked file and ends the program.
    MainDatabase->TableDefs().Refresh();
    QHash<QString, QSet<QString>> columns;
    for (const AddedColumn& c : addedColumns) {
        const QString table = QLatin1String(c.table);
        if (!columns.contains(table))
            columns.insert(table, columnsOf(table));
        if (columns.value(table).contains(QString::fromLatin1(c.column).toUpper()))
            continue;
        writeUnlessThere(pass, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                                   .arg(table, QLatin1String(c.column), QLatin1String(c.type)));
    }

    if (!tableExists(QStringLiteral("Briewe"))) {
        writeUnlessThere(pass, QStringLiteral("Create Table Briewe(MemberNo TEXT(14) CONSTRAINT PK_KEY UNIQUE PRIMARY KEY)"));
        for (const char* column : brieweColumns)
            writeUnlessThere(pass, QStringLiteral("ALTER TABLE Briewe ADD COLUMN ") + QLatin1String(column));
    }

    // The links of the member import never survive an open.
    for (const char* link : {"Lidmate", "Besoek", "REGISTEREDUSER"})
        if (tableExists(QLatin1String(link)))
            write(pass, QStringLiteral("drop table ") + QLatin1String(link));

    if (!tableExists(QStringLiteral("Gemeente")))
        writeUnlessThere(pass, QStringLiteral("CREATE TABLE Gemeente (GemNaam TEXT(50), Kerkverband TEXT(50))"));
    if (!anyRow(QStringLiteral("select GemNaam, Kerkverband from Gemeente")))
        writeUnlessThere(pass, QStringLiteral("INSERT INTO Gemeente VALUES ('Ongeregistreer', 'Unregistered')"));

    ensureTransactionSeries(pass);

    // Made once, with its rows, so "Geen" is always number 1.
    if (!tableExists(QStringLiteral("Departments"))) {
        try {
            write(pass, QStringLiteral("Create Table Departments  (DepartmentID  AUTOINCREMENT  CONSTRAINT PK_KEY UNIQUE "
                                     "PRIMARY KEY, Department TEXT(50))"));
            write(pass, QStringLiteral("INSERT INTO Departments (Department) VALUES ('Geen')"));
            write(pass, QStringLiteral("INSERT INTO Departments (Department) VALUES ('Toets Departement')"));
        } catch (const DaoError& e) {
            if (!alreadyThere(e))
                throw;
        }
    }

    // The saved reports of completed reconciliations wait here until their files are in place.
    if (!tableExists(QStringLiteral("PendingReconReports")))
        writeUnlessThere(pass, QStringLiteral("CREATE TABLE PendingReconReports (ID AUTOINCREMENT CONSTRAINT PK_KEY "
                                            "PRIMARY KEY, FileName TEXT(20), Document LONGBINARY)"));
    // So do the bank files of committed debit-order runs, on the machine that ran them, with
    // the run's date, what stood under the file's name when the run chose it, and where the
    // file was being written once that began.
    if (!tableExists(QStringLiteral("PendingBankFiles"))) {
        writeUnlessThere(pass, QStringLiteral("CREATE TABLE PendingBankFiles (ID AUTOINCREMENT CONSTRAINT PK_KEY "
                                            "PRIMARY KEY, FileName MEMO, Machine TEXT(255), Document LONGBINARY, "
                                            "RunDate DATETIME, Replaced TEXT(80), PlacedAs MEMO)"));
    } else {
        const QSet<QString> pending = columnsOf(QStringLiteral("PendingBankFiles"));
        for (const char* column : {"RunDate DATETIME", "Replaced TEXT(80)", "PlacedAs MEMO"})
            if (!pending.contains(QString::fromLatin1(column).section(u' ', 0, 0).toUpper()))
                writeUnlessThere(pass, QStringLiteral("ALTER TABLE PendingBankFiles ADD COLUMN ") + QLatin1String(column));
    }

    clearNullYesNo(pass);
    requireKeyParts(pass);
    ensureLedgerIndexes(pass);
    if (lastUpgradeStep())
        lastUpgradeStep()();
}

} // namespace

void setLastUpgradeStep(std::function<void()> step)
{
    lastUpgradeStep() = std::move(step);
}

void UpgradeDatabase()
{
    try {
        const ReadOnlyPass readOnly;
        upgradeSteps(UpgradePass(false));
        return;
    } catch (const WorkNeeded&) {
    }
    // The transaction's begin reads the schema as the file holds it once it is ours.
    TransactionScope tx(MainWorkspace);
    upgradeSteps(UpgradePass(true));
    tx.Commit();
}

void OpenDatabases(const QString& Path)
{
    try {
        UntilNotLocked(
            QStringLiteral("OpenDatabases"),
            [&Path] {
                MainWorkspace = DBEngine::CreateWorkspace(QStringLiteral("Fin"), QStringLiteral("admin"), QString());
                // The file carries no password of ours; a connect text can still come from the settings.
                const QString connect = SettingsStore::getSetting(QStringLiteral("VarnholPlus"), QStringLiteral("Settings"),
                                                                  QLatin1String(ConnectSetting));
                MainDatabase = MainWorkspace->OpenDatabase(Path, false, false, connect);
                UpgradeDatabase();
                AppOptions.OptionsLoad();
            },
            [] {
                // The next try opens the file afresh.
                try {
                    if (MainDatabase)
                        MainDatabase->Close();
                } catch (const DaoError&) {
                }
                MainDatabase.reset();
            },
            // The language is one of the options this step loads.
            AskIn::BothLanguages);
    } catch (const std::exception& e) {
        FatalError(QStringLiteral("OpenDatabases"), 5, QString::fromLocal8Bit(e.what()));
    }
    int loginStatus = 1;
    try {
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

    // The upgrade made sure of the row; a file that still cannot give it is damaged, or held by
    // another program since the login.
    UntilNotLocked(QStringLiteral("OpenDatabases"), [] {
        auto rs = MainDatabase->OpenRecordset(QStringLiteral("select GemNaam, Kerkverband from Gemeente"), dbOpenSnapshot);
        CongregationTitle = rs->Fields(QStringLiteral("Kerkverband")).asString() + u' '
                            + rs->Fields(QStringLiteral("GemNaam")).asString();
        rs->Close();
    });
}

} // namespace modCommon

namespace modCommon {

void UntilNotLocked(const QString& ProcName, const std::function<void()>& step, const std::function<void()>& undo,
                    AskIn language)
{
    static constexpr const char* Question =
        "'n Ander program gebruik tans die databasis. Probeer weer?|Another program is using the database. Try again?";
    // A disk that refused is told by the engine's own text: no other program is to blame.
    static constexpr const char* TryAgain = "Probeer weer?|Try again?";
    for (;;) {
        try {
            step();
            return;
        } catch (const DaoError& e) {
            // Refused (held by another program, a disk that failed a read or had no room): the
            // file is sound and the step may succeed later. Anything else cannot be gone past.
            if (e.kind() != DaoError::Kind::Refusal)
                FatalError(ProcName, e);
            if (undo)
                undo();
            LogError(ProcName, e.number, e.description);
            // Asked in both languages, its buttons are the platform's: the program's own would be in
            // a language the books may not have.
            const char* asked = e.isLock() ? Question : TryAgain;
            QString text = language == AskIn::BothLanguages ? txtBothLanguages(asked) : txt(asked);
            if (!e.isLock())
                text = e.description + QStringLiteral("\r\n\r\n") + text;
            const Outcome::Note question = language == AskIn::BothLanguages
                ? Outcome::Note{text, BoxCodes::RetryCancel + BoxCodes::Exclamation, ProgramTitle(),
                                BoxCodes::Captions::Platform}
                : Outcome::Note{text, BoxCodes::RetryCancel + BoxCodes::Exclamation, ProgramTitle()};
            if (Dialogue::current().Show(question) != BoxCodes::Retry)
                ProgramServices::endProgram(0);
        }
    }
}

Outcome TransactionOutcome(const std::function<void()>& work)
{
    // The scope sits inside the try: a lock held past the wait at the begin is reported like
    // any other refusal. Any other exception rolls back on its way out.
    try {
        TransactionScope scope(MainWorkspace);
        work();
        scope.Commit();
    } catch (const DaoError& e) {
        // Rolled back by now: a damaged file ends the program with nothing of the work kept.
        return EngineError::Refused(QStringLiteral("TransactionOutcome"), e);
    }
    return {};
}

void UpdateRecord(const QString& sql, const QVariantList& parameters)
{
    MainDatabase->Execute(sql, parameters, dbFailOnError);
    if (MainDatabase->RecordsAffected() == 0)
        throw DaoError(RecordGone, txt("Die rekord bestaan nie meer nie; niks is gestoor nie|"
                                       "The record no longer exists; nothing was saved"));
}

} // namespace modCommon
