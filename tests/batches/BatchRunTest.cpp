/*
 * Tests batch runs against the fixture's database. A table of cases adds batch transactions, runs
 * batch "1" on 20 June 2024, and compares the stored ledger, the serial series, the ledger lines,
 * the message boxes and the first report page with what each case lists. Single tests cover a
 * second run, an unticked print choice, the report layout, a batch with nothing tagged,
 * month-first locales, the 1900 date, a failure rolled back, a transaction deleted mid-run, a
 * write-locked file and the frmPostBatch dialog. Every run goes through BatchRunFixture::run, so
 * any box Run() shows by itself fails the test.
 */
#include "CaseName.h"
#include "BatchRunFixture.h"
#include "WriteLock.h"
#include "ReportPages.h"

#include "batches/BatchRun.h"
#include "batches/ui/frmPostBatch.h"
#include "foundation/Globals.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>

namespace {

using Tx = BatchRunFixture::Tx;
// Short aliases for the fixture's account numbers.
const QString& Bank = BatchRunFixture::Bank;
const QString& Offering = BatchRunFixture::Offering;
const QString& Donations = BatchRunFixture::Donations;
const QString& Salaries = BatchRunFixture::Salaries;
// The run date every case uses; it is why the ledger strings end in 2024-06-20.
const QDate RunDate(2024, 6, 20);

// Defaults: no typed document number, and print on, so one report is produced.
BatchRun::Options options(bool useDocNo = false, const QString& docNo = QString(), bool print = true)
{
    BatchRun::Options o;
    o.batchNo = QStringLiteral("1");
    o.batchName = QStringLiteral("Monthly");
    o.runDate = RunDate;
    o.useDocNo = useDocNo;
    o.docNo = docNo;
    o.print = print;
    return o;
}

// A receipt of the amount: the bank debited, the offering credited.
Tx receipt(const char* detail, QVariant docNo = QVariant(), const char* amount = "10.00", const char* credit = "-10.00")
{
    Tx t;
    t.tType = "R";
    t.detail = detail;
    t.docNo = std::move(docNo);
    // Positive amounts are debits and negative ones credits; the report prints a credit without
    // its sign under Credit.
    t.lines = {{Bank, amount}, {Offering, credit}};
    return t;
}

Tx typed(const char* tType, const char* detail, QVariant docNo = QVariant())
{
    // The receipt's 10.00 lines are kept, and only the type changes.
    Tx t = receipt(detail, std::move(docNo));
    t.tType = tType;
    return t;
}

// What one case expects; an empty list is not checked.
struct RunCase
{
    const char* name;
    std::vector<Tx> batch;
    // With useDocNo, docNo replaces both a transaction's own number and any series number.
    bool useDocNo = false;
    const char* docNo = "";
    QStringList ledger;   // "TType|DocNo|TDetail|Notes|Wyk|date"
    QString series;       // empty: not checked
    QStringList report;   // the run report's table rows on page 1
    // Lines are checked by a separate flag because an empty expected list is itself an
    // expectation, as in TransactionWithoutLinesPostsAHeaderOnly.
    bool checkLines = false;
    QStringList lines;    // "TNo|TSeq|AccNo|Amount"
    QStringList messages; // the program's message boxes, in order
};

// GoogleTest prints a parameter with this; printing only the name keeps failure output short.
void PrintTo(const RunCase& c, std::ostream* out)
{
    *out << c.name;
}

const QString Posted = QStringLiteral("Batch Posted");
// The heading row of the run report's table, as ReportPages::tableRows renders it.
const QString Head = QStringLiteral("T:H:Type|Doc no|Detail|Acc no|Acc Name|Debit|Credit|District");

std::vector<RunCase> runCases()
{
    std::vector<RunCase> cases;
    {
        // The untagged transaction is skipped; the tagged ones post in detail order, so "B levy"
        // comes before "C rent". Both carry their own numbers, so no series moves.
        RunCase c{"OnlyTaggedPostInDetailOrderOnTheRunDate", {}};
        Tx untagged = receipt("A first but untagged", QVariant(), "5.00", "-5.00");
        untagged.post = false;
        c.batch = {receipt("C rent", QStringLiteral("R7"), "30.00", "-30.00"), untagged,
                   receipt("B levy", QStringLiteral("R8"), "20.00", "-20.00")};
        c.ledger = {"R|R8|B levy|||2024-06-20", "R|R7|C rent|||2024-06-20"};
        c.series = QStringLiteral("BCHEQUE=0 BRECEIPT=0 BJOURNAL=0 BDEPOSIT=0");
        c.messages = {Posted};
        cases.push_back(c);
    }
    {
        RunCase c{"OwnNumbersKeptOthersFromTheirSeries", {}};
        // Trace: CH100 is kept; cheque "2" takes BCHEQUE 1; receipt "3" takes BRECEIPT 1; cheque
        // "4", whose number is an empty string, is treated as unnumbered and takes BCHEQUE 2; J
        // and D take 1 each; R9 is kept.
        c.batch = {typed("C", "1", QStringLiteral("CH100")), typed("C", "2"), typed("R", "3"),
                   typed("C", "4", QStringLiteral("")), typed("J", "5"), typed("D", "6"), typed("R", "7", QStringLiteral("R9"))};
        c.ledger = {"C|CH100|1|||2024-06-20", "C|1|2|||2024-06-20", "R|1|3|||2024-06-20", "C|2|4|||2024-06-20",
                    "J|1|5|||2024-06-20",     "D|1|6|||2024-06-20", "R|R9|7|||2024-06-20"};
        c.series = QStringLiteral("BCHEQUE=2 BRECEIPT=1 BJOURNAL=1 BDEPOSIT=1");
        cases.push_back(c);
    }
    {
        // A number the ledger holds for the type is passed over; another type's is not.
        RunCase c{"SeriesPassesOverNumbersTheLedgerHoldsForTheType", {}};
        // Receipt "1" already holds number 1, so receipt "2" skips it and takes 2; the cheque
        // still takes 1, because that number belongs to the R type.
        c.batch = {typed("R", "1", QStringLiteral("1")), typed("R", "2"), typed("C", "3")};
        c.ledger = {"R|1|1|||2024-06-20", "R|2|2|||2024-06-20", "C|1|3|||2024-06-20"};
        c.series = QStringLiteral("BCHEQUE=1 BRECEIPT=2 BJOURNAL=0 BDEPOSIT=0");
        cases.push_back(c);
    }
    {
        RunCase c{"TypedNumberForEveryPostingAndNoSeriesTouched", {}};
        c.batch = {typed("C", "1", QStringLiteral("CH100")), typed("R", "2")};
        // X7 overrides even CH100, and no counter advances.
        c.useDocNo = true;
        c.docNo = "X7";
        c.ledger = {"C|X7|1|||2024-06-20", "R|X7|2|||2024-06-20"};
        c.series = QStringLiteral("BCHEQUE=0 BRECEIPT=0 BJOURNAL=0 BDEPOSIT=0");
        cases.push_back(c);
    }
    {
        RunCase c{"TypedEmptyNumberForEveryPosting", {}};
        c.batch = {typed("C", "1", QStringLiteral("CH100")), typed("D", "2")};
        // With the typed number empty, every posting stores an empty DocNo rather than a series
        // number.
        c.useDocNo = true;
        c.ledger = {"C||1|||2024-06-20", "D||2|||2024-06-20"};
        c.series = QStringLiteral("BCHEQUE=0 BRECEIPT=0 BJOURNAL=0 BDEPOSIT=0");
        cases.push_back(c);
    }
    {
        RunCase c{"OtherTypeGetsAnEmptyNumber", {}};
        // Type X has none of the four series keys, so it gets an empty DocNo and nothing moves.
        c.batch = {typed("X", "1")};
        c.ledger = {"X||1|||2024-06-20"};
        c.series = QStringLiteral("BCHEQUE=0 BRECEIPT=0 BJOURNAL=0 BDEPOSIT=0");
        cases.push_back(c);
    }
    {
        RunCase c{"RowsTotalsAndSummaryOfOneSplitTransaction", {}};
        Tx t;
        t.tType = "C";
        t.docNo = QStringLiteral("CH5");
        t.detail = "Stipend";
        t.wyk = "W3";
        // The transaction's header fields appear only on its first line; the debit total of 100.00
        // equals the credits of 60.00 + 40.00; the summary lists the accounts in their
        // first-appearance order.
        t.lines = {{Salaries, "100.00"}, {Bank, "-60.00"}, {Donations, "-40.00"}};
        c.batch = {t};
        c.report = {Head,
                    "C|CH5|Stipend|008.004|Salaries|100.00||W3",
                    "|||008.001|Bank||60.00|",
                    "|||008.003|Donations||40.00|",
                    "T:||||Total|100.00|100.00|",
                    "T:H:Acc no|Acc Name|Debit|Credit",
                    "008.004|Salaries|100.00|",
                    "008.001|Bank||60.00",
                    "008.003|Donations||40.00"};
        cases.push_back(c);
    }
    {
        RunCase c{"ZeroAmountUnderDebitAndNetZeroUnderCredit", {}};
        Tx first;
        first.detail = "1";
        // Debits are 50 + 0 + 20 + 30 = 100 and credits 50 + 50 = 100. In the summary, Bank nets
        // 50 - 50 = 0 and Offering nets -50 + 20 = -30, so both go under Credit, as does
        // Donations' 0. The zero line itself stays under Debit.
        first.lines = {{Bank, "50.00"}, {Offering, "-50.00"}, {Donations, "0"}};
        Tx second;
        second.tType = "J";
        second.detail = "2";
        second.lines = {{Offering, "20.00"}, {Bank, "-50.00"}, {Salaries, "30.00"}};
        c.batch = {first, second};
        c.report = {Head,
                    "R|1|1|008.001|Bank|50.00||",
                    "|||008.002|Offering||50.00|",
                    "|||008.003|Donations|0.00||",
                    "J|1|2|008.002|Offering|20.00||",
                    "|||008.001|Bank||50.00|",
                    "|||008.004|Salaries|30.00||",
                    "T:||||Total|100.00|100.00|",
                    "T:H:Acc no|Acc Name|Debit|Credit",
                    "008.001|Bank||0.00",
                    "008.002|Offering||30.00",
                    "008.003|Donations||0.00",
                    "008.004|Salaries|30.00|"};
        cases.push_back(c);
    }
    {
        RunCase c{"TransactionWithoutLinesPostsAHeaderOnly", {}};
        Tx empty;
        empty.tType = "J";
        empty.detail = "Empty";
        empty.docNo = QStringLiteral("J1");
        c.batch = {empty};
        c.ledger = {"J|J1|Empty|||2024-06-20"};
        // An empty expected lines list means no TLines rows may be stored; the report holds only
        // the total row.
        c.checkLines = true;
        c.report = {"T:||||Total|0.00|0.00|"};
        cases.push_back(c);
    }
    {
        RunCase c{"ZeroMainLineWithSplitsPostsEveryLine", {}};
        Tx t;
        t.tType = "J";
        t.detail = "Transfer";
        t.docNo = QStringLiteral("J2");
        t.lines = {{Bank, "0"}, {Offering, "25.00"}, {Donations, "-25.00"}};
        c.batch = {t};
        c.checkLines = true;
        // The zero Bank line is still stored, at TSeq 0, under the ledger's TNo "1".
        c.lines = {"1|0|008.001|0.00", "1|1|008.002|25.00", "1|2|008.003|-25.00"};
        cases.push_back(c);
    }
    {
        RunCase c{"RefusedPostingIsCountedAndItsNumberOfferedAgain", {}};
        Tx bad = receipt("2");
        // The line with an empty account makes the engine refuse this posting only. Receipt "3"
        // then takes number 2, the one the refused posting was offered, so BRECEIPT ends at 2.
        bad.lines = {{Bank, "10.00"}, {QString(), "-10.00"}};
        c.batch = {receipt("1"), bad, receipt("3")};
        c.ledger = {"R|1|1|||2024-06-20", "R|2|3|||2024-06-20"};
        c.series = QStringLiteral("BCHEQUE=0 BRECEIPT=2 BJOURNAL=0 BDEPOSIT=0");
        c.messages = {QStringLiteral("Invalid transaction data\nInvalid account no"),
                      QStringLiteral("Batch posted, but 1 transaction(s) could not be posted")};
        cases.push_back(c);
    }
    return cases;
}

class BatchRunCases : public ::testing::TestWithParam<RunCase>
{
protected:
    BatchRunFixture m_f;
};

TEST_P(BatchRunCases, Run)
{
    const RunCase& c = GetParam();
    // Batch transaction numbers follow the case's order, 1 to n.
    for (const Tx& tx : c.batch)
        m_f.add(tx);
    // A snapshot taken so the run can be shown to leave the batch tables unchanged.
    const QStringList before = BatchRunFixture::batchTables();

    m_f.run(BatchRun(options(c.useDocNo, QString::fromLatin1(c.docNo))));

    if (!c.ledger.isEmpty()) {
        EXPECT_EQ(BatchRunFixture::ledger(), c.ledger);
    }
    if (!c.series.isEmpty()) {
        EXPECT_EQ(BatchRunFixture::series(), c.series);
    }
    if (c.checkLines) {
        EXPECT_EQ(BatchRunFixture::ledgerLines(), c.lines);
    }
    if (!c.messages.isEmpty()) {
        EXPECT_EQ(m_f.boxes().prompts(), c.messages);
    }
    // Print is on by default, so every case must yield exactly one report, even when no line is
    // posted.
    ASSERT_EQ(m_f.reports().size(), 1u);
    if (!c.report.isEmpty()) {
        EXPECT_EQ(ReportPages::tableRows(m_f.reports().front().document, 0), c.report);
    }
    EXPECT_EQ(BatchRunFixture::batchTables(), before) << "the run changes nothing in the batch";
    // LastPost is set to the run date at midnight.
    EXPECT_EQ(BatchRunFixture::rows(QStringLiteral("SELECT Format$(LastPost, 'yyyy-mm-dd hh:nn') FROM Batches")),
              QStringList{"2024-06-20 00:00"});
}

INSTANTIATE_TEST_SUITE_P(Batches, BatchRunCases, ::testing::ValuesIn(runCases()),
                         CaseName());

class BatchRunTest : public ::testing::Test
{
protected:
    BatchRunFixture m_f;
};

TEST_F(BatchRunTest, ASecondRunPostsAgainUnderNewNumbersAndLeavesTheTags)
{
    // The second run posts the same tagged transactions again, because the tags stay; receipt "1"
    // takes number 1 and then 2, while CH1 is kept both times, and TNo runs from 1 to 4.
    m_f.add(receipt("1"));
    Tx untagged = receipt("2");
    untagged.post = false;
    m_f.add(untagged);
    m_f.add(typed("C", "3", QStringLiteral("CH1")));
    const QStringList before = BatchRunFixture::batchTables();

    m_f.run(BatchRun(options()));
    m_f.run(BatchRun(options()));

    EXPECT_EQ(BatchRunFixture::ledger(), (QStringList{"R|1|1|||2024-06-20", "C|CH1|3|||2024-06-20", "R|2|1|||2024-06-20",
                                                      "C|CH1|3|||2024-06-20"}));
    EXPECT_EQ(BatchRunFixture::rows(QStringLiteral("SELECT TNo FROM Transactions ORDER BY Val(TNo)")),
              (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(BatchRunFixture::batchTables(), before);
}

TEST_F(BatchRunTest, UntickedPrintMakesTheReportButShowsNothing)
{
    m_f.add(receipt("1"));
    m_f.run(BatchRun(options(false, QString(), false)));
    // The report is built but not passed on, while posting and the "Batch Posted" box still
    // happen.
    EXPECT_TRUE(m_f.reports().empty());
    EXPECT_EQ(BatchRunFixture::ledger().size(), 1);
    EXPECT_EQ(m_f.boxes().prompts(), QStringList{Posted});
}

TEST_F(BatchRunTest, ReportIsLandscapeWithTheRunTitleAndNumberedPages)
{
    m_f.add(receipt("1"));
    m_f.run(BatchRun(options()));
    ASSERT_EQ(m_f.reports().size(), 1u);
    const ReportDocument& doc = m_f.reports().front().document;
    ASSERT_EQ(doc.pageCount(), 1);
    // Landscape means each page is wider than it is tall.
    EXPECT_GT(doc.pages[0].width, doc.pages[0].height);
    const QStringList header = ReportPages::headerTexts(doc, 0);
    EXPECT_TRUE(header.contains(QStringLiteral("NG Gemeente Varnhol"))) << header.join(u'/').toStdString();
    EXPECT_TRUE(header.contains(QStringLiteral("Batch run - Monthly"))) << header.join(u'/').toStdString();
    EXPECT_TRUE(header.contains(QStringLiteral("20/06/2024"))) << header.join(u'/').toStdString();
    EXPECT_TRUE(ReportPages::texts(doc, 0).contains(QStringLiteral("Page 1 of 1")));
}

TEST_F(BatchRunTest, NoTaggedTransactionMessagesAndChangesNothing)
{
    Tx untagged = receipt("1");
    untagged.post = false;
    m_f.add(untagged);
    m_f.run(BatchRun(options()));
    EXPECT_EQ(m_f.boxes().prompts(), QStringList{"No transactions to post"});
    EXPECT_TRUE(m_f.reports().empty());
    EXPECT_TRUE(BatchRunFixture::ledger().isEmpty());
    // LastPost stays Null, which reads back as an empty string.
    EXPECT_EQ(BatchRunFixture::rows(QStringLiteral("SELECT LastPost FROM Batches")), QStringList{""});
}

TEST_F(BatchRunTest, MonthFirstDateSettingsKeepTheDayOfLastPost)
{
    const QLocale saved;
    // Under a month-first default locale, 3 February must not be read as 2 March; the saved
    // default is restored before the checks.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_f.add(receipt("1"));
    BatchRun::Options o = options();
    o.runDate = QDate(2024, 2, 3);
    m_f.run(BatchRun(o));
    QLocale::setDefault(saved);
    EXPECT_EQ(BatchRunFixture::rows(QStringLiteral("SELECT Format$(LastPost, 'yyyy-mm-dd hh:nn') FROM Batches")),
              QStringList{"2024-02-03 00:00"});
    EXPECT_EQ(BatchRunFixture::ledger().value(0).section(u'|', 5), QStringLiteral("2024-02-03"));
}

TEST_F(BatchRunTest, ThePlaceholderDateIsRefusedBeforeAnything)
{
    m_f.add(receipt("1"));
    BatchRun::Options o = options();
    // The run refuses 1900-01-01 as an invalid date before it writes anything.
    o.runDate = QDate(1900, 1, 1);
    m_f.run(BatchRun(o));
    EXPECT_EQ(m_f.boxes().prompts(), QStringList{"Invalid transaction data\nInvalid date"});
    EXPECT_TRUE(BatchRunFixture::ledger().isEmpty());
    EXPECT_TRUE(m_f.reports().empty());
    EXPECT_EQ(BatchRunFixture::rows(QStringLiteral("SELECT LastPost FROM Batches")), QStringList{""});
}

// A run whose database fails after the second posting.
class FailingRun : public BatchRun
{
public:
    using BatchRun::BatchRun;

protected:
    // Called after each posting; throwing on the second one makes the database fail midway. The
    // code 3051 is passed as given.
    void AfterPosting(const clsTransaction&, bool) override
    {
        if (++m_count == 2)
            throw DaoError(3051, QStringLiteral("The disk is gone"));
    }

private:
    int m_count = 0;
};

// A run is stored whole or not at all: one stopped half way leaves nothing to post twice.
TEST_F(BatchRunTest, AnErrorStopsTheRunAndTakesItAllBack)
{
    for (const char* detail : {"1", "2", "3"})
        m_f.add(receipt(detail));
    // With three receipts and a failure after the second, the run reports "2 of 3" and takes
    // everything back: an empty ledger, every series and TNO at 0, and LastPost empty.
    FailingRun run(options());
    m_f.run(run);

    // The engine's reason in the platform's box, then what is stored in the program's.
    EXPECT_EQ(m_f.boxes().prompts(),
              (QStringList{"The disk is gone", "Batch run stopped after 2 of 3 transactions: nothing was posted"}));
    // Exactly two boxes: the engine's reason in the platform's captions, then the program's
    // summary, both with the Exclamation style.
    ASSERT_EQ(m_f.boxes().shown().size(), 2u);
    EXPECT_EQ(m_f.boxes().shown()[0].captions, BoxCodes::Captions::Platform);
    EXPECT_EQ(m_f.boxes().shown()[0].style, BoxCodes::Exclamation);
    EXPECT_EQ(m_f.boxes().shown()[1].captions, BoxCodes::Captions::Program);
    EXPECT_EQ(m_f.boxes().shown()[1].style, BoxCodes::Exclamation);
    EXPECT_TRUE(m_f.reports().empty()) << "the unfinished report is discarded";
    EXPECT_TRUE(BatchRunFixture::ledger().isEmpty());
    EXPECT_EQ(BatchRunFixture::series(), QStringLiteral("BCHEQUE=0 BRECEIPT=0 BJOURNAL=0 BDEPOSIT=0"));
    EXPECT_EQ(BatchRunFixture::rows(QStringLiteral("SELECT SerialNo FROM SerialNumbers WHERE KeyName = 'TNO'")),
              QStringList{"0"});
    EXPECT_EQ(BatchRunFixture::rows(QStringLiteral("SELECT LastPost FROM Batches")), QStringList{""});

    // Run again, it posts each once.
    m_f.run(BatchRun(options()));
    EXPECT_EQ(BatchRunFixture::ledger(),
              (QStringList{"R|1|1|||2024-06-20", "R|2|2|||2024-06-20", "R|3|3|||2024-06-20"}));
}

TEST_F(BatchRunTest, ATransactionGoneBeforeItsTurnIsNotPostedAndTheRunGoesOn)
{
    m_f.add(receipt("1"));
    const QString gone = m_f.add(receipt("2"));
    m_f.add(receipt("3"));
    BatchRun run(options(false, QString(), false));
    // Deleted by another user after the run listed the tagged transactions.
    run.setProgress([&gone](int step, int) {
        if (step == 1) {
            BatchRunFixture::exec(QStringLiteral("DELETE FROM BatchTLines WHERE TNo = ?"), {gone});
            BatchRunFixture::exec(QStringLiteral("DELETE FROM BatchTransactions WHERE TNo = ?"), {gone});
        }
    });
    m_f.run(run);

    // The vanished transaction counts as failed, while the other two post.
    EXPECT_EQ(run.Posted(), 2);
    EXPECT_EQ(run.Failed(), 1);
    QStringList details;
    for (const QString& row : BatchRunFixture::ledger())
        details << row.section(u'|', 2, 2);
    EXPECT_EQ(details, (QStringList{"1", "3"}));
    // The vanished transaction must not leave a header stored without lines.
    EXPECT_EQ(BatchRunFixture::rows(QStringLiteral("SELECT Count(*) FROM Transactions WHERE TNo NOT IN (SELECT TNo FROM TLines)")),
              QStringList{"0"})
        << "no transaction without its lines";
    ASSERT_FALSE(m_f.boxes().shown().empty());
    // The first box shown has the Critical style.
    EXPECT_EQ(m_f.boxes().shown()[0].style, BoxCodes::Critical);
}

TEST_F(BatchRunTest, AFileLockedByAnotherProgramStopsTheRunBeforeAnyPosting)
{
    m_f.add(receipt("1"));
    m_f.add(receipt("2"));
    {
        // The lock lasts only for this scope. The run facing it posts nothing and shows one
        // platform box and one "0 of 2" program box.
        WriteLock lock(MainDatabase->Name());
        BatchRun run(options());
        m_f.run(run);
        EXPECT_EQ(run.Posted(), 0);
    }
    EXPECT_TRUE(BatchRunFixture::ledger().isEmpty());
    EXPECT_EQ(BatchRunFixture::series(), QStringLiteral("BCHEQUE=0 BRECEIPT=0 BJOURNAL=0 BDEPOSIT=0"));
    EXPECT_EQ(BatchRunFixture::rows(QStringLiteral("SELECT LastPost FROM Batches")), QStringList{""});
    ASSERT_EQ(m_f.boxesIn(BoxCodes::Captions::Platform).size(), 1u) << "the engine's reason, once";
    EXPECT_EQ(m_f.textsIn(BoxCodes::Captions::Program),
              QStringList{"Batch run stopped after 0 of 2 transactions: nothing was posted"});
    EXPECT_EQ(m_f.boxes().shown().size(), 2u) << "nothing else";
    EXPECT_TRUE(m_f.reports().empty());
}

TEST_F(BatchRunTest, DialogCancelPostsNothing)
{
    m_f.add(receipt("1"));
    frmPostBatch dialog;
    dialog.setBatchNo(QStringLiteral("1"));
    dialog.setBatchName(QStringLiteral("Monthly"));
    dialog.show();
    // Cancel closes the dialog without posting, without a preview and without setting LastPost.
    dialog.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(BatchRunFixture::ledger().isEmpty());
    EXPECT_TRUE(m_f.previews().shown().empty());
    EXPECT_EQ(BatchRunFixture::rows(QStringLiteral("SELECT LastPost FROM Batches")), QStringList{""});
}

// Enter after typing the date runs the batch under that date; it used to cancel without a word.
TEST_F(BatchRunTest, EnterAfterTypingTheDateRunsTheBatch)
{
    m_f.add(receipt("1"));
    frmPostBatch dialog;
    dialog.setBatchNo(QStringLiteral("1"));
    dialog.setBatchName(QStringLiteral("Monthly"));
    dialog.findChild<QCheckBox*>(QStringLiteral("optPrint"))->setChecked(false);
    dialog.show();
    BatchRunFixture::typeDateAndEnter(dialog, QStringLiteral("20/06/2024"));
    // typeDateAndEnter's ASSERT returns only from the helper, so the test stops here itself.
    if (HasFatalFailure())
        return;
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(BatchRunFixture::ledger(), (QStringList{"R|1|1|||2024-06-20"}));
}

TEST_F(BatchRunTest, DialogRunsWithItsDateNumberAndPrintChoice)
{
    m_f.add(receipt("1"));
    m_f.add(receipt("2"));
    frmPostBatch dialog;
    dialog.setBatchNo(QStringLiteral("1"));
    dialog.setBatchName(QStringLiteral("Monthly"));
    dialog.show();
    EXPECT_EQ(dialog.RunOptions().runDate, QDate(2024, 6, 15)) << "the work date";
    EXPECT_FALSE(dialog.findChild<QCheckBox*>(QStringLiteral("chkDocNo"))->isChecked());
    EXPECT_TRUE(dialog.findChild<QCheckBox*>(QStringLiteral("optPrint"))->isChecked());
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("txtDocNo"))->maxLength(), 20);
    // Ticking chkDocNo with "JUNE" gives both postings DocNo JUNE; txtDocNo accepts at most 20
    // characters.
    dialog.findChild<QCheckBox*>(QStringLiteral("chkDocNo"))->setChecked(true);
    dialog.findChild<QLineEdit*>(QStringLiteral("txtDocNo"))->setText(QStringLiteral("JUNE"));
    dialog.findChild<QCheckBox*>(QStringLiteral("optPrint"))->setChecked(false);
    dialog.findChild<QPushButton*>(QStringLiteral("cmdRun"))->click();

    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(BatchRunFixture::ledger(), (QStringList{"R|JUNE|1|||2024-06-15", "R|JUNE|2|||2024-06-15"}));
    EXPECT_TRUE(m_f.previews().shown().empty());
    // The progress bar's maximum is the number of tagged transactions, and it ends full.
    const auto* bar = dialog.findChild<QProgressBar*>(QStringLiteral("ProgressBar"));
    EXPECT_EQ(bar->maximum(), 2);
    EXPECT_EQ(bar->value(), 2);
}

} // namespace
