#include "DocumentsFixture.h"
#include "ReportDump.h"

#include "reports/documents/ChequeListReport.h"
#include "reports/documents/DocumentListReport.h"
#include "reports/documents/JournalListReport.h"
#include "reports/documents/ReceiptAnalysisReport.h"
#include "reports/documents/ReceiptListReport.h"

#include <QDateTime>

namespace {

struct GoldenCase
{
    const char* name; // also the expected file's
    ReportResult (*print)(const ReportOptions&);
    int sortOption;
    int summary;
    QStringList accounts;
};

void PrintTo(const GoldenCase& c, std::ostream* out)
{
    *out << c.name;
}

class DocumentsGoldenTest : public DocumentsFixture, public ::testing::WithParamInterface<GoldenCase>
{
protected:
    // The footer carries the computer's date.
    FixedClock m_clock{QDateTime(QDate(2024, 6, 20), QTime(10, 0))};
};

// Each list over June with typed bars, a page per bank or cash account where the list has them.
TEST_P(DocumentsGoldenTest, PrintsItsExpectedDocument)
{
    typeBars();
    ReportOptions options = june(GetParam().sortOption, GetParam().summary);
    options.accounts = GetParam().accounts;
    const ReportResult result = GetParam().print(options);
    ExpectGoldenDocument(documentOf(result), QString::fromLatin1(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, DocumentsGoldenTest,
    ::testing::Values(GoldenCase{"ReceiptListByDocumentWithDetail", &ReceiptListReport::Print, 2, 1, {}},
                      GoldenCase{"ReceiptAnalysisByDocument", &ReceiptAnalysisReport::Print, 2, 1, {}},
                      GoldenCase{"ChequeListByDateWithDetail", &ChequeListReport::Print, 1, 1, {}},
                      GoldenCase{"JournalListJune", &JournalListReport::Print, 1, 0, {}},
                      // Every type; Fete's page stays empty.
                      GoldenCase{"DocumentListThreeAccounts", &DocumentListReport::Print, 1, 0,
                                 {"002.001", "003.004", "004.002"}}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });

} // namespace
