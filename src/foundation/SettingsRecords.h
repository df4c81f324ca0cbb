#pragma once

#include <QList>
#include <QString>
#include <memory>

class Recordset;

// What the settings window reads from the file and the series it stores: the document-number
// series, the balance-sheet headings and the departments it edits.
namespace SettingsRecords {

struct Serial
{
    QString key; // as stored, capitals included
    QString serialNo;
    bool alphaNumeric = false;
};
// Every row of SerialNumbers, in the order the file gives them.
QList<Serial> Serials();
// Replaces the series' row by one holding the number as typed; run inside the caller's
// transaction. A refused insert goes to the caller as the engine's error.
void StoreSerial(const QString& key, const QString& serialNo, bool alphaNumeric);

// The headings of liabilities (numbers 100 to 499) or of assets (500 up) in their order on the
// balance sheet, open for editing: the window stores its changes through it.
std::shared_ptr<Recordset> OpenHeadings(bool liabilities);

struct HeadingPlace
{
    int number = 0;
    QString heading; // as typed, for both languages
    bool typed = false; // new or edited: its text is written, else the stored halves stay
};
// Writes the headings' order (their places in the list, from 1) through headings, adding those
// it lacks; run inside the caller's transaction. An engine error leaves no edit pending and
// goes to the caller.
void StoreHeadings(Recordset& headings, const QList<HeadingPlace>& places);

struct Department
{
    int id = 0;
    QString name; // as stored (bilingual)
};
// The departments the user may edit (all but the first), by number.
QList<Department> Departments();

} // namespace SettingsRecords
