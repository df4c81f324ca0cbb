/*
 * Copies members from the sibling database into Members through three linked tables. LinkTables
 * points the links at the path stored in the Ulmerth settings and rebuilds them when repointing
 * fails. FullSync and PartSync check the links or the registration first, then run every write
 * inside one TransactionScope and turn a DaoError into a Refused outcome. The customer word is a
 * process-wide static shared by every MemberImport instance. It decides which sibling column
 * becomes MemberNo and how the name is built.
 */
#include "foundation/EngineError.h"
#include "members/sync/MemberImport.h"

#include "foundation/Globals.h"
#include "foundation/modCommon.h"
#include "platform/core/BoxCodes.h"
#include "platform/core/SettingsStore.h"
#include "platform/db/Dao.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

QString& customerWordRef()
{
    // A function-local static: one value for the whole process, set by setCustomerWord and read by
    // every instance.
    static QString word;
    return word;
}

QString siblingPath()
{
    return SettingsStore::getSetting(QStringLiteral("Ulmerth"), QStringLiteral("Program Settings"),
                                     QStringLiteral("dbPath"), QString());
}

} // namespace

void MemberImport::setCustomerWord(const QString& word)
{
    customerWordRef() = word;
}

QString MemberImport::CustomerWord()
{
    return customerWordRef();
}

bool MemberImport::TableExists(::TableDefs& defs, const QString& name) const
{
    return modCommon::TableExists(defs, name);
}

bool MemberImport::customerTest(const QString& congregationName)
{
    const QString word = customerWordRef();
    // The match ignores case, so a word "abc" matches a congregation name containing "ABC".
    return !word.isEmpty() && congregationName.contains(word, Qt::CaseInsensitive);
}

bool MemberImport::registeredIsCustomer(bool noneIsError)
{
    auto registered = MainDatabase->OpenRecordset(QStringLiteral("select GemNaam from registereduser"), dbOpenSnapshot);
    // Only the partial sync passes true and throws 3021; the full sync treats an empty table as
    // "not a customer".
    if (registered->Eof() && noneIsError) {
        registered->Close();
        throw DaoError(3021, QStringLiteral("No current record."));
    }
    // Only the first registered row is tested; any further rows are ignored.
    const bool customer = !registered->Eof() && customerTest(registered->Fields(QStringLiteral("GemNaam")).asString());
    registered->Close();
    return customer;
}

QString MemberImport::insertStatement(bool customer)
{
    QString sql = QStringLiteral("INSERT INTO Members (MemberNo, Naam, Gebdat, Lidnr) ");
    // For a customer, MemberNo comes from User1 and the name is "Van, Voorletter". Otherwise
    // MemberNo is lidmate_id and Noem_naam is added in brackets. Either way only rows with pick =
    // true are copied, and Lidnr keeps lidmate_id, which the ward and bank updates join on.
    if (customer)
        sql += QStringLiteral("SELECT Lidmate.User1, [Van] & ', ' & [Voorletter] AS Naam, dat_gebore, lidmate_id "
                              "FROM Lidmate where pick = true");
    else
        sql += QStringLiteral("SELECT Lidmate.Lidmate_id, [Van] & ', ' & [Voorletter] & ' (' & [Noem_naam] & ')' AS Naam, "
                              "dat_gebore, lidmate_id FROM Lidmate where pick = true");
    return sql;
}

QString MemberImport::wardStatement()
{
    // "Sync" 0 takes the ward from the visiting point, anything else from the group.
    const QString text = SettingsStore::getSetting(QStringLiteral("VarnholPlus"), QStringLiteral("Settings"),
                                                   QStringLiteral("Sync"), QStringLiteral("0"));
    bool ok = false;
    // The setting is parsed as a number: "0" or "0.0" takes the ward from BESOEK, "2" takes
    // Groepindikator. Text that is not a number throws 13 before any statement runs.
    const double sync = text.trimmed().toDouble(&ok);
    if (!ok)
        throw DaoError(13, QStringLiteral("Type mismatch"));
    // Both joins are inner, so only members whose Lidmate row has a matching BESOEK line are
    // updated, even when the group column is used.
    return QStringLiteral("UPDATE (Lidmate INNER JOIN BESOEK ON Lidmate.Besoekpunt = BESOEK.LYN_1) INNER JOIN Members "
                          "ON Lidmate.Lidmate_id = Members.lidnr ")
           + (sync == 0 ? QStringLiteral("SET Members.Wyk = besoek.wyk") : QStringLiteral("SET Members.Wyk = Lidmate.Groepindikator"));
}

