/*
 * Turns a cell value into the text the grid shows, checking in order for no value, a Yes/No value,
 * the column's format, Currency, a date, and finally the value's own text.
 */
#include "platform/widgets/grid/GridCellText.h"

#include "platform/format/Currency.h"
#include "platform/format/Format.h"
#include "platform/widgets/grid/GridColumn.h"

namespace GridCellText {

QString Of(const QVariant& value, const GridColumn& column)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (value.metaType() == QMetaType::fromType<bool>()) {
        const bool on = value.toBool();
        // Only a pair of texts is used; any other count, such as one or three, falls back to the
        // fixed True/False text.
        if (column.yesNoTexts.size() == 2)
            return column.yesNoTexts.at(on ? 0 : 1);
        return on ? QStringLiteral("True") : QStringLiteral("False");
    }
    if (!column.numberFormat.isEmpty()) {
        if (value.metaType() == QMetaType::fromType<Currency>())
            return vb::Format(value.value<Currency>(), column.numberFormat);
        return vb::Format(value, column.numberFormat);
    }
    if (value.metaType() == QMetaType::fromType<Currency>())
        return value.value<Currency>().toString();
    if (value.metaType() == QMetaType::fromType<QDateTime>()) {
        const QDateTime at = value.toDateTime();
        // A time of exactly 0:00 is taken as a bare date, while one second past midnight shows the
        // general form with its time.
        return vb::Format(at, at.time() == QTime(0, 0) ? QStringLiteral("Short Date") : QStringLiteral("General Date"));
    }
    return value.toString();
}

} // namespace GridCellText
