#include "reports/documents/ListCells.h"

#include "foundation/Globals.h"
#include "platform/format/Format.h"

namespace ListCells {

QString Amount(Currency amount)
{
    return vb::Format(amount, QStringLiteral("0.00"));
}

QString Date(const QDate& date)
{
    return vb::Format(date, QStringLiteral("Short Date"));
}

QString DocumentHeader()
{
    return AppLanguage.Language() == 0 ? QStringLiteral("Doknr|Datum|Detail||Bedrag")
                                       : QStringLiteral("Doc no|Date|Detail||Amount");
}

QString AllocationRow(const QString& accNo, const QString& accName, Currency amount)
{
    return QStringLiteral("||") + accNo + QStringLiteral(" - ") + accName + u'|' + Amount(-amount);
}

QString LabelRow(const QString& label, const QString& rest)
{
    return QStringLiteral("||") + AppLanguage.GetString(label) + rest;
}

} // namespace ListCells
