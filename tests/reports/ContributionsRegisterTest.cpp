/*
 * Tests the contributions register, which takes no options and prints one page for each member
 * marked by pick. The header case is run once per language, checking the table rows of a single
 * picked member's page. The other tests check page order across several picked members and the
 * result when nobody is picked.
 */
#include "CaseName.h"
#include "ContributionsFixture.h"
#include "ReportPages.h"

#include "foundation/Globals.h"
#include "reports/contributions/ContributionsRegisterReport.h"

namespace {

class ContributionsRegisterTest : public ContributionsFixture
{
protected:
    // Print takes no options; the members printed are chosen only through pick.
    static ReportDocument print() { return documentOf(ContributionsRegisterReport::Print()); }
};

// A language case: name gives the case name, language goes to setLanguage (1 English, 0
// Afrikaans), and the texts are the expected header, Total and Initials cells.
struct HeaderCase
{
    const char* name;
    int language;
    const char* header;
    const char* total;
    const char* initials;
};

class ContributionsRegisterHeaderTest : public ContributionsRegisterTest, public ::testing::WithParamInterface<HeaderCase>
{
};

TEST_P(ContributionsRegisterHeaderTest, OnePageWithTheMemberAndFifteenBlankRowsUnderTheFinancialMonths)
{
    AppLanguage.setLanguage(GetParam().language);
    pick({QStringLiteral("O'3")});
    const ReportDocument& doc = print();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_GT(doc.pages[0].width, doc.pages[0].height);
    // Rows as tableRows gives them: cells joined by "|", with "T:" and "H:" marks in front.
    QStringList expected{"T:Wyk|2", "Naam|O'Neill, K", "Adres|", QStringLiteral("T:H:") + QString::fromLatin1(GetParam().header)};
    // The rows have a cell for every month; the Total and Initials rows continue the grid.
    const QString empty(12, u'|');
    // Twelve bars make thirteen cells: the blank label cell " " and one empty cell for each month,
    // and there are fifteen such rows.
    for (int i = 0; i < 15; ++i)
        expected << QStringLiteral(" ") + empty;
    // The Total and Initials rows carry the same twelve empty month cells after their label.
    expected << QString::fromLatin1(GetParam().total) + empty << QString::fromLatin1(GetParam().initials) + empty;
    EXPECT_EQ(tableRows(doc, 0), expected);
    // A single page, so neither the English nor the Afrikaans page label is printed.
    EXPECT_TRUE(texts(doc, 0).filter(QStringLiteral("Page")).isEmpty());
    EXPECT_TRUE(texts(doc, 0).filter(QStringLiteral("Bladsy")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Language, ContributionsRegisterHeaderTest,
    ::testing::Values(HeaderCase{"English", 1, "Account|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec|Jan|Feb", "Total", "Initials"},
                      HeaderCase{"Afrikaans", 0, "Rekening|Maa|Apr|Mei|Jun|Jul|Aug|Sep|Okt|Nov|Des|Jan|Feb", "Totaal", "Paraaf"}),
    CaseName());

TEST_F(ContributionsRegisterTest, PickedMembersGetAPageEachInWardAndNameOrder)
{
    // Picked as O'3, B2, A1, but printed A1 and B2 (ward "1") and then O'3 (ward "2"): by ward and
    // then by name, not in pick order.
    pick({QStringLiteral("O'3"), QStringLiteral("B2"), QStringLiteral("A1")});
    const ReportDocument& doc = print();
    ASSERT_EQ(doc.pageCount(), 3);
    // Row 0 of each page is the ward and row 1 the name.
    const QStringList names{"Naam|Adams, P", "Naam|Botha, J", "Naam|O'Neill, K"};
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(tableRows(doc, p).at(1), names[p]);
    EXPECT_EQ(ReportPages::headerTexts(doc, 0), (QStringList{"NG Gemeente Varnhol", "Contributions Register"}));
}

TEST_F(ContributionsRegisterTest, NobodyPickedGivesNoMemberPage)
{
    const ReportDocument& doc = print();
    // With nobody picked, either no page or one page without table rows is accepted.
    ASSERT_LE(doc.pageCount(), 1);
    if (doc.pageCount() == 1) {
        EXPECT_TRUE(tableRows(doc, 0).isEmpty());
    }
}

} // namespace
