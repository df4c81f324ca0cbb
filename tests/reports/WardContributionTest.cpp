/*
 * Tests the ward contribution report by printing it over the March 2024 to February 2025 year and
 * comparing what it lays out with expected strings. The fixture's print builds the options, calls
 * WardContributionReport::Print and keeps every result. Tests then read the header texts, the "Wyk
 * : " ward headings and the table rows that tableRows joins with "|". Parameterized cases cover
 * the ward filter. Other cases cover page breaks, a missing account selection, an account with no
 * data, and a deleted or replaced qryWyksInkomste stored query.
 */
#include "ReportPages.h"
#include "CaseName.h"
#include "WardsFixture.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"
#include "reports/ui/ReportRun.h"
#include "reports/wards/WardContributionReport.h"

#include <deque>

namespace {

class WardContributionTest : public WardsFixture
{
protected:
    // The document made, or null when the report made none (its result is the last of m_results).
    const ReportDocument* print(const QString& filter = QStringLiteral("*"), int level = 1, int pageBreaks = 0,
                                const QStringList& accounts = {QStringLiteral("003.001")})
    {
        ReportOptions options;
        // The period is one full year from March, so the twelve month columns run from March to
        // February in the expected rows.
        options.dateFrom = QDate(2024, 3, 1);
        options.dateTo = QDate(2025, 2, 28);
        options.filter = filter;
        options.level = level;
        options.pageBreaks = pageBreaks;
        options.accounts = accounts;
        // A std::deque keeps references to earlier elements valid on push_back, so a pointer
        // returned by an earlier print still points at its document after later prints.
        m_results.push_back(WardContributionReport::Print(options));
        return m_results.back().hasDocument() ? &m_results.back().document() : nullptr;
    }

