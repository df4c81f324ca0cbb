// Every printout the program makes, run on a congregation's generated books at a fixed work date
// and computer date, written out as full page dumps, one file a case:
//
//   report_dump <outdir> [--transactions N] [--members N] [--wards N] [--groups N] [--only TEXT]
//
// Two builds whose dumps are the same (diff -r) print the same pages and give the same messages.
// The cases run in both languages, first those that only read, then the reconciliation and the
// batch run, which write to the books.
#include "AnsweringDialogue.h"
#include "BenchMainGui.h"
#include "BooksGenerator.h"
#include "ReportDump.h"

#include "batches/BatchPrintout.h"
#include "batches/BatchRun.h"
#include "entry/ReconReport.h"
#include "entry/Reconciliation.h"
#include "foundation/Globals.h"
#include "foundation/printout/Printout.h"
#include "foundation/printout/ReportResult.h"
#include "ledger/AccountTypes.h"
#include "ledger/clsTransaction.h"
#include "platform/core/BoxCodes.h"
#include "platform/core/ProgramServices.h"
#include "platform/db/Dao.h"
#include "platform/report/ReportFile.h"
#include "reports/budget/BudgetMonthReport.h"
#include "reports/budget/BudgetPlanningReport.h"
#include "reports/budget/BudgetSummaryReport.h"
#include "reports/budget/MonthlyBudgetReport.h"
#include "reports/contributions/ContributionsRegisterReport.h"
#include "reports/contributions/MemberStatementReport.h"
#include "reports/contributions/NoContributionsReport.h"
#include "reports/contributions/WardIncomesReport.h"
#include "reports/documents/ChequeListReport.h"
#include "reports/documents/DocumentListReport.h"
#include "reports/documents/JournalListReport.h"
#include "reports/documents/ReceiptAnalysisReport.h"
#include "reports/documents/ReceiptListReport.h"
#include "reports/financial/AccountLedgerReport.h"
#include "reports/financial/BalanceSheetReport.h"
#include "reports/financial/IncomeStatementReport.h"
#include "reports/financial/ReceiptReprint.h"
#include "reports/financial/ReconReportReprint.h"
#include "reports/financial/TableOfAccountsReport.h"
#include "reports/financial/TrialBalanceReport.h"
#include "reports/wards/WardContributionReport.h"
#include "reports/wards/WardIncomeReport.h"

#include <QGuiApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace {

// The work date and the computer's date: the last day of the books, so the current financial
// year (March to February) holds a whole year of postings and the previous year another.
const QDate WorkDate = BooksGenerator::LastDate();
// The current financial year starts here, and thisYear runs from it to WorkDate.
const QDate YearStart(2024, 3, 1);
// 2024 is a leap year, so the year before YearStart ends on 29 February.
const QDate PreviousYearEnd(2024, 2, 29);
// Used as both ends of the period in the cases named "nothing", and as the end date of the empty
// trial balance.
const QDate BeforeTheBooks(2020, 1, 1);

// AccNo(2, 1) and AccNo(2, 3) serve as the bank and the cash. BatchNo matches the batch that
// makeBatch creates and that batch_run runs.
const QString Bank = BooksGenerator::AccNo(2, 1);
const QString Cash = BooksGenerator::AccNo(2, 3);
const QString Pledged = BooksGenerator::AccNo(12, 1);
const QString BatchNo = QStringLiteral("1");

// ---- the boxes a run shows, written into its dump instead of waiting for a click ----

QStringList g_messages;

// Line breaks and backslashes written as escapes, so one message stays on one line.
QString escaped(QString text)
{
    // Backslashes are doubled first, so the backslash each later escape adds is not doubled again.
    // For example, a\b followed by a newline becomes a\\b\n.
    return text.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'\n', QStringLiteral("\\n"))
        .replace(u'\r', QStringLiteral("\\r"));
}

QString messageLine(const QString& text, int style)
{
    // One dump line per box: the style number, then the escaped text.
    return QStringLiteral("message %1 %2").arg(style).arg(escaped(text));
}

// Message boxes get OK, a question Yes.
int answer(int style)
{
    // The low three bits of the style pick the buttons. Either yes/no kind gets Yes whatever other
    // bits are set, and every other kind gets Ok.
    const int buttons = style & 7;
    return buttons == BoxCodes::YesNo || buttons == BoxCodes::YesNoCancel ? BoxCodes::Yes : BoxCodes::Ok;
}


// ---- what a case gives ----

