/*
 * Lays out the batch run's report in the preview's printer as postings arrive. The constructor
 * starts a landscape document with the run's title. AddLine adds table rows while it keeps a net
 * per account and the debit and credit totals. AddTotals and AddSummary then draw those sums, and
 * Complete ends the document. The calls must come in that order, because every row goes into the
 * one open document of the preview.
 */
#include "batches/BatchRunReport.h"

#include "foundation/Globals.h"
#include "foundation/preview/frmReport.h"
#include "ledger/clsTransaction.h"
#include "platform/format/Format.h"
#include "platform/report/VSPrinter.h"

namespace {

const QString LineFormat = QStringLiteral("^900|<1440|<2500|^1440|<3500|>1440|>1440|<1440");
const QString SummaryFormat = QStringLiteral("^1440|<3500|>1440|>1440");
// Border codes of the renderer: the first line of a posting, its later lines, the summary.
constexpr int FirstLineBorder = 2;
constexpr int LaterLineBorder = 0;
constexpr int SummaryBorder = 10;

// The sign is dropped because the column, not a minus, shows a credit: -150 prints as 150.00.
QString money(Currency amount)
{
    return vb::Format(amount.abs(), QStringLiteral("0.00"));
}

bool afrikaans()
{
    return AppLanguage.Language() == 0;
}

} // namespace

BatchRunReport::BatchRunReport(frmReport& preview, const QString& batchName, const QDate& runDate)
    : m_preview(preview),
      m_header(VSPrinter::splitCells(afrikaans() ? QStringLiteral("Tipe|Dok nr|Detail|Rek nr|Rek Naam|Debiet|Krediet|Wyk")
                                                 : QStringLiteral("Type|Doc no|Detail|Acc no|Acc Name|Debit|Credit|District")))
{
    vp().setOrientation(VSPrinter::orLandscape);
    vp().StartDoc();
    // The run date stands at the right of the run's title line.
    vp().AddHeaderLine({AppLanguage.GetString(QStringLiteral("Bondel lopie|Batch run")) + QStringLiteral(" - ") + batchName,
                        QString(), vb::Format(runDate, QStringLiteral("dd/mm/yyyy"))});
}

VSPrinter& BatchRunReport::vp()
{
    return m_preview.vp();
}

// A negative amount is a credit and anything else is a debit: -150.00 gives an empty debit cell
// and 150.00 as credit, while 0 gives 0.00 as debit.
QStringList BatchRunReport::LineAmounts(Currency amount)
{
    return amount < Currency() ? QStringList{QString(), money(amount)} : QStringList{money(amount), QString()};
}

void BatchRunReport::AddLine(const clsTransaction& posting, bool firstLine, const QString& accNo, const QString& accName,
                             Currency amount)
{
    QStringList cells;
    // Only a first line turns bold off and draws the border that sets a posting apart. Later lines
    // of the same posting leave the type, number, detail and ward cells blank.
    if (firstLine) {
        vp().setFontBold(false);
        vp().setTableBorder(FirstLineBorder);
        cells = QStringList{posting.TType(), posting.DocNo(), posting.TDetail(), accNo, accName} + LineAmounts(amount)
                + QStringList{posting.Wyk()};
    } else {
        vp().setTableBorder(LaterLineBorder);
        cells = QStringList{QString(), QString(), QString(), accNo, accName} + LineAmounts(amount);
    }
    vp().AddTableCells(LineFormat, m_header, cells, AppendToTable);
    // After the first row, every row appends to the same table under the one header.
    AppendToTable = true;

    // m_entryOf holds each account's index in m_summary, so the summary keeps the order in which
    // accounts first came up. A repeated account only adds to its net, and the name last given
    // wins.
    const auto found = m_entryOf.constFind(accNo);
    if (found == m_entryOf.constEnd()) {
        m_entryOf.insert(accNo, m_summary.size());
        m_summary.push_back({accNo, accName, amount});
    } else {
        Entry& entry = m_summary[*found];
        entry.net += amount;
        entry.accName = accName;
    }
    // Credits are summed as negatives and printed as their absolute value by money; a zero counts
    // toward the debits.
    if (amount < Currency())
        m_credits += amount;
    else
        m_debits += amount;
}

void BatchRunReport::AddTotals()
{
    vp().setTableBorder(FirstLineBorder);
    // AddSummary sets no font of its own, so the bold set here also carries into its table.
    vp().setFontBold(true);
    // No header and a new table; the seven cells leave the ward column empty.
    vp().AddTableCells(LineFormat, {},
                       {QString(), QString(), QString(), QString(), AppLanguage.GetString(QStringLiteral("Totaal|Total")),
                        money(m_debits), money(m_credits)},
                       false);
}

void BatchRunReport::AddSummary()
{
    vp().setText(QStringLiteral("\r\n") + AppLanguage.GetString(QStringLiteral("Opsomming|Summary")) + QStringLiteral("\r\n"));
    vp().setTableBorder(SummaryBorder);
    const QStringList header = VSPrinter::splitCells(afrikaans() ? QStringLiteral("Rek nr|Rek Naam|Debiet|Krediet")
                                                                 : QStringLiteral("Acc no|Acc Name|Debit|Credit"));
    bool append = false;
    // Rows follow m_summary, in the order the accounts first came up. The first row starts the
    // table with the header and the others append to it.
    for (const Entry& e : m_summary) {
        // A net zero stands under Credit.
        const QStringList amounts = e.net > Currency() ? QStringList{money(e.net), QString()} : QStringList{QString(), money(e.net)};
        vp().AddTableCells(SummaryFormat, header, QStringList{e.accNo, e.accName} + amounts, append);
        append = true;
    }
}

void BatchRunReport::Complete(bool show)
{
    // The document is ended whether or not it is shown; the pages are numbered only once it is
    // complete.
    vp().EndDoc();
    if (!show)
        return;
    m_preview.NumberPages();
    m_preview.ShowModal();
}
