/*
 * Prints the June receipt and journal lists from DocumentsFixture and saves them as images through
 * grabPrintout. The receipt list result is grabbed twice, the second time with a further argument
 * of 0 for the summary image.
 */
#include "DocumentsFixture.h"
#include "Screenshots.h"

#include "reports/documents/JournalListReport.h"
#include "reports/documents/ReceiptListReport.h"

namespace {

using DocumentListsScreenshots = Screenshots<DocumentsFixture>;

TEST_F(DocumentListsScreenshots, ReceiptListWithDetailAndItsSummary)
{
    const ReportResult result = ReceiptListReport::Print(june(2, 1));
    grabPrintout(result, QStringLiteral("receipt-list.png"), QSize(900, 1000));
    grabPrintout(result, QStringLiteral("receipt-list-summary.png"), QSize(900, 1000), 0);
}

TEST_F(DocumentListsScreenshots, JournalList)
{
    grabPrintout(JournalListReport::Print(june()), QStringLiteral("journal-list.png"), QSize(1100, 800));
}

} // namespace