struct Outcome
{
    // A case can hand back several printouts, one, or none when the report only gave messages.
    std::vector<PrintedReport> printed;
};

// What a report handed back: its printout, or the message its caller shows.
Outcome handed(const ReportResult& result)
{
    Outcome out;
    // Messages go into g_messages in the order the report gave them. A result with no document
    // adds nothing to printed, so its dump shows zero documents.
    for (const ReportResult::Note& note : result.messages())
        g_messages << messageLine(note.text, note.style);
    if (result.hasDocument())
        out.printed.push_back(result.printed());
    return out;
}

// A report of the menu run with these options.
using Print = ReportResult (*)(const ReportOptions&);
std::function<Outcome()> report(Print print, const ReportOptions& options)
{
    // The options are captured by value when the case list is built. The report runs only when
    // runCases calls the case.
    return [print, options] { return handed(print(options)); };
}

struct Case
{
    // The name has no language prefix; runCases adds "af_" or "en_" in front.
    QString name;
    std::function<Outcome()> run;
};
using Cases = std::vector<Case>;

// ---- options ----

ReportOptions period(const QDate& from, const QDate& to)
{
    ReportOptions o;
    o.dateFrom = from;
    o.dateTo = to;
    return o;
}

ReportOptions thisYear()
{
    return period(YearStart, WorkDate);
}

ReportOptions lastMonth()
{
    return period(QDate(2025, 2, 1), WorkDate);
}

ReportOptions beforeTheBooks()
{
    return period(BeforeTheBooks, BeforeTheBooks);
}

ReportOptions with(ReportOptions o, const std::function<void(ReportOptions&)>& change)
{
    // Works on a copy, so with(thisYear(), ...) changes only the copy and the options passed in
    // stay as they were.
    change(o);
    return o;
}

QStringList incomeAccounts()
{
    // Read when contributionCases builds its cases, so the books must already exist by then.
    QStringList out;
    auto rs =
        MainDatabase->OpenRecordset(QStringLiteral("SELECT AccNo FROM Accounts WHERE AccType = ? AND AccGroup = False "
                                                   "ORDER BY AccNo"),
                                    QVariantList{int(AccountType::IncomeAndExpenditure)}, dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext())
        out << rs->Fields(0).asString();
    return out;
}

// ---- the cases, in the menu's order ----

void financialCases(Cases& cases)
{
    // A null start date with WorkDate as the end; only the end date is set for the as-on reports.
    const ReportOptions asOn = period(QDate(), WorkDate);
    cases.push_back({"trial_balance_by_number", report(&TrialBalanceReport::Print, asOn)});
    cases.push_back({"trial_balance_by_name",
                     report(&TrialBalanceReport::Print, with(asOn, [](ReportOptions& o) { o.sortOption = 2; }))});
    cases.push_back(
        {"trial_balance_mid_year", report(&TrialBalanceReport::Print, period(QDate(), QDate(2024, 8, 31)))});
    cases.push_back({"trial_balance_nothing", report(&TrialBalanceReport::Print, period(QDate(), BeforeTheBooks))});

    // names is indexed by sort directly, so entry 0 is never used and sort 2 gives
    // income_statement_by_number.
    for (int sort : {1, 2, 3}) {
        const char* names[] = {"", "income_statement_by_balance", "income_statement_by_number",
                               "income_statement_by_department"};
        cases.push_back({names[sort], report(&IncomeStatementReport::Print,
                                             with(thisYear(), [sort](ReportOptions& o) { o.sortOption = sort; }))});
    }
    cases.push_back({"income_statement_month", report(&IncomeStatementReport::Print, lastMonth())});
    cases.push_back({"income_statement_nothing", report(&IncomeStatementReport::Print, beforeTheBooks())});

    cases.push_back({"balance_sheet", report(&BalanceSheetReport::Print, asOn)});
    cases.push_back(
        {"balance_sheet_previous_year", report(&BalanceSheetReport::Print, period(QDate(), PreviousYearEnd))});

    // A new AccountLedgerReport is built from the options every time the case runs.
    const auto ledger = [](const ReportOptions& o) -> std::function<Outcome()> {
        return [o] { return handed(AccountLedgerReport(o).PrintLedgers()); };
    };
    // A bank, the cash, a pledged income, an expense, a balance-sheet account and the root,
    // which has no lines.
    const QStringList ledgerAccounts{
        Bank, Cash, Pledged, BooksGenerator::AccNo(31, 20), BooksGenerator::AccNo(5, 4), QStringLiteral("001.000")};
    cases.push_back({"ledger", ledger(with(thisYear(), [&](ReportOptions& o) { o.accounts = ledgerAccounts; }))});
    cases.push_back({"ledger_page_breaks", ledger(with(thisYear(), [&](ReportOptions& o) {
                         o.accounts = ledgerAccounts;
                         o.pageBreaks = 1;
                     }))});
    // The list's order is the order printed.
    QStringList reversed = ledgerAccounts;
    // The reversed list puts the root account first and the bank last.
    std::reverse(reversed.begin(), reversed.end());
    cases.push_back(
        {"ledger_month_reversed", ledger(with(lastMonth(), [&](ReportOptions& o) { o.accounts = reversed; }))});
    // No accounts are set at all.
    cases.push_back({"ledger_no_accounts", ledger(thisYear())});

    for (int sort : {1, 2})
        for (int breaks : {0, 1}) {
            // Sort 2 with page breaks gives table_of_accounts_by_name_page_breaks; sort 1 without
            // them gives table_of_accounts_by_number.
            const QString name = QStringLiteral("table_of_accounts_%1%2")
                                     .arg(sort == 1 ? QStringLiteral("by_number") : QStringLiteral("by_name"))
                                     .arg(breaks ? QStringLiteral("_page_breaks") : QString());
            cases.push_back({name, report(&TableOfAccountsReport::Print, with(asOn, [sort, breaks](ReportOptions& o) {
                                 o.sortOption = sort;
                                 o.pageBreaks = breaks;
                             }))});
        }
}

