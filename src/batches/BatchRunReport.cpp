#include "batches/BatchRunReport.h"

#include "foundation/Globals.h"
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

QString money(Currency amount)
{
    return vb::Format(amount.abs(), QStringLiteral("0.00"));
}

} // namespace

BatchRunReport::BatchRunReport(const QString& batchName, const QDate& runDate)
    : m_header(VSPrinter::splitCells(txt("Tipe|Dok nr|Detail|Rek nr|Rek Naam|Debiet|Krediet|Wyk",
                                           "Type|Doc no|Detail|Acc no|Acc Name|Debit|Credit|District")))
{
    vp().setOrientation(VSPrinter::orLandscape);
    vp().StartDoc();
    // The run date stands at the right of the run's title line.
    vp().AddHeaderLine({txt("Bondel lopie|Batch run") + QStringLiteral(" - ") + batchName,
                        QString(), vb::Format(runDate, QStringLiteral("dd/mm/yyyy"))});
}

void BatchRunReport::AddLine(const clsTransaction& posting, bool firstLine, const QString& accNo, const QString& accName,
                             Currency amount)
{
    QStringList cells;
    if (firstLine) {
        vp().setFontBold(false);
        vp().setTableBorder(FirstLineBorder);
        cells = QStringList{posting.TType(), posting.DocNo(), posting.TDetail(), accNo, accName}
                + Printout::DebitCredit(amount) + QStringList{posting.Wyk()};
    } else {
        vp().setTableBorder(LaterLineBorder);
        cells = QStringList{QString(), QString(), QString(), accNo, accName} + Printout::DebitCredit(amount);
    }
    m_out.Row(LineFormat, m_header, cells);

    const auto found = m_entryOf.constFind(accNo);
    if (found == m_entryOf.constEnd()) {
        m_entryOf.insert(accNo, m_summary.size());
        m_summary.push_back({accNo, accName, amount});
    } else {
        Entry& entry = m_summary[*found];
        entry.net += amount;
        entry.accName = accName;
    }
    if (amount < Currency())
        m_credits += amount;
    else
        m_debits += amount;
}

void BatchRunReport::AddTotals()
{
    vp().setTableBorder(FirstLineBorder);
    vp().setFontBold(true);
    vp().AddTableCells(LineFormat, {},
                       {QString(), QString(), QString(), QString(), txt("Totaal|Total"),
                        money(m_debits), money(m_credits)},
                       false);
}

void BatchRunReport::AddSummary()
{
    vp().setText(QStringLiteral("\r\n") + txt("Opsomming|Summary") + QStringLiteral("\r\n"));
    vp().setTableBorder(SummaryBorder);
    const QStringList header = VSPrinter::splitCells(txt("Rek nr|Rek Naam|Debiet|Krediet", "Acc no|Acc Name|Debit|Credit"));
    bool append = false;
    for (const Entry& e : m_summary) {
        // A net zero stands under Credit. The summary keeps its own append flag.
        vp().AddTableCells(SummaryFormat, header,
                           QStringList{e.accNo, e.accName}
                               + Printout::DebitCredit(e.net, QStringLiteral("0.00"), Printout::ZeroIn::Credit),
                           append);
        append = true;
    }
}

PrintedReport BatchRunReport::Finish()
{
    return m_out.Finish();
}
