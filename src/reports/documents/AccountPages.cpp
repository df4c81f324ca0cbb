/*
 * Keeps the state of an account-paged document. Start opens it under its title, and Heading is
 * called before rows with the row's account, printing a heading and a page break only when the
 * account changes. DocumentLinesSql supplies the shared select of transaction lines that callers
 * filter and order.
 */
#include "reports/documents/AccountPages.h"

#include "foundation/Globals.h"
#include "foundation/printout/Printout.h"
#include "platform/report/VSPrinter.h"

namespace {

constexpr int RowBorder = 10;
constexpr double HeadingPoints = 12;
constexpr double RowPoints = 8;

} // namespace

void AccountPages::Start(const QString& title)
{
    VSPrinter& vp = m_out.vp();
    vp.StartDoc();
    m_out.TitleLine(txt(title));
    vp.setOrientation(VSPrinter::orPortrait);
    vp.setTableBorder(RowBorder);
    m_out.setContinuesTable(false);
}

void AccountPages::Heading(const QString& accNo, const QString& accName)
{
    // Repeated calls for the same account do nothing, so callers may call this on every row.
    if (accNo == m_account)
        return;
    VSPrinter& vp = m_out.vp();
    // The first heading shares the title's page.
    if (!m_first)
        vp.NewPage();
    m_first = false;
    vp.setFontSize(HeadingPoints);
    vp.setFontBold(true);
    vp.setText(txt(QStringLiteral("Rekening|Account")) + QStringLiteral(" : ") + accNo
               + QStringLiteral(" - ") + accName + QStringLiteral("\r\n"));
    vp.setFontSize(RowPoints);
    vp.setFontBold(false);
    m_account = accNo;
    m_out.setContinuesTable(false);
}

QString AccountPages::DocumentLinesSql()
{
    // Each row is one TLines line joined to its transaction and its account; the inner joins drop
    // lines without a matching transaction or account.
    return QStringLiteral("SELECT Transactions.TDate, Transactions.Tno, Transactions.TType, Transactions.DocNo, "
                          "Transactions.TDetail, TLines.Amount, TLines.AccNo, Accounts.AccName, Accounts.AccType")
           + QStringLiteral(" FROM Transactions INNER JOIN (Accounts INNER JOIN TLines ON Accounts.AccNo = TLines.AccNo) "
                            "ON Transactions.TNo = TLines.TNo");
}