QString MemberImport::bankStatement()
{
    // Members with no Lidmate row on lidnr keep their bank fields unchanged.
    return QStringLiteral("UPDATE Members INNER JOIN Lidmate ON Members.lidnr = Lidmate.Lidmate_id "
                          "SET Members.BankBranchNo = Lidmate.BankTakkode, Members.BankAccountNo = Lidmate.BankRekNo, "
                          "Members.BankAccountName = Lidmate.BankRekNaam, Members.BankAccountType = Lidmate.BankRekTipe");
}

Outcome MemberImport::done()
{
    Outcome outcome;
    outcome.addMessage(txt("Sinkronisasie voltooi|Syncronisation done"), BoxCodes::Information);
    return outcome;
}

void MemberImport::LinkTables()
{
    QString path;
    try {
        // Both reading the setting and refreshing TableDefs are fatal on failure. The refresh lets
        // the lookups below see the current links.
        path = siblingPath();
        MainDatabase->TableDefs().Refresh();
    } catch (const DaoError& e) {
        modCommon::FatalError(QStringLiteral("LinkTables"), e);
    }
    // For a path "d.mdb" the connect string is ";DATABASE=d.mdb"; the same string serves both
    // repointing and rebuilding.
    const QString connect = QStringLiteral(";DATABASE=") + path;
    try {
        // Fast path: repoint the three existing links and return. Any DaoError, such as a missing
        // link, falls through to the full rebuild below.
        for (const char* name : {"Lidmate", "Besoek", "RegisteredUser"}) {
            std::shared_ptr<TableDef> link = MainDatabase->TableDefs().Item(QString::fromLatin1(name));
            link->setConnect(connect);
            link->RefreshLink();
        }
        MainDatabase->TableDefs().Refresh();
        return;
    } catch (const DaoError&) {
        // Links missing or broken: make them anew.
    }
    try {
        ::TableDefs& defs = MainDatabase->TableDefs();
        // Each link is dropped only if it exists, so a partial set is cleared before the three are
        // appended again.
        if (TableExists(defs, QStringLiteral("Lidmate")))
            MainDatabase->Execute(QStringLiteral("drop table Lidmate"));
        if (TableExists(defs, QStringLiteral("Besoek")))
            MainDatabase->Execute(QStringLiteral("drop table Besoek"));
        if (TableExists(defs, QStringLiteral("REGISTEREDUSER")))
            MainDatabase->Execute(QStringLiteral("drop table REGISTEREDUSER"));
        defs.Refresh();
        // Each pair is the local name and the source table: the registration link is
        // REGISTEREDUSER here but reads the sibling's USERS table.
        const char* links[][2] = {{"Lidmate", "Lidmate"}, {"BESOEK", "BESOEK"}, {"REGISTEREDUSER", "USERS"}};
        for (const auto& l : links)
            defs.Append(MainDatabase->CreateTableDef(QString::fromLatin1(l[0]), 0, QString::fromLatin1(l[1]), connect));
        try {
            // Deleting an absent relation throws; that case is expected and ignored, and the
            // relation is then created.
            MainDatabase->Relations().Delete(QStringLiteral("Besoekpunt"));
        } catch (const DaoError&) {
            // None there yet.
        }
        // dbRelationDontEnforce records the join from Lidmate.Besoekpunt to Besoek.Lyn_1 without
        // enforcing integrity across the linked tables.
        std::shared_ptr<Relation> relation = MainDatabase->CreateRelation(
            QStringLiteral("Besoekpunt"), QStringLiteral("Lidmate"), QStringLiteral("Besoek"), dbRelationDontEnforce);
        relation->AppendField(QStringLiteral("Besoekpunt"), QStringLiteral("Lyn_1"));
        MainDatabase->Relations().Append(relation);
    } catch (const DaoError& e) {
        modCommon::FatalError(QStringLiteral("LinkTables"), e);
    }
}