// The four lists sorted by date or number, with and without their allocation detail.
void listCases(Cases& cases, const QString& name, Print print)
{
    for (int sort : {1, 2})
        for (int detail : {0, 1}) {
            // summary carries the detail switch, so sort 2 with detail 1 gives the name plus
            // _by_number_detail.
            const ReportOptions o = with(thisYear(), [sort, detail](ReportOptions& x) {
                x.sortOption = sort;
                x.summary = detail;
            });
            cases.push_back({name + (sort == 1 ? QStringLiteral("_by_date") : QStringLiteral("_by_number")) +
                                 (detail ? QStringLiteral("_detail") : QString()),
                             report(print, o)});
        }
}

void documentCases(Cases& cases)
{
    // Four cases each for the receipt and cheque lists, followed by single cases that run the
    // lists over BeforeTheBooks.
    listCases(cases, QStringLiteral("receipt_list"), &ReceiptListReport::Print);
    listCases(cases, QStringLiteral("cheque_list"), &ChequeListReport::Print);
    cases.push_back({"receipt_list_nothing", report(&ReceiptListReport::Print, beforeTheBooks())});
    cases.push_back({"receipt_analysis", report(&ReceiptAnalysisReport::Print, thisYear())});
    cases.push_back({"receipt_analysis_nothing", report(&ReceiptAnalysisReport::Print, beforeTheBooks())});
    cases.push_back({"journal_list", report(&JournalListReport::Print, thisYear())});
    cases.push_back({"journal_list_nothing", report(&JournalListReport::Print, beforeTheBooks())});
    cases.push_back({"cheque_list_nothing", report(&ChequeListReport::Print, beforeTheBooks())});

    // The root account has no documents: its page says so and the list goes on.
    const QStringList accounts{Bank, Pledged, QStringLiteral("001.000"), BooksGenerator::AccNo(31, 20)};
    // The three type switches travel in pageBreaks, summary and level. The inner lambda copies the
    // accounts and the switches into each set of options it builds.
    const auto documents = [&](int sort, int cheques, int receipts, int journals) {
        return with(thisYear(), [=](ReportOptions& o) {
            o.accounts = accounts;
            o.sortOption = sort;
            o.pageBreaks = cheques;
            o.summary = receipts;
            o.level = journals;
        });
    };
    cases.push_back({"document_list_all_types_by_date", report(&DocumentListReport::Print, documents(1, 1, 1, 1))});
    cases.push_back({"document_list_all_types_by_number", report(&DocumentListReport::Print, documents(2, 1, 1, 1))});
    cases.push_back({"document_list_receipts", report(&DocumentListReport::Print, documents(1, 0, 1, 0))});
    cases.push_back({"document_list_cheques_journals", report(&DocumentListReport::Print, documents(2, 1, 0, 1))});
    // All three type switches are off.
    cases.push_back({"document_list_no_type", report(&DocumentListReport::Print, documents(1, 0, 0, 0))});
    cases.push_back({"document_list_no_accounts", report(&DocumentListReport::Print, thisYear())});
}

