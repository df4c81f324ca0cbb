#pragma once

#include "foundation/printout/ReportResult.h"

#include <QString>

// The printout of one whole batch: its number and name, then every transaction, tagged or
// not, as a row with its type, document number, detail and note, each followed by its lines
// with the account and the amount under Debit or Credit. Its pages are numbered; it changes
// nothing in the database.
class BatchPrintout
{
public:
    // The batch's lines by detail, each transaction's lines together in their order.
    static QString Query();
    // The detail table's column headers in the current language.
    static QString ColumnHeader();
    // The printout, or the message to show when the batch has no transaction (or batchNo is
    // empty).
    static ReportResult Print(const QString& batchNo);
};
