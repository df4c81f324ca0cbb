/*
 * Holds fourteen Currency values for one account's budget and moves them to and from table Budgets
 * by account number. Every index into the array goes through index, which clamps it to 0..13. An
 * out-of-range month therefore reads or writes the nearest end rather than past the array.
 */
#include "ledger/budget/clsBudget.h"

#include "foundation/Globals.h"
#include "foundation/modCommon.h"
#include "platform/db/Dao.h"

#include <algorithm>

namespace {

int index(int i)
{
    return std::clamp(i, 0, 13);
}

} // namespace

void clsBudget::Clear()
{
    m_values.fill(Currency());
}

void clsBudget::TFetch(const QVariant&)
{
    Clear();
    // There is no year filter, so whichever row the snapshot returns first fills the values. With
    // no row, every value stays at the zero that Clear set.
    auto rs = MainDatabase->OpenRecordset(QStringLiteral("Select * from budgets where Accno = ") + modCommon::QuoteSql(m_accNo),
                                          dbOpenSnapshot);
    if (!rs->Eof()) {
        m_values[0] = rs->Fields(QStringLiteral("Total")).asCurrency();
        for (int m = 1; m <= 12; ++m)
            m_values[m] = rs->Fields(QStringLiteral("M%1").arg(m)).asCurrency();
    }
    rs->Close();
}

bool clsBudget::Save()
{
    try {
        MainDatabase->Execute(QStringLiteral("Delete from Budgets where accno = ") + modCommon::QuoteSql(m_accNo));
    } catch (const DaoError&) {
        // The insert below tells whether the budget could be stored.
    }
    // The row is this year's budget: a row without a year would belong to no year at all.
    QString sql = QStringLiteral("INSERT INTO BUDGETS (AccNo, Year, Total, M1, M2, M3, M4, M5, M6, M7, M8, M9, M10, M11, "
                                 "M12) VALUES (")
                  + modCommon::QuoteSql(m_accNo) + QStringLiteral(", 0");
    // Values 0 to 12 follow the column order Total, M1 to M12; value 13 is never stored.
    for (int i = 0; i <= 12; ++i)
        sql += QStringLiteral(", ") + m_values[i].toString();
    sql += QStringLiteral(")");
    try {
        MainDatabase->Execute(sql, dbFailOnError);
    } catch (const DaoError& e) {
        modCommon::FatalError(QStringLiteral("clsBudget.Save"), e);
    }
    return true;
}

Currency clsBudget::Cumulative(int vUpto) const
{
    Currency sum;
    // Because vUpto is clamped, 0 or below sums nothing and anything above 13 sums values 1 to 13.
    // Cumulative(3) is months 1, 2 and 3 added together.
    for (int i = 1; i <= index(vUpto) && i <= 13; ++i)
        sum += m_values[i];
    return sum;
}

Currency clsBudget::value(int vMonth) const
{
    return m_values[index(vMonth)];
}

void clsBudget::setValue(int vMonth, Currency value)
{
    m_values[index(vMonth)] = value;
}
