/*
 * Runs the document-list reports over DocumentsFixture's books as parameterised golden cases. Each
 * GoldenCase pairs a name, a report's Print function and options from juneOptions, and the single
 * test body handles every case.
 */
#include "CaseName.h"
#include "DocumentsFixture.h"
#include "GoldenTest.h"

#include "reports/documents/ChequeListReport.h"
#include "reports/documents/DocumentListReport.h"
#include "reports/documents/JournalListReport.h"
#include "reports/documents/ReceiptAnalysisReport.h"
#include "reports/documents/ReceiptListReport.h"

namespace {

using DocumentsGoldenTest = GoldenTest<DocumentsFixture>;

// Each list over June with typed bars, a page per bank or cash account where the list has them.
TEST_P(DocumentsGoldenTest, PrintsItsExpectedDocument)
{
    // typeBars() rewrites the stored texts, so it has to run before expectGolden().
    typeBars();
    expectGolden();
}

// An empty accounts list leaves the report's account selection unset.
ReportOptions juneOptions(int sortOption, int summary, const QStringList& accounts = {})
{
    ReportOptions o = DocumentsFixture::june(sortOption, summary);
    o.accounts = accounts;
    return o;
}

// The receipt cases sort by number (2), the cheque and document cases by date (1), and the journal
// and document lists run with summary 0.
INSTANTIATE_TEST_SUITE_P(
    Lists, DocumentsGoldenTest,
    ::testing::Values(GoldenCase{"ReceiptListByDocumentWithDetail", &ReceiptListReport::Print, juneOptions(2, 1)},
                      GoldenCase{"ReceiptAnalysisByDocument", &ReceiptAnalysisReport::Print, juneOptions(2, 1)},
                      GoldenCase{"ChequeListByDateWithDetail", &ChequeListReport::Print, juneOptions(1, 1)},
                      GoldenCase{"JournalListJune", &JournalListReport::Print, juneOptions(1, 0)},
                      // Every type; Fete's page stays empty.
                      GoldenCase{"DocumentListThreeAccounts", &DocumentListReport::Print,
                                 juneOptions(1, 0, {"002.001", "003.004", "004.002"})}),
    CaseName());

} // namespace
