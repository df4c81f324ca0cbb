#include "CaseName.h"
#include "ReportDump.h"
#include "ReportPages.h"
#include "ReportsFixture.h"

#include "foundation/Globals.h"
#include "foundation/printout/Printout.h"
#include "platform/core/ProgramServices.h"
#include "reports/financial/AccountLedgerReport.h"
#include "reports/financial/BalanceSheetReport.h"
#include "reports/financial/IncomeStatementReport.h"
#include "reports/financial/ReceiptReprint.h"
#include "reports/financial/ReconReportReprint.h"
#include "reports/financial/TableOfAccountsReport.h"
#include "reports/financial/TrialBalanceReport.h"

#include <QDir>

namespace {

// A few accounts whose typed names hold the cell separator, in four groups (group 1 without a
// header row), two departments and four transactions; the printing day is fixed, so the
// footers stand still.
//
//   001.000 Accumulated funds   -1000.00 (opening), the year's result of 200.00 Cr added
//   002.001 Bank | Cheque        1150.00 Dr (1000.00 + 500.00 - 300.00 - 50.00)
//   002.002 Petty cash             50.00 Dr
//   003.001 Offerings | Sunday    500.00 Cr  department Youth (receipt 100, note with a bar)
//   004.001 Salaries              300.00 Dr  department Music
class FinancialGoldenTest : public ReportsFixture
{
protected:
    FinancialGoldenTest()
    {
        TestBooks books;
        exec(QStringLiteral("DELETE FROM BalanceGroups"));
        exec(QStringLiteral("INSERT INTO BalanceGroups (GroupNo, GroupName, [Position]) VALUES (110, 'Fondse|Funds', 1)"));
        exec(QStringLiteral("INSERT INTO BalanceGroups (GroupNo, GroupName, [Position]) "
                            "VALUES (520, 'Bedryfsbates|Current assets', 1)"));
        exec(QStringLiteral("DELETE FROM Departments WHERE DepartmentID > 1"));
        exec(QStringLiteral("INSERT INTO Departments (DepartmentID, Department) VALUES (2, 'Youth')"));
        exec(QStringLiteral("INSERT INTO Departments (DepartmentID, Department) VALUES (3, 'Music')"));

        books.addAccount({.accNo = "001.000", .name = "Accumulated funds", .type = AccountType::Ledger});
        books.addAccount({.accNo = "002.000", .name = "Bank and cash", .type = AccountType::BalanceSheet, .group = true});
        books.addAccount({.accNo = "002.001", .name = "Bank | Cheque", .type = AccountType::BankAccount});
        books.addAccount({.accNo = "002.002", .name = "Petty cash", .type = AccountType::Cash});
        books.addAccount({.accNo = "003.000", .name = "Income", .type = AccountType::IncomeAndExpenditure, .group = true});
        books.addAccount({.accNo = "003.001", .name = "Offerings | Sunday"});
        books.addAccount({.accNo = "004.000", .name = "Expenses", .type = AccountType::IncomeAndExpenditure, .group = true});
        books.addAccount({.accNo = "004.001", .name = "Salaries"});
        exec(QStringLiteral("UPDATE Accounts SET LiabilityGroup = 110, AssetGroup = 520, DepartmentID = 1 WHERE GroupNo < 3"));
        exec(QStringLiteral("UPDATE Accounts SET DepartmentID = 2 WHERE AccNo = '003.001'"));
        exec(QStringLiteral("UPDATE Accounts SET DepartmentID = 3 WHERE AccNo = '004.001'"));

        books.addTransaction(journal({.tNo = "1", .date = QDate(2024, 3, 1), .lines = {{"002.001", "1000.00"}, {"001.000", "-1000.00"}}}));
        books.addTransaction(journal({.tNo = "2", .date = QDate(2024, 3, 3), .lines = {{"002.001", "500.00"}, {"003.001", "-500.00"}}}));
        books.addTransaction(journal({.tNo = "3", .date = QDate(2024, 4, 5), .lines = {{"004.001", "300.00"}, {"002.001", "-300.00"}}}));
        books.addTransaction(journal({.tNo = "4", .date = QDate(2024, 5, 2), .lines = {{"002.002", "50.00"}, {"002.001", "-50.00"}}}));
        exec(QStringLiteral("UPDATE Transactions SET Status = 'R'"));
        exec(QStringLiteral("UPDATE Transactions SET TType = 'S', TDetail = 'Starting balance' WHERE TNo = '1'"));
        exec(QStringLiteral("UPDATE Transactions SET TType = 'R', DocNo = '100', TDetail = 'Collection | March', "
                            "Notes = 'Counted | twice' WHERE TNo = '2'"));
        exec(QStringLiteral("UPDATE Transactions SET TType = 'C', DocNo = '200', TDetail = 'Organist' WHERE TNo = '3'"));
        exec(QStringLiteral("UPDATE Transactions SET TDetail = 'Petty cash float' WHERE TNo = '4'"));
    }