void contributionCases(Cases& cases)
{
    // (page breaks, only contributors, only promisers, show promises)
    const int statements[][4] = {{0, 0, 0, 0}, {1, 0, 0, 1}, {0, 1, 1, 1}, {1, 1, 0, 0}};
    // Each row fills pageBreaks, level, summary and summary2, and its four digits become the name,
    // so {1, 0, 0, 1} gives member_statement_1001.
    for (const auto& s : statements) {
        const ReportOptions o = with(thisYear(), [&s](ReportOptions& x) {
            x.pageBreaks = s[0];
            x.level = s[1];
            x.summary = s[2];
            x.summary2 = s[3];
        });
        cases.push_back({QStringLiteral("member_statement_%1%2%3%4").arg(s[0]).arg(s[1]).arg(s[2]).arg(s[3]),
                         report(&MemberStatementReport::Print, o)});
    }
    cases.push_back({"member_statement_month", report(&MemberStatementReport::Print,
                                                      with(lastMonth(), [](ReportOptions& o) { o.summary2 = 1; }))});
    // The period starts on 1 June 2023, before YearStart.
    cases.push_back(
        {"member_statement_outside_year", report(&MemberStatementReport::Print, period(QDate(2023, 6, 1), WorkDate))});

    const QStringList all = incomeAccounts();
    // Three chosen accounts; the all_accounts case uses every account that incomeAccounts found.
    const QStringList few{Pledged, BooksGenerator::AccNo(12, 2), BooksGenerator::AccNo(13, 7)};
    // Four cases; for example, summary 1 without page breaks gives
    // ward_incomes_few_accounts_summary.
    for (int summary : {0, 1})
        for (int breaks : {0, 1})
            cases.push_back({QStringLiteral("ward_incomes_few_accounts%1%2")
                                 .arg(summary ? QStringLiteral("_summary") : QString())
                                 .arg(breaks ? QStringLiteral("_page_breaks") : QString()),
                             report(&WardIncomesReport::Print, with(thisYear(), [&](ReportOptions& o) {
                                 o.accounts = few;
                                 o.summary = summary;
                                 o.pageBreaks = breaks;
                             }))});
    cases.push_back({"ward_incomes_all_accounts",
                     report(&WardIncomesReport::Print, with(thisYear(), [&](ReportOptions& o) { o.accounts = all; }))});
    cases.push_back({"ward_incomes_no_accounts", report(&WardIncomesReport::Print, thisYear())});

    // A whole year: every member gave something; one month: many did not.
    for (int promisers : {0, 1})
        for (int breaks : {0, 1})
            cases.push_back({QStringLiteral("no_contributions_month%1%2")
                                 .arg(promisers ? QStringLiteral("_promisers") : QString())
                                 .arg(breaks ? QStringLiteral("_page_breaks") : QString()),
                             report(&NoContributionsReport::Print, with(lastMonth(), [=](ReportOptions& o) {
                                 o.summary = promisers;
                                 o.pageBreaks = breaks;
                             }))});
    cases.push_back({"no_contributions_year", report(&NoContributionsReport::Print, thisYear())});
    cases.push_back(
        {"no_contributions_outside_year", report(&NoContributionsReport::Print, period(QDate(2023, 6, 1), WorkDate))});

    // The register runs without any options.
    cases.push_back({"contributions_register", [] { return handed(ContributionsRegisterReport::Print()); }});
}

