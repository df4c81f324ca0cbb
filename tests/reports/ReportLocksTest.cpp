#include "CaseName.h"
#include "OtherProgram.h"
#include "WardsFixture.h"

#include "foundation/Globals.h"
#include "platform/core/ProgramServices.h"
#include "platform/db/Dao.h"
#include "reports/financial/BalanceSheetReport.h"
#include "reports/wards/WardIncomeReport.h"

#include <functional>

namespace {

// The reports that write to the file (a stored query, a scratch table) let it go before they
// lay out their pages: another program saves while they do. The page set-up asks the clock for
// the footer's date, which is where the other program saves here.
struct WritingReport
{
    const char* name;
    std::function<ReportResult(const ReportOptions&)> print;
};

void PrintTo(const WritingReport& c, std::ostream* out)
{
    *out << c.name;
}

class ReportLocks : public WardsFixture, public ::testing::WithParamInterface<WritingReport>
{
protected:
    ~ReportLocks() override { ProgramServices::setClock({}); }
};

TEST_P(ReportLocks, AnotherProgramSavesWhileThePagesAreLaidOut)
{
    OtherProgram other(*MainDatabase);
    int pagesBegun = 0;
    ProgramServices::setClock([&] {
        ++pagesBegun;
        other.save();
        return QDateTime(QDate(2024, 6, 15), QTime(9, 0));
    });
    ReportOptions options;
    options.dateFrom = QDate(2024, 3, 1);
    options.dateTo = QDate(2025, 2, 28);
    options.filter = QStringLiteral("*");
    const ReportResult result = GetParam().print(options);
    EXPECT_TRUE(result.hasDocument());
    EXPECT_GE(pagesBegun, 1);
    EXPECT_EQ(other.refused(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Reports, ReportLocks,
                         ::testing::Values(WritingReport{"WardIncome", &WardIncomeReport::Print},
                                           WritingReport{"BalanceSheet", &BalanceSheetReport::Print}),
                         CaseName());

} // namespace
