#pragma once

#include "platform/format/Currency.h"

#include <QString>
#include <QStringList>
#include <array>

class Recordset;

// The twelve month columns of the ward statements, in financial-year order, and where a
// cross-tab's month column ("YYYY/MM" or "YYYYMM") lands among them.
namespace WardMonths {

// The full month names of the twelve months from the first month of the financial year.
QStringList Headers();
// The financial month 1 to 12 of a month column, by the month number in its last two characters.
int Position(const QString& monthField);
// The financial month 1 to 12 of a calendar month 1 to 12.
int PositionOfMonth(int month);

// The month fields of a cross-tab row: the fields from firstMonthField on, each read as an
// amount (0 when it holds none) at its financial month; present marks the months that have a
// field.
struct Row
{
    std::array<Currency, 12> amounts{};
    std::array<bool, 12> present{};
};
Row Read(Recordset& crossTab, int firstMonthField);

} // namespace WardMonths
