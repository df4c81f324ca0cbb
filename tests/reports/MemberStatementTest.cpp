/*
 * Tests the member contribution statement: each test picks members, builds options from the year
 * defaults, prints the report and compares the rendered table rows, header texts and page texts
 * with hand-worked figures. The fixture maps the report's three boxes and page breaks onto option
 * fields, flattens all pages into one row list, and pulls the member names out of the block
 * headings, so that filters and ordering can be checked by name alone. The last test goes through
 * the reports menu and its member picker instead of calling the report directly.
 */
#include "CaseName.h"
#include "ContributionsFixture.h"
#include "MenuDriver.h"
#include "ReportPages.h"

#include "foundation/Globals.h"
#include "members/ui/frmPickMember.h"
#include "reports/contributions/MemberStatementReport.h"
#include "reports/ui/frmReportsMenu.h"

#include <QApplication>
#include <QTimer>

namespace {

class MemberStatementTest : public ContributionsFixture
{
protected:
    static ReportDocument print(const ReportOptions& options) { return documentOf(MemberStatementReport::Print(options)); }

    // The boxes map onto the options as only pledged to summary, only given to level and show
    // pledges to summary2; page breaks default to off.
    static ReportOptions options(int onlyPledged, int onlyGiven, int showPledges, int pageBreaks = 0)
    {
        ReportOptions o = yearOptions();
        o.summary = onlyPledged;
        o.level = onlyGiven;
        o.summary2 = showPledges;
        o.pageBreaks = pageBreaks;
        return o;
    }

    // Every page's rows, one list.
    static QStringList allRows(const ReportDocument& doc)
    {
        QStringList rows;
        for (int p = 0; p < doc.pageCount(); ++p)
            rows += tableRows(doc, p);
        return rows;
    }

