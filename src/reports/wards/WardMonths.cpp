#include "reports/wards/WardMonths.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"

namespace WardMonths {

QString Headers()
{
    QString out;
    const int first = WorkCalendar.FirstMonthOfFinYear();
    for (int i = 0; i < 12; ++i)
        out += u'|' + WorkCalendar.MonthName(short((first - 1 + i) % 12 + 1), 0);
    return out;
}

int Position(const QString& monthField)
{
    return WorkCalendar.MonthOrdinal(monthField.right(2).toInt());
}

Row Read(Recordset& crossTab, int firstMonthField)
{
    Row row;
    for (int i = firstMonthField; i < crossTab.FieldCount(); ++i) {
        const int p = Position(crossTab.fieldName(i)) - 1;
        const Field value = crossTab.Fields(i);
        row.present[std::size_t(p)] = true;
        if (!value.isNull())
            row.amounts[std::size_t(p)] += value.asCurrency();
    }
    return row;
}

} // namespace WardMonths
