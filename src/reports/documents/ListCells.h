#pragma once

#include "platform/format/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>

// Cell texts the document lists share.
namespace ListCells {

// "0.00": two decimals, no thousands separator, a minus sign before a negative amount.
QString Amount(Currency amount);
// The system's short date form.
QString Date(const QDate& date);
// The column headers of the receipt and cheque tables, by language.
QStringList DocumentHeader();
// An allocation line under its document: the account and its negated amount in the fourth
// column.
QStringList AllocationRow(const QString& accNo, const QString& accName, Currency amount);
// A row of two empty cells, the translated label and the given cells after it.
QStringList LabelRow(const QString& label, const QStringList& rest);

} // namespace ListCells
