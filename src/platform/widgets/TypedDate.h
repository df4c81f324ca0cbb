#pragma once

#include <QDate>
#include <QString>

// Reads a date as a clerk types it into a date field, in the order of the regional short date
// format: a whole date with separators ("1/12/2026", "01-12-26"), day and month alone (the
// year is today's), digits without separators (4, 6 or 8 of them: "0112", "011226",
// "01122026"), one or two digits for a day of today's month, or a beginning of "today" or
// "vandag". A two-digit year falls in the hundred years that end twenty years after today.
// A day or month that does not exist (29/02/2023, 31/04/2024, 15/13/2024) gives no date:
// nothing is ever moved to a neighbouring date. It knows nothing of a field's lowest date.
class TypedDate
{
public:
    // An invalid date when the text is not a date.
    static QDate Read(const QString& typed, const QString& shortDateFormat, const QDate& today);
};