void wardCases(Cases& cases)
{
    // Every ward case passes the filter "*", except the two named wards_1x, which pass "1*".
    const QStringList accounts{Pledged, BooksGenerator::AccNo(12, 2), BooksGenerator::AccNo(14, 3)};
    for (int pledges : {0, 1})
        for (int breaks : {0, 1})
            cases.push_back({QStringLiteral("ward_contribution%1%2")
                                 .arg(pledges ? QStringLiteral("_pledges") : QString())
                                 .arg(breaks ? QStringLiteral("_page_breaks") : QString()),
                             report(&WardContributionReport::Print, with(thisYear(), [&](ReportOptions& o) {
                                 o.filter = QStringLiteral("*");
                                 o.accounts = accounts;
                                 // level carries the pledges switch.
                                 o.level = pledges;
                                 o.pageBreaks = breaks;
                             }))});
    cases.push_back(
        {"ward_contribution_wards_1x", report(&WardContributionReport::Print, with(thisYear(), [&](ReportOptions& o) {
             o.filter = QStringLiteral("1*");
             o.accounts = accounts;
             o.level = 1;
         }))});
    cases.push_back({"ward_contribution_no_accounts",
                     report(&WardContributionReport::Print,
                            with(thisYear(), [](ReportOptions& o) { o.filter = QStringLiteral("*"); }))});
    for (int breaks : {0, 1})
        cases.push_back({breaks ? QStringLiteral("ward_income_page_breaks") : QStringLiteral("ward_income"),
                         report(&WardIncomeReport::Print, with(thisYear(), [breaks](ReportOptions& o) {
                             o.filter = QStringLiteral("*");
                             o.pageBreaks = breaks;
                         }))});
    cases.push_back({"ward_income_wards_1x", report(&WardIncomeReport::Print, with(thisYear(), [](ReportOptions& o) {
                         o.filter = QStringLiteral("1*");
                     }))});
    cases.push_back({"ward_income_month", report(&WardIncomeReport::Print, with(lastMonth(), [](ReportOptions& o) {
                         o.filter = QStringLiteral("*");
                     }))});
}

