/*
 * Formats the cells that the document lists share: fixed two-decimal amounts, short dates, the
 * document header, allocation rows and labelled total rows.
 */
#include "reports/documents/ListCells.h"

#include "foundation/Globals.h"
#include "foundation/printout/Printout.h"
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

QStringList DocumentHeader()
{
    // The fourth caption is empty; the amounts of AllocationRow fall under it, apart from the
    // document's own Amount column.
    return Printout::Captions(txt("Doknr|Datum|Detail||Bedrag", "Doc no|Date|Detail||Amount"));
}

QStringList AllocationRow(const QString& accNo, const QString& accName, Currency amount)
{
    // The amount is negated, so an allocation line of -150 shows as 150.00.
    return {QString(), QString(), accNo + QStringLiteral(" - ") + accName, Amount(-amount)};
}

QStringList LabelRow(const QString& label, const QStringList& rest)
{
    return QStringList{QString(), QString(), txt(label)} + rest;
}

} // namespace ListCells
