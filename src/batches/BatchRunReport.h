#pragma once

#include "platform/format/Currency.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class clsTransaction;
class frmReport;
class VSPrinter;

// The report of a batch run, drawn into one preview as the run goes: a landscape line table
// (one row per line of each posting, the transaction's fields on its first line), then the
// totals row and the summary per account in the order the accounts first came up. It keeps
// the totals and the summary itself; it reads nothing from the database.
class BatchRunReport
{
public:
    // Starts the document: landscape, with the run's title line under the page header.
    BatchRunReport(frmReport& preview, const QString& batchName, const QDate& runDate);

    // One line of a posting; firstLine carries the transaction's type, number, detail and ward.
    void AddLine(const clsTransaction& posting, bool firstLine, const QString& accNo, const QString& accName,
                 Currency amount);
    // The totals row, then the summary; both bold.
    void AddTotals();
    void AddSummary();
    // Ends the document; shown modally with page numbers, or left unshown.
    void Complete(bool show);

    // The debit and credit cells of one line: zero or more in the debit cell, a credit without
    // its sign.
    static QStringList LineAmounts(Currency amount);

private:
    struct Entry
    {
        QString accNo;
        QString accName;
        Currency net;
    };

    VSPrinter& vp();

    frmReport& m_preview;
    QStringList m_header;
    Currency m_debits;
    Currency m_credits;
    std::vector<Entry> m_summary;
    QHash<QString, std::size_t> m_entryOf;
};
