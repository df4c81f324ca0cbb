#pragma once

#include "foundation/Outcome.h"

#include <QString>

class TableDefs;

// The member import from the sibling administration product's database: its members flagged
// for transfer become members here, with ward and bank details. The sibling database is reached
// through three linked tables (Lidmate, BESOEK, REGISTEREDUSER) that LinkTables attaches.
class MemberImport
{
public:
    // Attaches the sibling database named by the settings value "dbPath" of "Ulmerth" /
    // "Program Settings". Any failure is fatal.
    void LinkTables();
    // Replaces every member by the flagged members of the sibling database and drops pledges of
    // members that are gone. The links are checked before anything changes and the steps run
    // in one transaction, so a failure leaves members and pledges as they were. Done, with its
    // message; a database error is Refused with the engine's message (one that is no refusal of
    // the file also logged), a damaged file ends the program. The window asks FullSyncQuestion
    // first (MemberSync).
    Outcome FullSync();
    static QString FullSyncQuestion();
    // Adds the flagged members not yet present and refreshes ward and bank details; keeps every
    // member and pledge, all in one transaction. Told as FullSync; the window asks
    // PartSyncQuestion first.
    Outcome PartSync();
    static QString PartSyncQuestion();

    // The word in the sibling product's registered congregation name that makes its User1
    // column the member number (compared without regard to case). Empty: the test never holds.
    static void setCustomerWord(const QString& word);
    static QString CustomerWord();

private:
    bool TableExists(::TableDefs& defs, const QString& name) const;
    // The registered congregation name passes the customer test.
    static bool customerTest(const QString& congregationName);
    // The sibling database's registered congregation passes the customer test (none registered: no).
    // noneIsError: an empty registration table is an error (3021), as the partial sync reads
    // its first row unconditionally; otherwise it simply fails the customer test.
    static bool registeredIsCustomer(bool noneIsError);
    static QString insertStatement(bool customer);
    static QString wardStatement();
    // Copies the bank details of every linked member from the sibling database.
    static QString bankStatement();
    void checkLinks() const;
    static Outcome done();
};