    // Every result, in the order print made them; the last is the one the latest call returned.
    std::deque<ReportResult> m_results;
};

// The header row: the name column, an unnamed label column (Contrib, Promise, Diff), the period
// total and then one column per month.
const char* const Head = "H:Name||Total|March|April|May|June|July|August|September|October|November|December|January|February";
// The Promise row of a member without a pledge: every amount cell is empty.
const char* const NoPromise = "|Promise|||||||||||||";
// The group's Promises row when none of its members pledged: zero in every column.
const char* const NoPromises = "|Promises|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00";

QString head(bool newTable = true)
{
    // tableRows marks the first row of a table with "T:", so head() matches a header that opens a
    // new table.
    return (newTable ? QStringLiteral("T:") : QString()) + QString::fromLatin1(Head);
}

QStringList wardHeadings(const ReportDocument& doc, int page)
{
    QStringList out;
    // Converting the page index to size_t lets at() throw on a page past the end instead of
    // reading out of range.
    for (const ReportItem& item : doc.pages.at(std::size_t(page)).items)
        if (item.kind == ReportItem::Text && item.text.startsWith(QStringLiteral("Wyk : ")))
            out << item.text.trimmed();
    return out;
}

TEST_F(WardContributionTest, WithoutASelectedAccountOnlyTheMessage)
{
    // With an empty account list Print makes no document and returns exactly one message.
    EXPECT_EQ(print(QStringLiteral("*"), 1, 0, {}), nullptr);
    ASSERT_EQ(m_results.back().messages().size(), 1u);
    EXPECT_EQ(m_results.back().message(), QStringLiteral("No accounts selected"));
    EXPECT_EQ(m_results.back().style(), 48);
    // The message is only returned in the result; nothing is shown by the report itself.
    EXPECT_TRUE(m_boxes.shown().empty()) << "the caller shows it";
}

// Only the first of three selected accounts; the year's months March, April and June are in the
// cross-tab, so a member who gave in only some of them shows 0.00 in the others, and May and
// July to February are empty. Botha pledged 100.00 a month on 003.001 (and 7.00 on 003.002,
// not shown); Coetzee pledged on 003.002 only. Ward 1 gave 180.00 against 1,200.00.
TEST_F(WardContributionTest, MembersByWardWithPledgesAndWardTotals)
{
    // Three accounts are selected, but the header names only 003.001, the first.
    const auto* shown = print(QStringLiteral("*"), 1, 0,
                              {QStringLiteral("003.001"), QStringLiteral("003.002"), QStringLiteral("003.003")});
    ASSERT_NE(shown, nullptr);
    const ReportDocument& doc = *shown;
    EXPECT_EQ(ReportPages::headerTexts(doc, 0),
              (QStringList{"NG Gemeente Varnhol",
                           "Contribution Statement - 01/03/2024 to 28/02/2025 - Account Number: 003.001"}));
    ASSERT_EQ(doc.pageCount(), 1);
    // Ward groups follow the text order of the ward: blank, "1", "10", then "A'dam".
    EXPECT_EQ(wardHeadings(doc, 0), (QStringList{"Wyk :", "Wyk : 1", "Wyk : 10", "Wyk : A'dam"}));
    const QStringList rows = tableRows(doc, 0);
    const QStringList expected{
        // The rows without a ward: their own group and total, counted nowhere else.
        head(), "Erasmus, L|Contrib|R10.00|R0.00|R10.00||R0.00||||||||", NoPromise,
        head(), "Total|Contrib|R10.00|R0.00|R10.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00",
        NoPromises, "|Diff|R10.00|R0.00|R10.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00",
        head(), "Botha, J|Contrib|R150.00|R100.00|R50.00||R0.00||||||||",
        "|Promise|R1,200.00|R100.00|R100.00|R100.00|R100.00|R100.00|R100.00|R100.00|R100.00|R100.00|R100.00|R100.00|R100.00",
        "Coetzee, A|Contrib|R30.00|R30.00|R0.00||R0.00||||||||", NoPromise,
        head(), "Total|Contrib|R180.00|R130.00|R50.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00",
        "|Promises|R1,200.00|R100.00|R100.00|R100.00|R100.00|R100.00|R100.00|R100.00|R100.00|R100.00|R100.00|R100.00|R100.00",
        "|Diff|-R1,020.00|R30.00|-R50.00|-R100.00|-R100.00|-R100.00|-R100.00|-R100.00|-R100.00|-R100.00|-R100.00|-R100.00|-R100.00",
        head(), "O'Neil, P|Contrib|R200.00|R0.00|R0.00||R200.00||||||||", NoPromise,
        head(), "Total|Contrib|R200.00|R0.00|R0.00|R0.00|R200.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00",
        NoPromises, "|Diff|R200.00|R0.00|R0.00|R0.00|R200.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00",
        head(), "Du Plessis, S|Contrib|R75.00|R75.00|R0.00||R0.00||||||||", NoPromise,
        head(), "Total|Contrib|R75.00|R75.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00",
        NoPromises, "|Diff|R75.00|R75.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00",
    };
    EXPECT_EQ(rows, expected);
}

TEST_F(WardContributionTest, WithoutPledgesOnlyContributionRowsAndTotals)
{
    // Filter "1" matches wards 1 and 10. Level 0 drops the Promise, Promises and Diff rows,
    // leaving contribution rows and each ward's total.
    const auto* shown = print(QStringLiteral("1"), 0);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(tableRows(*shown, 0),
              (QStringList{head(), "Botha, J|Contrib|R150.00|R100.00|R50.00||R0.00||||||||",
                           "Coetzee, A|Contrib|R30.00|R30.00|R0.00||R0.00||||||||",
                           head(), "Total|Contrib|R180.00|R130.00|R50.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00",
                           head(), "O'Neil, P|Contrib|R200.00|R0.00|R0.00||R200.00||||||||",
                           head(), "Total|Contrib|R200.00|R0.00|R0.00|R0.00|R200.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00"}));
}

// One filter case: name gives the test's name through CaseName, filter is typed as the user would,
// and wards are the headings expected in order.
struct FilterCase
{
    const char* name;
    const char* filter;
    QStringList wards;
};

class WardContributionFilterTest : public WardContributionTest, public ::testing::WithParamInterface<FilterCase>
{
};

TEST_P(WardContributionFilterTest, OnlyWardsBeginningWithTheFilter)
{
    const auto* shown = print(QString::fromUtf8(GetParam().filter));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(wardHeadings(*shown, 0), GetParam().wards);
}

// Each filter matches wards that begin with it: "1" keeps 1 and 10, and "A'" checks that an
// apostrophe in the filter still matches "A'dam".
INSTANTIATE_TEST_SUITE_P(
    Filters, WardContributionFilterTest,
    ::testing::Values(FilterCase{"Initial", "*", {"Wyk :", "Wyk : 1", "Wyk : 10", "Wyk : A'dam"}},
                      FilterCase{"A", "A", {"Wyk : A'dam"}}, FilterCase{"Apostrophe", "A'", {"Wyk : A'dam"}},
                      FilterCase{"One", "1", {"Wyk : 1", "Wyk : 10"}}),
    CaseName());

TEST_F(WardContributionTest, PageBreaksPutEveryLaterWardOnANewPageAfterItsPredecessorsTotals)
{
    // Level 0 with page breaks gives four pages, one ward each, and each page ends with that
    // ward's total row.
    const auto* shown = print(QStringLiteral("*"), 0, 1);
    ASSERT_NE(shown, nullptr);
    const ReportDocument& doc = *shown;
    ASSERT_EQ(doc.pageCount(), 4);
    const QStringList wards{"Wyk :", "Wyk : 1", "Wyk : 10", "Wyk : A'dam"};
    for (int page = 0; page < 4; ++page) {
        EXPECT_EQ(wardHeadings(doc, page), QStringList{wards[page]});
        EXPECT_TRUE(tableRows(doc, page).last().startsWith(QStringLiteral("Total|Contrib|"))) << page;
    }
}

TEST_F(WardContributionTest, NoDataGivesOneTotalBlockWithoutAHeading)
{
    // Account 003.003 has no rows in this data, so the report still makes a document with a single
    // zero total block.
    const auto* shown = print(QStringLiteral("*"), 1, 0, {QStringLiteral("003.003")});
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(wardHeadings(*shown, 0).isEmpty());
    // The body keeps the renderer's default size here, so long labels wrap in their cells.
    QStringList rows = tableRows(*shown, 0);
    ASSERT_FALSE(rows.isEmpty());
    // Wrapped cells carry line breaks; they are removed before comparing.
    for (QString& row : rows)
        row.remove(u'\n');
    // The header is checked only up to August.
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("T:H:Name||Total|March|April|May|June|July|August|")));
    EXPECT_EQ(rows.mid(1),
              (QStringList{"Total|Contrib|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00",
                           NoPromises, "|Diff|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00|R0.00"}));
}

