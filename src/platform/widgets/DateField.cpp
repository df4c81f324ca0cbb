#include "platform/widgets/DateField.h"

#include "platform/format/Format.h"

DateField::DateField(QWidget* parent)
    : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(RegionalSettings::instance().shortDateFormat);
}

void DateField::setLowestDate(const QDate& lowest)
{
    // The highest date stays where it was; only the lower bound moves.
    setMinimumDate(lowest);
}

void DateField::setValue(const QDate& value)
{
    setDate(value < minimumDate() ? minimumDate() : value);
}
