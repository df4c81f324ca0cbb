/*
 * Maps month columns and calendar months to financial-year positions through the work calendar,
 * and gathers the month fields of a cross-tab row into twelve slots by those positions.
 */
#include "reports/wards/WardMonths.h"

#include "foundation/Globals.h"
#include "foundation/printout/Printout.h"
#include "platform/db/Dao.h"

namespace WardMonths {

QStringList Headers()
{
    return Printout::FinancialMonthColumns();
}

int Position(const QString& monthField)
{
    return PositionOfMonth(monthField.right(2).toInt());
}

int PositionOfMonth(int month)
{
    return WorkCalendar.MonthOrdinal(month);
}

Row Read(Recordset& crossTab, int firstMonthField)
{
    Row row;
    for (int i = firstMonthField; i < crossTab.FieldCount(); ++i) {
        // Position gives 1 to 12, so p indexes 0 to 11. Two fields that land on the same month add
        // into one slot, and both mark it present.
        const int p = Position(crossTab.fieldName(i)) - 1;
        const Field value = crossTab.Fields(i);
        row.present[std::size_t(p)] = true;
        if (!value.isNull())
            row.amounts[std::size_t(p)] += value.asCurrency();
    }
    return row;
}

} // namespace WardMonths
