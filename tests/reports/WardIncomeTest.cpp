#include "ReportPages.h"
#include "CaseName.h"
#include "OtherProgram.h"
#include "WardsFixture.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"
#include "reports/wards/WardIncomeReport.h"

#include <deque>

namespace {

class WardIncomeTest : public WardsFixture
{
protected:
    // The document made, or null when the report made none.
    const ReportDocument* print(const QString& filter = QStringLiteral("*"), int pageBreaks = 0)
    {
        ReportOptions options;
        options.dateFrom = QDate(2024, 3, 1);
        options.dateTo = QDate(2025, 2, 28);
        options.filter = filter;
        options.pageBreaks = pageBreaks;
        m_results.push_back(WardIncomeReport::Print(options));
        return m_results.back().hasDocument() ? &m_results.back().document() : nullptr;
    }

    // Every result, in order.
    std::deque<ReportResult> m_results;
};

const char* const Head =
    "T:H:Acc No|Name|Total|March|April|May|June|July|August|September|October|November|December|January|February";

QString storedText()
{
    return MainDatabase->QueryDefs()[QStringLiteral("qrySum")]->SQL();
}

// The wards the stored grouping gives when it is run again.
QStringList storedWards()
{
    return TemplateDatabase::rows(QStringLiteral("SELECT DISTINCT Wyk FROM qrySum ORDER BY Wyk"));
}

// Wards on the transactions; Erasmus's 10.00 without a ward and the February 2024 gift before
// the period are left out everywhere. Ward 21's building fund took 20.00 and refunded 35.00 in
// April: +15.00, shown as 15.00, and its ward total is |-500.00 + 15.00| = 485.00. The grand
// total is 180 + 200 + 60 + 485 + 75 = 1,000.00; March 130 + 75, April 50 + 60 - 15, June 200 + 500.
TEST_F(WardIncomeTest, AccountsByWardWithWardAndGrandTotals)
{
    const auto* shown = print();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(ReportPages::headerTexts(*shown, 0),
              (QStringList{"NG Gemeente Varnhol", "Ward Income Statement - 01/03/2024 to 28/02/2025"}));
    ASSERT_EQ(shown->pageCount(), 1);
    EXPECT_EQ(tableRows(*shown, 0),
              (QStringList{
                  "T:Wyk|1||", Head, "003.001|Offerings|180.00|130.00|50.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
                  "T:|Total|180.00|130.00|50.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
                  "Wyk|10||", Head, "003.001|Offerings|200.00|0.00|0.00|0.00|200.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
                  "T:|Total|200.00|0.00|0.00|0.00|200.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
                  "Wyk|1A||", Head, "003.002|Building|60.00|0.00|60.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
                  "T:|Total|60.00|0.00|60.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
                  "Wyk|21||", Head, "003.001|Offerings|500.00|0.00|0.00|0.00|500.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
                  "003.002|Building|15.00|0.00|15.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
                  "T:|Total|485.00|0.00|15.00|0.00|500.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
                  "Wyk|A'dam||", Head, "003.001|Offerings|75.00|75.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
                  "T:|Total|75.00|75.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
                  Head, "|Total|1,000.00|205.00|95.00|0.00|700.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
              }));
}

// Over more than a year the same month of two years shares its column: ward 1's March holds
// March 2024's 130.00 and March 2025's 40.00, its February the 999.00 of February 2024.
TEST_F(WardIncomeTest, AMonthOfTwoYearsAddsUpInItsColumn)
{
    TestBooks().addTransaction(receipt({.tNo = "12", .date = QDate(2025, 3, 9), .memberNo = "M1", .ward = "1",
                                        .lines = {{"003.001", "-40.00"}}}));
    ReportOptions options;
    options.dateFrom = QDate(2024, 2, 1);
    options.dateTo = QDate(2025, 3, 31);
    options.filter = QStringLiteral("1");
    m_results.push_back(WardIncomeReport::Print(options));
    ASSERT_TRUE(m_results.back().hasDocument());
    const QStringList rows = tableRows(m_results.back().document(), 0);
    ASSERT_GE(rows.size(), 3);
    EXPECT_EQ(rows[2], QStringLiteral("003.001|Offerings|1,219.00|170.00|50.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|999.00"));
}

struct FilterCase
{
    const char* name;
    const char* filter;
    QStringList wards;
    const char* grandTotal;
};

class WardIncomeFilterTest : public WardIncomeTest, public ::testing::WithParamInterface<FilterCase>
{
};

TEST_P(WardIncomeFilterTest, OnlyWardsBeginningWithTheFilterAndTheStoredQueryHoldsTheRun)
{
    const auto* shown = print(QString::fromUtf8(GetParam().filter));
    ASSERT_NE(shown, nullptr);
    const QStringList rows = tableRows(*shown, 0);
    QStringList wards;
    for (const QString& row : rows)
        if (row.contains(QStringLiteral("Wyk|")))
            wards << row.section(u'|', 1, 1);
    EXPECT_EQ(wards, GetParam().wards);
    EXPECT_EQ(rows.last(), QStringLiteral("|Total|") + QString::fromUtf8(GetParam().grandTotal));
    EXPECT_EQ(storedWards(), GetParam().wards);
    EXPECT_EQ(TemplateDatabase::rows(QStringLiteral("SELECT DISTINCT Expr1 FROM qrySum WHERE Expr1 < '2024/03' OR Expr1 > '2025/02'")),
              QStringList())
        << "the stored grouping keeps the period (ward 1 gave in February 2024)";
}

INSTANTIATE_TEST_SUITE_P(
    Filters, WardIncomeFilterTest,
    ::testing::Values(
        FilterCase{"Initial", "*", {"1", "10", "1A", "21", "A'dam"},
                   "1,000.00|205.00|95.00|0.00|700.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"},
        FilterCase{"One", "1", {"1", "10", "1A"},
                   "440.00|130.00|110.00|0.00|200.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"},
        FilterCase{"Apostrophe", "A'", {"A'dam"},
                   "75.00|75.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"},
        // Nothing matches: a zero ward total and a zero grand total table.
        FilterCase{"Nothing", "Z", {}, "0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"}),
    CaseName());

TEST_F(WardIncomeTest, NothingMatchingStillHasTheWardTotalRow)
{
    const auto* shown = print(QStringLiteral("Z"));
    ASSERT_NE(shown, nullptr);
    QStringList rows = tableRows(*shown, 0);
    for (QString& row : rows)
        row.remove(u'\n');
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], QStringLiteral("T:|Total|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"));
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("T:H:"))) << "the grand total under its column headers";
}

