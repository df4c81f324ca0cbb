#include "ContributionsFixture.h"
#include "ReportPages.h"

#include "foundation/Globals.h"
#include "reports/contributions/NoContributionsReport.h"

namespace {

class NoContributionsTest : public ContributionsFixture
{
protected:
    static ReportDocument print(const QDate& from, const QDate& to, int onlyPledged = 0, int pageBreaks = 0)
    {
        ReportOptions o;
        o.dateFrom = from;
        o.dateTo = to;
        o.summary = onlyPledged;
        o.pageBreaks = pageBreaks;
        return documentOf(NoContributionsReport::Print(o));
    }
};

const char* const Header = "H:Member no|Name|Promise";
// Rows without a ward come before any ward heading sets the smaller font: the caption still
// fits its column, set smaller, rather than breaking.
const char* const FirstHeader = "T:H:Member no|Name|Promise";

// March (financial month 1): Adams and Botha gave; Fourie's transactions of 29 February and
// 1 April lie just outside, Du Toit's of 5 April too. Pledges of March: Fourie 5.00; O'Neill
// 10.00 + 1.00 + 30.00 over three accounts; Du Toit (next year only), Els and Grobler none.
TEST_F(NoContributionsTest, MembersWithoutAnyTransactionInTheRangeByWard)
{
    const ReportDocument& doc = print(QDate(2024, 3, 1), QDate(2024, 3, 31));
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(ReportPages::headerTexts(doc, 0),
              (QStringList{"NG Gemeente Varnhol", "Members that have made no contributions - 01/03/2024 to 31/03/2024"}));
    const QString h = QStringLiteral("T:") + QString::fromLatin1(Header);
    EXPECT_EQ(tableRows(doc, 0), (QStringList{FirstHeader, "G7|Grobler, T| ", "D4|Du Toit, M| ", h, "E5|Els, R| ",
                                              "F6|Fourie, S|5.00", "O'3|O'Neill, K|41.00", "T:H:||Promises", "||46.00"}));
    EXPECT_EQ(texts(doc, 0), (QStringList{"Ward : 2", "Total", "Page 1 of 1"}));
}

TEST_F(NoContributionsTest, AnyTransactionTypeInTheRangeLeavesTheMemberOut)
{
    // April: Adams's receipt, Fourie's journal on the loans account, Du Toit's receipt; May:
    // Adams's cheque (a refund), Botha's receipt; June: O'Neill's deposit.
    const QStringList rows = tableRows(print(QDate(2024, 4, 1), QDate(2024, 6, 30)), 0);
    EXPECT_EQ(rows, (QStringList{FirstHeader, "G7|Grobler, T| ",
                                 QStringLiteral("T:") + QString::fromLatin1(Header), "E5|Els, R| ", "T:H:||Promises", "|| "}));
}

TEST_F(NoContributionsTest, OnlyMembersWithPromisesListsEachOnceWithTheSumOfTheirAccounts)
{
    // July and August, financial months 5 and 6: nobody gave. Fourie 2 x 5.00; O'Neill
    // 2 x 10.00 + 5.00 + 6.00 + 2 x 30.00; Adams 2 x 100.00 + 2 x 50.00; Botha 2 x 120.00.
    const QStringList rows = tableRows(print(QDate(2024, 7, 10), QDate(2024, 8, 5), 1), 0);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("T:") + QString::fromLatin1(Header), "A1|Adams, P|300.00", "B2|Botha, J|240.00",
                                 QStringLiteral("T:") + QString::fromLatin1(Header), "F6|Fourie, S|10.00",
                                 "O'3|O'Neill, K|91.00", "T:H:||Promises", "||641.00"}));
}

TEST_F(NoContributionsTest, PageBreaksBeforeEachLaterWardNeverForAMissingOne)
{
    // The members without a ward (Null, then "") share the first page.
    const ReportDocument& doc = print(QDate(2024, 7, 1), QDate(2024, 8, 31), 0, 1);
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(tableRows(doc, 0), (QStringList{FirstHeader, "G7|Grobler, T| ",
                                              "D4|Du Toit, M| "}));
    EXPECT_EQ(texts(doc, 1).first(), QStringLiteral("Ward : 1"));
    EXPECT_EQ(texts(doc, 2).first(), QStringLiteral("Ward : 2"));
    EXPECT_EQ(tableRows(doc, 2).last(), QStringLiteral("||641.00"));
}

TEST_F(NoContributionsTest, EveryoneGaveLeavesTheTotalBlockWithABlankAmount)
{
    // Els and Grobler get a transaction too, and every one is moved onto 1 April.
    TestBooks()
        .addTransaction(gift({.tNo = "T11", .date = QDate(2024, 4, 1), .type = "R", .memberNo = "E5", .ward = "2",
                              .lines = {{"003.001", "-1.00"}}}))
        .addTransaction(gift({.tNo = "T12", .date = QDate(2024, 4, 1), .type = "R", .memberNo = "G7", .ward = QString(),
                              .lines = {{"003.001", "-1.00"}}}));
    exec(QStringLiteral("UPDATE Transactions SET TDate = #04/01/2024#"));
    const ReportDocument& doc = print(QDate(2024, 4, 1), QDate(2024, 4, 1));
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(tableRows(doc, 0), (QStringList{"T:H:||Promises", "|| "}));
    EXPECT_EQ(texts(doc, 0), (QStringList{"Total", "Page 1 of 1"}));
}

TEST_F(NoContributionsTest, ADateOutsideTheYearIsRefused)
{
    ReportOptions o;
    o.dateFrom = QDate(2024, 3, 1);
    o.dateTo = QDate(2025, 3, 1);
    const ReportResult result = NoContributionsReport::Print(o);
    EXPECT_FALSE(result.hasDocument());
    ASSERT_EQ(result.messages().size(), 1u);
    EXPECT_EQ(result.message(), QStringLiteral("Report dates must be in current fin year"));
    EXPECT_TRUE(m_boxes.shown().empty());
}

} // namespace
