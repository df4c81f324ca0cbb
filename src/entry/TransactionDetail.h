#pragma once

#include <QString>
#include <QVariantList>

class clsTransaction;

// One stored ledger transaction as the detail window shows it, and its write-back: a new
// transaction of the same type and date that reverses every line, its document number marked
// with "*" and the reason as its note.
namespace TransactionDetail {

// Every line of the transaction with the header's fields and the account's name (empty when
// the account no longer exists), in line order; the transaction number is its one "?" value.
QString Query();
QVariantList Parameters(qint32 tNo);

// The reversal's document number: the reversed one followed by "*". When that would not fit a
// column of width characters (0: no limit), the last characters of the number before its marks
// give way, so each reversal still ends in one "*" more than the document it reverses.
QString ReversalDocNo(const QString& docNo, int width);

// Fills reversal (cleared first) from the stored transaction; false when it has no lines.
// Engine errors go to the caller.
bool BuildReversal(qint32 tNo, const QString& reason, clsTransaction& reversal);

} // namespace TransactionDetail