void budgetCases(Cases& cases)
{
    // Builds options from their defaults and sets only the three switches; no dates are set for
    // the budget reports.
    const auto options = [](int breaks, int level, int summary) {
        ReportOptions o;
        o.pageBreaks = breaks;
        o.level = level;
        o.summary = summary;
        return o;
    };
    for (int breaks : {0, 1})
        cases.push_back({QStringLiteral("budget_planning%1").arg(breaks ? "_page_breaks" : ""),
                         report(&BudgetPlanningReport::Print, options(breaks, 0, 0))});
    for (int breaks : {0, 1})
        for (int summary : {0, 1})
            cases.push_back({QStringLiteral("budget_summary%1%2")
                                 .arg(summary ? "_only_summary" : "")
                                 .arg(breaks ? "_page_breaks" : ""),
                             report(&BudgetSummaryReport::Print, options(breaks, 0, summary))});
    cases.push_back({"monthly_budget", report(&MonthlyBudgetReport::Print, options(0, 0, 0))});
    // (cumulative, page breaks, budgeted figures, difference)
    const int months[][4] = {{0, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {0, 0, 1, 1},
                             {0, 1, 1, 1}, {1, 0, 0, 0}, {1, 0, 1, 1}, {1, 1, 1, 1}};
    // Each row's first value picks the cumulative mode and the name's prefix. The other three fill
    // pageBreaks, level and summary and become the name's digits, so {1, 0, 1, 1} gives
    // budget_cumulative_011.
    for (const auto& m : months) {
        const ReportOptions o = options(m[1], m[2], m[3]);
        const bool cumulative = m[0] == 1;
        cases.push_back({QStringLiteral("%1_%2%3%4")
                             .arg(cumulative ? QStringLiteral("budget_cumulative") : QStringLiteral("budget_month"))
                             .arg(m[1])
                             .arg(m[2])
                             .arg(m[3]),
                         [o, cumulative] { return handed(BudgetMonthReport::Print(o, cumulative)); }});
    }
}

// The receipts of the generated books: "R1" has two lines, "R2" three.
void receiptCases(Cases& cases)
{
    // TFetch loads the receipt by its number. When ReceiptPrintout gives nothing, the case hands
    // back no documents and no messages.
    for (int tNo : {1, 2})
        cases.push_back({QStringLiteral("receipt_printout_%1").arg(tNo), [tNo] {
                             clsTransaction receipt;
                             receipt.TFetch(tNo);
                             const std::optional<PrintedReport> printed = receipt.ReceiptPrintout();
                             return printed ? handed(*printed) : Outcome{};
                         }});
    for (const char* number : {"R2", "R999999"})
        cases.push_back({QStringLiteral("receipt_reprint_%1").arg(QLatin1String(number)),
                         [number] { return handed(ReceiptReprint::Print(QString::fromLatin1(number))); }});
    cases.push_back({"batch_printout", [] { return handed(BatchPrintout::Print(BatchNo)); }});
    // Batch 9 is never created in this program, since makeBatch adds only batch 1.
    cases.push_back({"batch_printout_empty", [] { return handed(BatchPrintout::Print(QStringLiteral("9"))); }});
}

// ---- the cases that write ----

const QDate StatementDate(2025, 1, 31);

QString reconFile()
{
    // Both reconciliation cases use this name, so recon_reprint reads the file that recon_report
    // saved just before it.
    return ReconReport::FileName(StatementDate, Bank);
}

// The reconciliation report as completing a reconciliation prints it: saved before the pages
// are numbered, then shown numbered.
Outcome reconReport()
{
    Reconciliation recon(Bank);
    recon.setStatementDate(StatementDate);
    Printout out;
    // The report is drawn and saved before Finish, so the file holds the pages before numbering. A
    // failed save becomes a message and the case still finishes.
    ReconReport::Draw(out, {Bank, StatementDate, Currency::fromWhole(25000), Currency::fromWhole(31234),
                            recon.CurrentBalance(), WorkDate});
    QString error;
    if (!ReportFile::save(out.vp().Document(), QDir(ProgramServices::programFolder()).filePath(reconFile()), &error))
        g_messages << QStringLiteral("cannot save the reconciliation report: ") + error;
    return handed(out.Finish());
}

void writingCases(Cases& cases)
{
    // The order matters: the reprint needs the saved file, and the batch run, which writes to the
    // books, comes last.
    cases.push_back({"recon_report", reconReport});
    cases.push_back({"recon_reprint", [] { return handed(ReconReportReprint::Print(reconFile())); }});
    cases.push_back({"batch_run", [] {
                         BatchRun::Options o;
                         o.batchNo = BatchNo;
                         o.batchName = QStringLiteral("Maandeliks");
                         o.runDate = WorkDate;
                         Outcome out;
                         BatchRun run(o);
                         BatchRun::Result ran = run.Run();
                         // ::Outcome names the global outcome type whose notes this loop reads.
                         // Written without the qualifier, Outcome would mean this file's struct,
                         // which has no notes.
                         for (const ::Outcome::Note& note : ran.outcome.messages())
                             g_messages << messageLine(note.text, note.style);
                         // The batch run's report, when there is one, is moved into the case's
                         // outcome.
                         if (ran.report)
                             out.printed.push_back(std::move(*ran.report));
                         return out;
                     }});
}

// ---- the books ----

void execute(const QString& sql, const QVariantList& parameters)
{
    MainDatabase->Execute(sql, parameters, dbFailOnError);
}

// Every fiftieth member is picked for the statements and the register.
void pickMembers()
{
    auto rs =
        MainDatabase->OpenRecordset(QStringLiteral("SELECT MemberNo FROM Members ORDER BY MemberNo"), dbOpenSnapshot);
    // The members are collected and the recordset closed before any update runs.
    QStringList picked;
    // i counts from 0, so i % 50 == 7 picks the 8th, 58th and 108th member and so on, which is 8
    // of the default 400.
    for (int i = 0; !rs->Eof(); rs->MoveNext(), ++i)
        if (i % 50 == 7)
            picked << rs->Fields(0).asString();
    rs->Close();
    for (const QString& m : picked)
        execute(QStringLiteral("UPDATE Members SET Pick = True WHERE MemberNo = ?"), {m});
}

// A batch of the first forty ledger transactions, every fifth left untagged.
void makeBatch()
{
    // Batch 1 is named Maandeliks, the same name that the batch_run case passes.
    execute(QStringLiteral("INSERT INTO Batches (BatchNo, BatchName) VALUES (?, 'Maandeliks')"), {BatchNo});
    auto tx = MainDatabase->OpenRecordset(
        QStringLiteral("SELECT TNo, TType, DocNo, TDetail, Notes, LidNr, Wyk FROM Transactions "
                       "WHERE Val(TNo) <= 40 ORDER BY Val(TNo)"),
        dbOpenSnapshot);
    // Post is false when i % 5 == 4, which is the 5th, 10th and every fifth after, so 8 of 40 are
    // untagged and 32 tagged. Ledger numbers are kept, and Notes is set to Nota followed by the
    // number.
    for (int i = 0; !tx->Eof(); tx->MoveNext(), ++i) {
        const QString tNo = tx->Fields(QStringLiteral("TNo")).asString();
        execute(QStringLiteral(
                    "INSERT INTO BatchTransactions (Post, BatchNo, TNo, TType, DocNo, TDetail, Notes, LidNr, Wyk) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {i % 5 != 4, BatchNo, tNo, tx->Fields(QStringLiteral("TType")).asString(),
                 tx->Fields(QStringLiteral("DocNo")).asString(), tx->Fields(QStringLiteral("TDetail")).asString(),
                 QStringLiteral("Nota %1").arg(tNo), tx->Fields(QStringLiteral("LidNr")).asString(),
                 tx->Fields(QStringLiteral("Wyk")).asString()});
        // Each transaction's lines are copied in TSeq order under the same TNo.
        auto lines = MainDatabase->OpenRecordset(
            QStringLiteral("SELECT TSeq, AccNo, Amount FROM TLines WHERE TNo = ? ORDER BY TSeq"), {tNo},
            dbOpenSnapshot);
        for (; !lines->Eof(); lines->MoveNext())
            execute(QStringLiteral("INSERT INTO BatchTLines (TNo, TSeq, AccNo, Amount) VALUES (?, ?, ?, ?)"),
                    {tNo, lines->Fields(0).asLong(), lines->Fields(1).asString(),
                     QVariant::fromValue(lines->Fields(2).asCurrency())});
    }
}

// Two of every three bank postings up to the end of last year cleared, for the reconciliation.
void clearBankPostings()
{
    // The join gives one row per bank line, so a transaction with two bank lines takes two places
    // in the pattern below.
    auto rs =
        MainDatabase->OpenRecordset(QStringLiteral("SELECT Transactions.TNo FROM Transactions INNER JOIN TLines ON "
                                                   "Transactions.TNo = TLines.TNo WHERE TLines.AccNo = ? AND "
                                                   "Transactions.TDate <= ? ORDER BY Val(Transactions.TNo)"),
                                    {Bank, QDate(2024, 12, 31)}, dbOpenSnapshot);
    QStringList cleared;
    // i % 3 != 2 keeps the first two rows of every three: rows 0 and 1 are cleared and row 2 is
    // left.
    for (int i = 0; !rs->Eof(); rs->MoveNext(), ++i)
        if (i % 3 != 2)
            cleared << rs->Fields(0).asString();
    rs->Close();
    // All the status updates run inside one explicit transaction and are committed together.
    MainWorkspace->BeginTrans();
    for (const QString& tNo : cleared)
        execute(QStringLiteral("UPDATE Transactions SET Status = 'C' WHERE TNo = ?"), {tNo});
    MainWorkspace->CommitTrans();
}

// ---- writing ----

QString dumpOf(const QString& name, const Outcome& outcome, const QStringList& messages)
{
    // The dump holds the case line, every message line and the document count. Then come each
    // document's title and its full page dump, numbered from 1.
    QString text = QStringLiteral("case %1\n").arg(name);
    for (const QString& m : messages)
        text += m + u'\n';
    text += QStringLiteral("documents %1\n").arg(outcome.printed.size());
    for (std::size_t i = 0; i < outcome.printed.size(); ++i) {
        text += QStringLiteral("document %1 title %2\n").arg(i + 1).arg(escaped(outcome.printed[i].title));
        text += ReportDump::full(outcome.printed[i].document);
    }
    return text;
}

bool writeWhole(const QString& path, const QString& text)
{
    QFile file(path);
    const QByteArray bytes = text.toUtf8();
    // True only if the file opens, every byte is written and the flush succeeds. Truncate replaces
    // an earlier dump of the same case.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
}

struct Run
{
    // out is the output folder, and only holds the --only text. failures counts the dumps that
    // could not be written, and it decides the exit code.
    QDir out;
    QString only;
    int failures = 0;
};

void runCases(Run& run, const QString& language, const Cases& cases)
{
    for (const Case& c : cases) {
        const QString name = language + u'_' + c.name;
        // The filter is matched against the name with its language prefix and is case-sensitive,
        // so --only en_ledger runs the four English ledger cases.
        if (!run.only.isEmpty() && !name.contains(run.only))
            continue;
        QElapsedTimer timer;
        timer.start();
        // Messages are cleared first, so each dump holds only its own case's boxes and notes.
        g_messages.clear();
        Outcome outcome;
        try {
            outcome = c.run();
        } catch (const DaoError& e) {
            // A DaoError becomes an error line in the dump and leaves the outcome empty. Any other
            // exception propagates out of runCases.
            g_messages << QStringLiteral("error %1 %2").arg(e.number).arg(escaped(e.description));
        }
        int pages = 0;
        for (const PrintedReport& p : outcome.printed)
            pages += p.document.pageCount();
        // A dump that cannot be written counts as a failure, and the run goes on with the next
        // case.
        if (!writeWhole(run.out.filePath(name + QStringLiteral(".txt")), dumpOf(name, outcome, g_messages))) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(run.out.filePath(name + QStringLiteral(".txt"))));
            ++run.failures;
        }
        // The time covers both running the case and writing its dump.
        std::printf("%-50s %5d pages %3d messages %6lld ms\n", qPrintable(name), pages, int(g_messages.size()),
                    timer.elapsed());
        std::fflush(stdout);
    }
}

} // namespace