// A file without the stored query: the run reports the engine's error, with no printout.
TEST_F(WardContributionTest, WithoutTheStoredQueryTheRunShowsTheError)
{
    // Deleting the stored query makes Print fail.
    MainDatabase->QueryDefs().Delete(QStringLiteral("qryWyksInkomste"));
    // ReportRun::Run takes the failure, shows it in a message box and returns false.
    EXPECT_FALSE(ReportRun::Run(nullptr, [this] { print(); }));
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_TRUE(m_boxes.shown()[0].prompt.startsWith(QStringLiteral("Error "))) << m_boxes.shown()[0].prompt.toStdString();
    EXPECT_TRUE(m_boxes.shown()[0].prompt.contains(QStringLiteral("qryWyksInkomste"))) << m_boxes.shown()[0].prompt.toStdString();
    EXPECT_EQ(m_boxes.shown()[0].style, 16);
    // print failed before push_back, so no result was kept.
    EXPECT_TRUE(m_results.empty()) << "no printout";
}

// The template's stored query with its first join written the other way round.
const char* const SameQueryOtherText =
    "SELECT TLines.AccNo, Format$(Transactions.TDate, 'yyyymm') AS TheMonth, Transactions.Wyk, Members.MemberNo, "
    "Members.Naam AS TheName, Sum(TLines.Amount) AS MTotal FROM (TLines INNER JOIN Transactions ON TLines.TNo = "
    "Transactions.TNo) INNER JOIN Members ON Transactions.LidNr = Members.MemberNo GROUP BY TLines.AccNo, "
    "Format$(Transactions.TDate, 'yyyymm'), Transactions.Wyk, Members.MemberNo, Members.Naam";

// Replaces qryWyksInkomste with sql; an empty sql leaves the file without the query.
void storeQuery(const QString& sql)
{
    MainDatabase->QueryDefs().Delete(QStringLiteral("qryWyksInkomste"));
    if (!sql.isEmpty())
        MainDatabase->CreateQueryDef(QStringLiteral("qryWyksInkomste"), sql);
}

// A file whose stored query is its own is read through it: here the ward is the member's
// present one, not the one on the transaction.
TEST_F(WardContributionTest, AFilesOwnStoredQueryGivesTheFigures)
{
    // M1 now lives in ward Nuwe, while the transactions keep their own wards.
    exec(QStringLiteral("UPDATE Members SET Wyk = 'Nuwe' WHERE MemberNo = 'M1'"));
    QString own = QString::fromLatin1(SameQueryOtherText);
    // Every occurrence is replaced, the GROUP BY included, so the grouped column and the selected
    // one stay the same.
    own.replace(QStringLiteral("Transactions.Wyk"), QStringLiteral("Members.Wyk"));
    storeQuery(own);
    const auto* shown = print(QStringLiteral("*"), 0);
    ASSERT_NE(shown, nullptr);
    // With the member's ward read, a fifth heading "Wyk : Nuwe" appears after the others.
    EXPECT_EQ(wardHeadings(*shown, 0), (QStringList{"Wyk :", "Wyk : 1", "Wyk : 10", "Wyk : A'dam", "Wyk : Nuwe"}));
}

} // namespace
