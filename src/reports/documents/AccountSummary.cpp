/*
 * Collects net amounts per account while a list prints and lays them out as a closing summary
 * page. Add keeps a vector in first-seen order plus a hash from account number to vector position.
 * PrintPage walks that vector.
 */
#include "reports/documents/AccountSummary.h"

#include "foundation/Globals.h"
#include "foundation/printout/Printout.h"
#include "platform/format/Format.h"
#include "platform/report/VSPrinter.h"
#include "reports/documents/ListCells.h"

namespace {

const QString Columns = QStringLiteral("^1440|<3500|>1440|>1440");
constexpr int RowBorder = 10;

} // namespace

void AccountSummary::Add(const QString& accNo, const QString& accName, Currency amount)
{
    const auto found = m_index.constFind(accNo);
    if (found != m_index.constEnd()) {
        Entry& e = m_entries[*found];
        e.accName = accName;
        e.net += amount;
        return;
    }
    // The index is taken before push_back, so it is the position where the new entry lands.
    m_index.insert(accNo, m_entries.size());
    m_entries.push_back({accNo, accName, amount});
}

void AccountSummary::PrintPage(Printout& out) const
{
    VSPrinter& vp = out.vp();
    vp.NewPage();
    vp.setText(QStringLiteral("\r\n") + txt(QStringLiteral("Opsomming|Summary")) + QStringLiteral("\r\n"));
    vp.setTableBorder(RowBorder);
    const QStringList header = Printout::Captions(txt("Rek nr|Rek Naam|Debiet|Krediet", "Acc no|Acc Name|Debit|Credit"));
    // Its own append flag: a new page clears the printout's, so a summary running onto
    // the next page stays one table.
    bool append = false;
    for (const Entry& e : m_entries) {
        const QString amount = ListCells::Amount(e.net.abs());
        // A net of 100 lands in the debit column. A net of -40 or 0 prints its absolute value in
        // the credit column, with the debit cell left empty.
        const QStringList side = e.net > Currency() ? QStringList{amount} : QStringList{QString(), amount};
        vp.AddTableCells(Columns, header, QStringList{e.accNo, e.accName} + side, append);
        append = true;
    }
}