// With nothing to print the totals lay out as they do under rows: in the rows' size, every
// month caption whole on its line.
TEST_F(WardIncomeTest, NothingMatchingLaysOutTheTotalsAsAFullStatementDoes)
{
    const auto* shown = print(QStringLiteral("Z"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(tableRows(*shown, 0).at(1), QString::fromLatin1(Head));
    const auto* full = print();
    ASSERT_NE(full, nullptr);
    const auto totalFont = [](const ReportDocument& doc) {
        for (const ReportItem& item : doc.pages[0].items)
            if (item.kind == ReportItem::Cell && item.text == QStringLiteral("Total"))
                return doc.font(item.font).size;
        return 0.0;
    };
    EXPECT_EQ(totalFont(m_results.front().document()), totalFont(*full));
    EXPECT_EQ(totalFont(*full), 6.0);
}

TEST_F(WardIncomeTest, PageBreaksPutTheFirstWardOnTheFirstPageAndEveryLaterOneOnANewPage)
{
    const auto* shown = print(QStringLiteral("*"), 1);
    ASSERT_NE(shown, nullptr);
    const ReportDocument& doc = *shown;
    ASSERT_EQ(doc.pageCount(), 5);
    const QStringList wards{"1", "10", "1A", "21", "A'dam"};
    for (int page = 0; page < 5; ++page) {
        const QStringList rows = tableRows(doc, page);
        EXPECT_EQ(rows.first(), QStringLiteral("T:Wyk|") + wards[page] + QStringLiteral("||"));
        // The ward's own total ends its page.
        EXPECT_EQ(rows.filter(QStringLiteral("T:|Total|")).size(), 1) << page;
    }
    EXPECT_TRUE(tableRows(doc, 4).last().startsWith(QStringLiteral("|Total|1,000.00|")));
}

// Unticked, a blank line stands before every ward heading, the first included: each heading
// stands a blank line lower than it would right after what precedes it.
TEST_F(WardIncomeTest, WithoutPageBreaksABlankLinePrecedesEveryWardHeading)
{
    const auto headingTops = [](const ReportDocument& doc) {
        std::vector<std::pair<double, double>> out; // heading top, bottom of what came before
        double bottom = 0;
        for (const ReportItem& item : doc.pages.at(0).items) {
            if (item.role != ReportItem::Body || item.kind != ReportItem::Cell)
                continue;
            if (item.text == QStringLiteral("Wyk"))
                out.emplace_back(item.rect.top(), bottom);
            bottom = std::max(bottom, item.rect.bottom());
        }
        return out;
    };
    const auto broken = headingTops(*print(QStringLiteral("*"), 1));
    const auto together = headingTops(*print(QStringLiteral("*"), 0));
    ASSERT_EQ(together.size(), 5u);
    ASSERT_FALSE(broken.empty());
    const double blankLine = together[0].first - broken[0].first;
    EXPECT_GT(blankLine, 0) << "the first heading too";
    for (std::size_t i = 1; i < together.size(); ++i)
        EXPECT_GE(together[i].first - together[i].second, blankLine * 0.9) << i;
}

// A run that cannot read its figures leaves the query of the previous run.
TEST_F(WardIncomeTest, AFailureAfterTheReplacementLeavesThePreviousStoredQuery)
{
    print(QStringLiteral("1"));
    const QString before = storedText();
    ASSERT_EQ(storedWards(), (QStringList{"1", "10", "1A"}));
    // The cross-tab reads the account names; the stored grouping does not.
    exec(QStringLiteral("DROP TABLE Accounts"));
    exec(QStringLiteral("CREATE TABLE Accounts (AccNo TEXT(7), AccType LONG)"));
    exec(QStringLiteral("INSERT INTO Accounts (AccNo, AccType) VALUES ('003.001', 3)"));
    EXPECT_THROW(print(QStringLiteral("A")), DaoError);
    EXPECT_EQ(m_results.size(), 1u) << "no second printout";
    EXPECT_EQ(storedText(), before);
}

// Another program may save while the report reads: qrySum is replaced in a transaction of its
// own, so at no read of the figures does the report hold the file's write lock.
TEST_F(WardIncomeTest, AnotherProgramMaySaveWhileTheFiguresAreRead)
{
    OtherProgram other(*MainDatabase);
    int reads = 0;
    const StatementWatch watch(*MainDatabase, [&](const QString& sql) {
        if (sql.trimmed().startsWith(QStringLiteral("SELECT"), Qt::CaseInsensitive)
            && (sql.contains(QStringLiteral("TLines"), Qt::CaseInsensitive)
                || sql.contains(QStringLiteral("Transactions"), Qt::CaseInsensitive))) {
            ++reads;
            other.beginSave();
        }
    });
    ASSERT_NE(print(), nullptr);
    EXPECT_GE(reads, 2) << "the transactions and the lines";
    EXPECT_EQ(other.refused(), QStringList());
    EXPECT_EQ(storedWards(), (QStringList{"1", "10", "1A", "21", "A'dam"}));
}

} // namespace
