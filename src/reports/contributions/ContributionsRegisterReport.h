#pragma once

#include <QString>

class frmReport;

// The contributions register: for every picked member (Members.Pick), by ward and name, one
// landscape page with the member's ward, name and street address over a blank grid of fifteen
// rows under the financial months, with a Total and an Initials row, for writing gifts by hand.
// The pages carry no numbers. Reads the database, writes nothing; picking is the caller's.
class ContributionsRegisterReport
{
public:
    static void Print(frmReport& preview);

    static QString MembersSql();
    // The account caption, then the financial months' three-letter names.
    static QStringList MonthHeader();
};