void MemberImport::checkLinks() const
{
    // Checks run in order before any write: the file exists, all three links exist, and each link
    // answers a count query. Any failure throws, and FullSync reports it as refused with the
    // members untouched.
    const QString path = siblingPath();
    if (path.isEmpty() || !QFileInfo::exists(path))
        throw DaoError(3024, QStringLiteral("Could not find file '%1'.").arg(path));
    ::TableDefs& defs = MainDatabase->TableDefs();
    defs.Refresh();
    for (const char* name : {"Lidmate", "BESOEK", "REGISTEREDUSER"}) {
        if (!TableExists(defs, QString::fromLatin1(name)))
            throw DaoError(3078, QStringLiteral("The Microsoft Jet database engine cannot find the input table or query "
                                                "'%1'.").arg(QString::fromLatin1(name)));
    }
    // Each link must answer before a member is touched.
    MainDatabase->OpenRecordset(QStringLiteral("SELECT Count(*) FROM Lidmate"), dbOpenSnapshot)->Close();
    MainDatabase->OpenRecordset(QStringLiteral("SELECT Count(*) FROM BESOEK"), dbOpenSnapshot)->Close();
    MainDatabase->OpenRecordset(QStringLiteral("SELECT Count(*) FROM REGISTEREDUSER"), dbOpenSnapshot)->Close();
}

QString MemberImport::FullSyncQuestion()
{
    return txt("'n Volledige sinkronisasie verwyder eers alle lidmate en "
                                 "lidmaatbeloftes uit die stelsel en dra dan alle gemerkte "
                                 "lidmate van die Adminstelsel af oor. "
                                 "Wil u nou 'n volledige sinkronisasie doen?",
                                 "A Full syncronisation will first delete all member and"
                                 " member promise information from the financial system before"
                                 " transferring all marked members from the admin system to the"
                                 " fin system. Do you want to do a full sincronisation now?");
}

Outcome MemberImport::FullSync()
{
    try {
        // The links, the Sync setting and the registration are all read before the transaction
        // starts, so a failure here changes nothing.
        checkLinks();
        const QString ward = wardStatement();
        // False: an empty registration table just means "not a customer" here.
        const bool customer = registeredIsCustomer(false);

        TransactionScope scope(MainWorkspace);
        // Members are emptied and refilled before orphaned pledges are deleted. Pledges of members
        // who return with the same number therefore survive, and the ward and bank updates then
        // fill the new rows.
        MainDatabase->Execute(QStringLiteral("Delete * from members"));
        MainDatabase->Execute(insertStatement(customer));
        MainDatabase->Execute(QStringLiteral("DELETE FROM Promises WHERE MemberNo NOT IN (SELECT MemberNo From Members)"));
        MainDatabase->Execute(ward);
        MainDatabase->Execute(bankStatement());
        scope.Commit();
    } catch (const DaoError& e) {
        // Another program holding the file, or a full disk, ends nothing: the window shows it.
        return EngineError::Refused(QStringLiteral("Full syncronization"), e);
    }
    return done();
}

QString MemberImport::PartSyncQuestion()
{
    return txt("'n Gedeeltelike sinkronisasie dateer slegs die lidmaat inligting op. "
                                 "Bestaande beloftes sal behou word. "
                                 "Wil u nou 'n gedeeltelike sinkronisasie doen?",
                                 "A partial syncronisation will only update member info. "
                                 "Existing promises will be retained. "
                                 "Do you want to do a partial syncronisation now?");
}

Outcome MemberImport::PartSync()
{
    try {
        // True: an empty registration table throws 3021 before the transaction starts, and that
        // error is reported through Refused.
        const bool customer = registeredIsCustomer(true);
        // All three or none, as the full sync: a failure half way leaves no member without
        // the ward and bank details of this import.
        TransactionScope scope(MainWorkspace);
        // Unlike FullSync, nothing is deleted first, so existing members and pledges stay, and
        // ward and bank details are refreshed for every linked member.
        MainDatabase->Execute(insertStatement(customer));
        MainDatabase->Execute(wardStatement());
        MainDatabase->Execute(bankStatement());
        scope.Commit();
    } catch (const DaoError& e) {
        // Another program holding the file, or a full disk, ends nothing: the window shows it.
        return EngineError::Refused(QStringLiteral("Partial syncronization"), e);
    }
    return done();
}