    // The names heading the member blocks, in order.
    static QStringList names(const ReportDocument& doc)
    {
        // A heading row looks like "T:Naam|Adams, P||": mid(7) drops "T:Naam|" and chopped(2)
        // drops the trailing "||", leaving "Adams, P".
        QStringList out;
        for (const QString& row : allRows(doc))
            if (row.startsWith(QLatin1String("T:Naam|")))
                out << row.mid(7).chopped(2);
        return out;
    }
};

const char* const Header = "H:Acc No|Name|Total|March|April|May|June|July|August|September|October|November|December|"
                           "January|February";

// Gives n cells of "0.00" joined by '|', for the months without any amount; zeros(0) gives an
// empty string.
QString zeros(int n)
{
    QStringList z;
    for (int i = 0; i < n; ++i)
        z << QStringLiteral("0.00");
    return z.join(u'|');
}

TEST_F(MemberStatementTest, GiftsAgainstPledgesPerAccountAndMonth)
{
    pick({QStringLiteral("A1"), QStringLiteral("B2")});
    // Shows pledges but filters nobody out, so every pledge row and difference row appears.
    const ReportDocument& doc = print(options(0, 0, 1));
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(ReportPages::headerTexts(doc, 0),
              (QStringList{"NG Gemeente Varnhol", "Contribution Statement - 01/03/2024 to 28/02/2025"}));
    // The column header row, as tableRows renders it, is Header with a leading "T:".
    const QString h = QStringLiteral("T:") + QString::fromLatin1(Header);
    // Adams: offerings 200 + 100 - 30 (the refund) against 100.00 a month; missions 50.00
    // without a pledge; the building-fund pledge without a gift neither shown nor counted; the
    // 999.00 of the day after the year left out.
    // Botha: 100.00 in March against 120.00 a month, 60.00 in May under another ward.
    EXPECT_EQ(tableRows(doc, 0),
              (QStringList{
                  "T:Naam|Adams, P||", "Wyk|1||", "Adres|1 Kerk St||",
                  h, QStringLiteral("003.001|Offerings|270.00|200.00|100.00|-30.00|") + zeros(9),
                  QStringLiteral("T:|    Promise|1,200.00|") + QStringList(12, QStringLiteral("100.00")).join(u'|'),
                  QStringLiteral("T:|    Difference|-930.00|100.00|0.00|-130.00|") + QStringList(9, QStringLiteral("-100.00")).join(u'|'),
                  QStringLiteral("T:003.003|Missions|50.00|50.00|") + zeros(11),
                  QStringLiteral("T:|    Promise|0.00|") + zeros(12),
                  QStringLiteral("T:|    Difference|50.00|50.00|") + zeros(11),
                  QStringLiteral("T:|Total|320.00|250.00|100.00|-30.00|") + zeros(9),
                  QStringLiteral("|    Promise|1,200.00|") + QStringList(12, QStringLiteral("100.00")).join(u'|'),
                  QStringLiteral("|    Difference|-880.00|150.00|0.00|-130.00|") + QStringList(9, QStringLiteral("-100.00")).join(u'|'),
                  "T:Naam|Botha, J||", "Wyk|1||", "Adres|2 Kerk St||",
                  h, QStringLiteral("003.001|Offerings|160.00|100.00|0.00|60.00|") + zeros(9),
                  QStringLiteral("T:|    Promise|1,440.00|") + QStringList(12, QStringLiteral("120.00")).join(u'|'),
                  QStringLiteral("T:|    Difference|-1,280.00|-20.00|-120.00|-60.00|") + QStringList(9, QStringLiteral("-120.00")).join(u'|'),
                  QStringLiteral("T:|Total|160.00|100.00|0.00|60.00|") + zeros(9),
                  QStringLiteral("|    Promise|1,440.00|") + QStringList(12, QStringLiteral("120.00")).join(u'|'),
                  QStringLiteral("|    Difference|-1,280.00|-20.00|-120.00|-60.00|") + QStringList(9, QStringLiteral("-120.00")).join(u'|'),
              }));
    // Worked from the rows above: Adams' difference is 270.00 - 1,200.00 = -930.00, with March
    // 200.00 - 100.00 = 100.00, and the total difference is 320.00 - 1,200.00 = -880.00; Botha's
    // is 160.00 - 1,440.00 = -1,280.00.
    EXPECT_EQ(texts(doc, 0).last(), QStringLiteral("Page 1 of 1"));
    EXPECT_EQ(doc.pages[0].width > doc.pages[0].height, true); // landscape
}

TEST_F(MemberStatementTest, NeitherPledgesNorGiftsGivesHeadingAndZeroTotalUnderTheColumnHeaders)
{
    pick({QStringLiteral("E5"), QStringLiteral("O'3")});
    // Pledges are not shown here, so a member without gifts gets only the heading rows, the column
    // header and a Total row of thirteen zeros.
    const ReportDocument& doc = print(options(0, 0, 0));
    EXPECT_EQ(tableRows(doc, 0),
              (QStringList{
                  "T:Naam|Els, R||", "Wyk|2||", "Adres|5 Kerk St||",
                  QStringLiteral("T:") + QString::fromLatin1(Header), QStringLiteral("|Total|0.00|") + zeros(12),
                  // The apostrophe finds its own rows; no street address leaves the cell empty.
                  "T:Naam|O'Neill, K||", "Wyk|2||", "Adres|||",
                  QStringLiteral("T:") + QString::fromLatin1(Header), QStringLiteral("003.002|Building fund|40.00|") + zeros(3)
                      + QStringLiteral("|40.00|") + zeros(8),
                  QStringLiteral("T:|Total|40.00|") + zeros(3) + QStringLiteral("|40.00|") + zeros(8),
              }));
}

struct FilterCase
{
    const char* name;
    int onlyPledged;
    int onlyGiven;
    QStringList shown;
};

class MemberStatementFilterTest : public MemberStatementTest, public ::testing::WithParamInterface<FilterCase>
{
};

TEST_P(MemberStatementFilterTest, LeavesOutTheMembersTheBoxesSay)
{
    // The picks are given out of order, and each expected list follows ward then name, so the
    // order comes from the report and not from the picks.
    pick({QStringLiteral("G7"), QStringLiteral("D4"), QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("E5"),
          QStringLiteral("F6"), QStringLiteral("O'3")});
    EXPECT_EQ(names(print(options(GetParam().onlyPledged, GetParam().onlyGiven, 0))), GetParam().shown);
}

// By ward (Null, "", 1, 2) and name. D4 pledged only for next year; F6 gave only to a
// balance-sheet account and on the day before the year; E5 and G7 neither pledged nor gave.
INSTANTIATE_TEST_SUITE_P(
    Boxes, MemberStatementFilterTest,
    ::testing::Values(FilterCase{"Everyone", 0, 0, {"Grobler, T", "Du Toit, M", "Adams, P", "Botha, J", "Els, R", "Fourie, S", "O'Neill, K"}},
                      FilterCase{"OnlyPledged", 1, 0, {"Adams, P", "Botha, J", "Fourie, S", "O'Neill, K"}},
                      FilterCase{"OnlyGiven", 0, 1, {"Du Toit, M", "Adams, P", "Botha, J", "O'Neill, K"}},
                      FilterCase{"Both", 1, 1, {"Adams, P", "Botha, J", "O'Neill, K"}}),
    CaseName());

TEST_F(MemberStatementTest, PageBreaksPutEachMemberOnItsOwnPageWithNoEmptyPageAfter)
{
    pick({QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("O'3")});
    // The last argument turns page breaks on; exactly three pages for three members shows that no
    // blank page follows the last block.
    const ReportDocument& doc = print(options(0, 0, 1, 1));
    ASSERT_EQ(doc.pageCount(), 3);
    const QStringList expected{"Adams, P", "Botha, J", "O'Neill, K"};
    for (int p = 0; p < 3; ++p) {
        EXPECT_EQ(tableRows(doc, p).first(), QStringLiteral("T:Naam|") + expected[p] + QStringLiteral("||"));
        EXPECT_EQ(texts(doc, p).last(), QStringLiteral("Page %1 of 3").arg(p + 1));
    }
}

TEST_F(MemberStatementTest, AfrikaansHeadersRunThroughTheFinancialYear)
{
    // Language 0 gives the Afrikaans captions checked below, including the "Totaal" row label.
    AppLanguage.setLanguage(0);
    pick({QStringLiteral("E5")});
    // Rows 0 to 2 are the Naam, Wyk and Adres heading rows, so row 3 is the column header and row
    // 4 the zero total.
    const QStringList rows = tableRows(print(options(0, 0, 0)), 0);
    EXPECT_EQ(rows.at(3), QStringLiteral("T:H:Rek Nr|Naam|Totaal|Maart|April|Mei|Junie|Julie|Augustus|September|Oktober|"
                                         "November|Desember|Januarie|Februarie"));
    EXPECT_EQ(rows.at(4), QStringLiteral("|Totaal|0.00|") + zeros(12));
}

// Through the menu: the picker clears the picks when it loads; closed without its Close button
// it picks nobody, and the statement is shown all the same, without a member block.
TEST_F(MemberStatementTest, PickerClosedWithoutCloseGivesNoMemberBlock)
{
    pick({QStringLiteral("A1")});
    frmReportsMenu menu;
    ShowActive(menu);
    // The zero-delay timer runs only once the event loop turns inside the modal picker, and closes
    // it through close() rather than its Close button.
    QTimer::singleShot(0, [] {
        if (QWidget* picker = QApplication::activeModalWidget())
            picker->close();
    });
    const ReportResult result = menu.PrintMEMStatement();
    const ReportDocument& doc = documentOf(result);
    ASSERT_EQ(doc.pageCount(), 1);
    // Even with nobody picked, the statement still has one page and its two header lines, but no
    // table rows.
    EXPECT_TRUE(tableRows(doc, 0).isEmpty());
    const QStringList header = ReportPages::headerTexts(doc, 0);
    ASSERT_EQ(header.size(), 2);
    EXPECT_TRUE(header.at(1).startsWith(QLatin1String("Contribution Statement - ")));
}

} // namespace
