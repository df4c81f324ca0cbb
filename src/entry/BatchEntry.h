#pragma once

#include "foundation/Outcome.h"

#include <QList>
#include <QString>
#include <QVariant>

class clsTransaction;

// What the batch entry reads and writes beyond the entry core: a member's pledges for one
// month of the current financial year, and a changed batch transaction stored in place of the
// old one, both or neither.
class BatchEntry
{
public:
    struct Pledge
    {
        QString accNo;
        QString accName; // empty when the account no longer exists
        QVariant amount; // the month's Currency; empty text when the month holds nothing
    };

    // The member's pledges of the current financial year (Year 0) in the order read, each with
    // its amount of the month at that position of the financial year (1 to 12).
    static QList<Pledge> Pledges(const QString& memberNo, int monthOrdinal);

    // Deletes the stored transaction and saves t as a new one in one database transaction.
    // Refused, with the message for the window to show, when the save or the engine refused:
    // the stored one is then as it was.
    static Outcome Replace(const QString& oldTNo, clsTransaction& t);
};