int main(int argc, char** argv)
{
    // This comes before QGuiApplication is built, because the platform plugin is chosen when the
    // application starts.
    BenchMain::offscreenUnlessChosen();
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes a full page dump of every report into a folder."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("outdir"), QStringLiteral("The folder the dumps go to."));
    const QCommandLineOption transactions(QStringLiteral("transactions"), QStringLiteral("Transactions (10000)."),
                                          QStringLiteral("n"), QStringLiteral("10000"));
    const QCommandLineOption members(QStringLiteral("members"), QStringLiteral("Members (400)."), QStringLiteral("n"),
                                     QStringLiteral("400"));
    const QCommandLineOption wards(QStringLiteral("wards"), QStringLiteral("Wards (10)."), QStringLiteral("n"),
                                   QStringLiteral("10"));
    const QCommandLineOption groups(QStringLiteral("groups"), QStringLiteral("Account groups of 20 (50)."),
                                    QStringLiteral("n"), QStringLiteral("50"));
    const QCommandLineOption only(QStringLiteral("only"), QStringLiteral("Only the cases whose name holds this text."),
                                  QStringLiteral("text"));
    parser.addOptions({transactions, members, wards, groups, only});
    parser.process(app);
    // Unless exactly one folder is given, showHelp prints the help and exits with code 2.
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    Run run;
    run.out = QDir(parser.positionalArguments().first());
    run.only = parser.value(only);
    // mkpath(".") creates the folder and any missing parents.
    if (!run.out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(run.out.path()));
        return 1;
    }

    // The footer shows the computer's date.
    ProgramServices::setClock([] { return QDateTime(WorkDate, QTime(9, 0)); });
    // Every box a report shows is recorded as a message line and answered at once. The dialogue
    // stays in place until main returns.
    const AnsweringDialogue dialogs([](const ::Outcome::Note& note) {
        g_messages << messageLine(note.text, note.style);
        return answer(note.style);
    });

    BooksGenerator::Congregation sizes;
    // toInt gives 0 for text that is not a number.
    sizes.transactions = parser.value(transactions).toInt();
    sizes.members = parser.value(members).toInt();
    sizes.wards = parser.value(wards).toInt();
    sizes.groups = parser.value(groups).toInt();
    QElapsedTimer timer;
    timer.start();
    // The settings, the member picks and the batch all come after this call, since they read and
    // write the books it provides.
    BooksGenerator::EnsureCongregation(sizes, WorkDate);
    WorkCalendar.setFirstMonthOfFinYear(3);
    CongregationTitle = QStringLiteral("NG Gemeente Varnhol");
    pickMembers();
    makeBatch();
    std::printf("books of %d transactions, %d members in %d wards, %d groups: %lld ms\n", sizes.transactions,
                sizes.members, sizes.wards, sizes.groups, timer.elapsed());

    // The case lists are built only now, after the books exist, because the contribution cases
    // query the accounts while being built.
    Cases reading;
    financialCases(reading);
    documentCases(reading);
    contributionCases(reading);
    wardCases(reading);
    budgetCases(reading);
    receiptCases(reading);
    Cases writing;
    writingCases(writing);

    const struct
    {
        int code;
        const char* name;
    } languages[] = {{0, "af"}, {1, "en"}};
    // Each language runs the whole list of reading cases under its own name prefix before the next
    // language starts.
    for (const auto& l : languages) {
        AppLanguage.setLanguage(l.code);
        runCases(run, QString::fromLatin1(l.name), reading);
    }
    // Clearing comes after every reading case, so their dumps see no cleared postings, and before
    // the reconciliation cases that rely on cleared postings.
    clearBankPostings();
    for (const auto& l : languages) {
        AppLanguage.setLanguage(l.code);
        runCases(run, QString::fromLatin1(l.name), writing);
    }
    // Language 0 is set again once every case has run.
    AppLanguage.setLanguage(0);

    ProgramServices::setClock({});
    // What the books' generator keeps goes before the QGuiApplication.
    BenchMain::runAtEnd();
    // The exit code is 1 when any dump could not be written.
    return run.failures == 0 ? 0 : 1;
}
