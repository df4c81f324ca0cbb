#pragma once

#include "foundation/printout/Printout.h"
#include "platform/format/Currency.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

class clsTransaction;

// The report of a batch run, laid out as the run goes: a landscape line table (one row per line
// of each posting, the transaction's fields on its first line), then the totals row and the
// summary per account in the order the accounts first came up. It keeps the totals and the
// summary itself; it reads nothing from the database and shows nothing.
class BatchRunReport
{
public:
    // Starts the document: landscape, with the run's title line under the page header.
    BatchRunReport(const QString& batchName, const QDate& runDate);

    // One line of a posting; firstLine carries the transaction's type, number, detail and ward.
    void AddLine(const clsTransaction& posting, bool firstLine, const QString& accNo, const QString& accName,
                 Currency amount);
    // The totals row, then the summary; both bold.
    void AddTotals();
    void AddSummary();
    // Ends the document and numbers its pages.
    PrintedReport Finish();

private:
    struct Entry
    {
        QString accNo;
        QString accName;
        Currency net;
    };

    VSPrinter& vp() { return m_out.vp(); }

    Printout m_out;
    QStringList m_header;
    Currency m_debits;
    Currency m_credits;
    std::vector<Entry> m_summary;
    QHash<QString, std::size_t> m_entryOf;
};
