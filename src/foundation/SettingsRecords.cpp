/*
 * Reads the settings window's data from the main database and writes its document-number series
 * and headings back. Each reader walks a recordset to the end, collects the rows into a list and
 * closes it. The two writers run inside the caller's transaction and let engine errors through.
 * OpenHeadings hands the caller a recordset that stays open, and StoreHeadings later writes
 * through it.
 */
#include "foundation/SettingsRecords.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"

namespace SettingsRecords {

QList<Serial> Serials()
{
    QList<Serial> serials;
    // A snapshot is enough here because the rows are only read, and the recordset is closed as
    // soon as they are copied.
    std::shared_ptr<Recordset> rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT * FROM SerialNumbers"),
                                                                dbOpenSnapshot);
    while (!rs->Eof()) {
        serials.append({rs->Fields(QStringLiteral("KeyName")).asString(), rs->Fields(QStringLiteral("SerialNo")).asString(),
                        rs->Fields(QStringLiteral("AlphaNumeric")).asBool()});
        rs->MoveNext();
    }
    rs->Close();
    return serials;
}

void StoreSerial(const QString& key, const QString& serialNo, bool alphaNumeric)
{
    // Deleting first makes the insert a replacement: after a save each key has exactly one row,
    // even if the table held copies of it before.
    MainDatabase->Execute(QStringLiteral("DELETE From SerialNumbers WHERE KeyName = ?"), {key});
    // The typed number goes in as a bound value, whatever it holds.
    MainDatabase->Execute(QStringLiteral("INSERT INTO SerialNumbers (KeyName, SerialNo, [AlphaNumeric]) VALUES (?, ?, ?)"),
                          {key, serialNo, alphaNumeric}, dbFailOnError);
}

std::shared_ptr<Recordset> OpenHeadings(bool liabilities)
{
    // Liabilities take group numbers 100 to 499 and assets 500 and up. Group numbers below 100
    // fall on neither side.
    const QString sql = liabilities ? QStringLiteral("SELECT * FROM BALANCEGROUPS WHERE GROUPNO BETWEEN 100 and 499")
                                    : QStringLiteral("SELECT * FROM BALANCEGROUPS WHERE GROUPNO > 499");
    // A dynaset is opened because StoreHeadings later searches, adds and edits rows through this
    // same recordset.
    return MainDatabase->OpenRecordset(sql + QStringLiteral(" ORDER BY POSITION"), dbOpenDynaset);
}

void StoreHeadings(Recordset& headings, const QList<HeadingPlace>& places)
{
    try {
        for (qsizetype i = 0; i < places.size(); ++i) {
            const HeadingPlace& place = places[i];
            // Each heading is found by its number wherever the cursor stands, so the recordset can
            // be at its end after a read.
            headings.FindFirst(QStringLiteral("Groupno = %1").arg(place.number));
            if (headings.NoMatch()) {
                headings.AddNew();
                headings.Fields(QStringLiteral("GroupNo")) = place.number;
                // A new row stores the same text in both halves, for example "Cash" becomes
                // "Cash|Cash".
                headings.Fields(QStringLiteral("GroupName")) = place.heading + u'|' + place.heading;
            } else {
                headings.Edit();
                // Headings typed here serve both languages; the others keep both halves.
                if (place.typed)
                    headings.Fields(QStringLiteral("GroupName")) = place.heading + u'|' + place.heading;
            }
            // Position comes from the list order, counting from 1: the third heading in the list
            // is stored with Position 3, whether or not its text changed.
            headings.Fields(QStringLiteral("Position")) = int(i + 1);
            headings.Update();
        }
    } catch (const DaoError&) {
        // A pending AddNew or Edit is cancelled before the error goes on, so the recordset is left
        // with no edit half done.
        if (headings.EditMode() != dbEditNone)
            headings.CancelUpdate();
        throw;
    }
}

QList<Department> Departments()
{
    QList<Department> departments;
    std::shared_ptr<Recordset> rs = MainDatabase->OpenRecordset(
        QStringLiteral("SELECT * FROM Departments  WHERE DepartmentID > 1 order by DepartmentID"), dbOpenSnapshot);
    while (!rs->Eof()) {
        departments.append({rs->Fields(QStringLiteral("DepartmentID")).asInt(), rs->Fields(QStringLiteral("Department")).asString()});
        rs->MoveNext();
    }
    rs->Close();
    return departments;
}

} // namespace SettingsRecords