    FixedClock m_clock{QDateTime(QDate(2024, 6, 15), QTime(9, 30))};
};

ReportOptions options(const QDate& from, int sortOption = 1, int pageBreaks = 0, const QStringList& accounts = {})
{
    ReportOptions o;
    o.dateFrom = from;
    o.dateTo = QDate(2024, 6, 30);
    o.sortOption = sortOption;
    o.pageBreaks = pageBreaks;
    o.accounts = accounts;
    return o;
}

// A reconciliation report saved in the program folder as the reconciliation saves one, shown
// again.
ReportResult savedReconReport()
{
    const QString name = QStringLiteral("20240630.002.001.rcs");
    Printout out;
    VSPrinter& vp = out.vp();
    vp.StartDoc();
    out.TitleLine(QStringLiteral("Bank reconciliation as on 30/06/2024"));
    vp.AddTableCells(QStringLiteral("<3000|>1500"), {}, {QStringLiteral("Deposit | late"), QStringLiteral("1,150.00")});
    vp.EndDoc();
    EXPECT_TRUE(vp.SaveDoc(QDir(ProgramServices::programFolder()).filePath(name))) << vp.LastError().toStdString();
    return ReconReportReprint::Print(name);
}

struct GoldenCase
{
    const char* name; // of the expected file
    ReportResult (*print)();
    const char* bar;    // a typed value holding "|"
    QStringList barRow; // its row, cell by cell
};

std::ostream& operator<<(std::ostream& os, const GoldenCase& c)
{
    return os << c.name;
}

class FinancialGolden : public FinancialGoldenTest, public ::testing::WithParamInterface<GoldenCase>
{
};

// The whole document as a reader sees it, and a typed "|" standing in its own cell.
TEST_P(FinancialGolden, PrintsTheExpectedDocument)
{
    const ReportResult result = GetParam().print();
    const ReportDocument& doc = documentOf(result);
    EXPECT_EQ(ReportPages::rowHolding(doc, QString::fromUtf8(GetParam().bar)), GetParam().barRow);
    ExpectGoldenDocument(doc, QString::fromLatin1(GetParam().name));
}

const GoldenCase goldenCases[] = {
    {"TrialBalanceByNumber", [] { return TrialBalanceReport::Print(options(QDate(2024, 3, 1))); },
     "Bank | Cheque", {"002.001", "Bank | Cheque", "1150.00", ""}},
    {"IncomeStatementByDepartment", [] { return IncomeStatementReport::Print(options(QDate(2024, 3, 1), 3)); },
     "Offerings | Sunday", {"003.001", "Offerings | Sunday", "", "500.00"}},
    {"BalanceSheetAsOnJune", [] { return BalanceSheetReport::Print(options(QDate(2024, 3, 1))); },
     "Bank | Cheque", {"002.001", "Bank | Cheque", "1,150.00", "", "", "", ""}},
    // Each account on a page of its own; the bank's balance brought forward is the opening.
    {"AccountLedgerPageBreaks",
     [] {
         return AccountLedgerReport(options(QDate(2024, 3, 2), 1, 1, {QStringLiteral("002.001"), QStringLiteral("002.002")}))
             .PrintLedgers();
     },
     "Collection | March", {"03/03/2024", "R", "R", "100", "Collection | March", "500.00", "", "1500.00 DR "}},
    // Each group on a page of its own, its opening account the heading.
    {"TableOfAccountsByNumberPageBreaks", [] { return TableOfAccountsReport::Print(options(QDate(2024, 3, 1), 1, 1)); },
     "Bank | Cheque", {"002.001", "Bank | Cheque"}},
    {"ReceiptReprintReceipt", [] { return ReceiptReprint::Print(QStringLiteral("100")); },
     "Offerings | Sunday", {"", "Offerings | Sunday", "R500.00", ""}},
    {"ReconReportReprintSaved", savedReconReport, "Deposit | late", {"Deposit | late", "1,150.00"}},
};

INSTANTIATE_TEST_SUITE_P(Reports, FinancialGolden, ::testing::ValuesIn(goldenCases),
                         CaseName());

} // namespace
