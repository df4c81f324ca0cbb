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
      m_header(afrikaans() ? QStringLiteral("Tipe|Dok nr|Detail|Rek nr|Rek Naam|Debiet|Krediet|Wyk")
                           : QStringLiteral("Type|Doc no|Detail|Acc no|Acc Name|Debit|Credit|District"))
{
    vp().setOrientation(VSPrinter::orLandscape);
    vp().StartDoc();
    // The run date stands at the right of the run's title line.
    vp().setHeader(vp().Header() + QStringLiteral("\r\n") + AppLanguage.GetString(QStringLiteral("Bondel lopie|Batch run"))
                   + QStringLiteral(" - ") + batchName + QStringLiteral("||")
                   + vb::Format(runDate, QStringLiteral("dd/mm/yyyy")));
}

VSPrinter& BatchRunReport::vp()
{
    return m_preview.vp();
}

QString BatchRunReport::LineAmounts(Currency amount)
{
    return amount < Currency() ? QStringLiteral("|") + money(amount) : money(amount) + QStringLiteral("|");
}

void BatchRunReport::AddLine(const clsTransaction& posting, bool firstLine, const QString& accNo, const QString& accName,
                             Currency amount)
{
    QString body;
    if (firstLine) {
        vp().setFontBold(false);
        vp().setTableBorder(FirstLineBorder);
        body = posting.TType() + u'|' + posting.DocNo() + u'|' + posting.TDetail() + u'|' + accNo + u'|' + accName + u'|'
               + LineAmounts(amount) + u'|' + posting.Wyk();
    } else {
        vp().setTableBorder(LaterLineBorder);
        body = QStringLiteral("|||") + accNo + u'|' + accName + u'|' + LineAmounts(amount);
    }
    vp().AddTable(LineFormat, m_header, body, {}, {}, AppendToTable);
    AppendToTable = true;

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
    vp().AddTable(LineFormat, QString(),
                  QStringLiteral("||||") + AppLanguage.GetString(QStringLiteral("Totaal|Total")) + u'|' + money(m_debits)
                      + u'|' + money(m_credits),
                  {}, {}, false);
}

void BatchRunReport::AddSummary()
{
    vp().setText(QStringLiteral("\r\n") + AppLanguage.GetString(QStringLiteral("Opsomming|Summary")) + QStringLiteral("\r\n"));
    vp().setTableBorder(SummaryBorder);
    const QString header = afrikaans() ? QStringLiteral("Rek nr|Rek Naam|Debiet|Krediet")
                                       : QStringLiteral("Acc no|Acc Name|Debit|Credit");
    bool append = false;
    for (const Entry& e : m_summary) {
        // A net zero stands under Credit.
        const QString amounts = e.net > Currency() ? money(e.net) + u'|' : u'|' + money(e.net);
        vp().AddTable(SummaryFormat, header, e.accNo + u'|' + e.accName + u'|' + amounts, {}, {}, append);
        append = true;
    }
}

void BatchRunReport::Complete(bool show)
{
    vp().EndDoc();
    if (!show)
        return;
    m_preview.NumberPages();
    m_preview.ShowModal();
}
