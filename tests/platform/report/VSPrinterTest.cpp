/*
 * Tests how VSPrinter lays out the page model: tables that break across pages and repeat their
 * header row, border codes turned into cell edges, header and footer lines split into parts, page
 * numbering in two languages, orientation, text flow, wrapping and overlays. PageModelTest fixes
 * the clock and the congregation title and offers printRecipe, which prints one long table the way
 * the reports do, passing the printout's append flag. Each test then reads the finished document
 * with the helpers in ReportTestHelpers and checks positions, fonts and edges. Parameterised
 * suites cover page numbering and border codes case by case, and TableFormatTest checks how format
 * strings are parsed.
 */
#include "CaseName.h"
#include "ReportTestHelpers.h"
#include "TestSeams.h"
#include "foundation/Globals.h"
#include "foundation/ProgramGlobalsGuard.h"
#include "foundation/preview/frmReport.h"
#include "foundation/printout/Printout.h"
#include "platform/report/ReportStyle.h"
#include "platform/report/TableFormat.h"

#include <gtest/gtest.h>

namespace {

// Four columns: centred, left, right, right; widths of 1500 + 4500 + 2000 + 2000 = 10000 twips.
const QString Format4 = QStringLiteral("^1500|<4500|>2000|>2000");
const QString Header4 = QStringLiteral("Rekening nr|Rekening naam|Debiet|Krediet");
const QString CrLf = QStringLiteral("\r\n");

class PageModelTest : public ::testing::Test
{
protected:
    // A plain title, so findText can match it exactly on every page.
    void SetUp() override { CongregationTitle = QStringLiteral("NG Kerk Toetsdorp"); }

    // The report recipe: start, title line, one table of rows passing the printout's append flag.
    static void printRecipe(Printout& out, int rows, const QString& header = Header4)
    {
        VSPrinter& vp = out.vp();
        vp.StartDoc();
        // Orientation 0 keeps the recipe in portrait whatever the previous printout used.
        vp.setOrientation(0);
        vp.setTableBorder(10);
        vp.setHeader(vp.Header() + CrLf + QStringLiteral("Proefbalans soos op 31/03/2024"));
        // The first row passes false to start the table and each later row passes true, so all
        // rows form one table across the pages.
        out.setContinuesTable(false);
        for (int i = 0; i < rows; ++i) {
            vp.AddTable(Format4, header, sampleRow(i), {}, {}, out.ContinuesTable());
            out.setContinuesTable(true);
        }
        vp.EndDoc();
    }

    ProgramGlobalsGuard m_globals;
    FixedClock m_clock{QDateTime(QDate(2024, 3, 5), QTime(9, 30))};
};

TEST_F(PageModelTest, LongRecipeTableRepeatsItsHeaderRowAtTheTopOfEveryPage)
{
    Printout out;
    VSPrinter& vp = out.vp();
    printRecipe(out, 120);
    const ReportDocument& doc = vp.Document();
    ASSERT_GE(doc.pageCount(), 3);

    // Counts data rows over all pages, so order and completeness are checked together.
    int next = 0;
    for (int p = 0; p < doc.pageCount(); ++p) {
        SCOPED_TRACE(p + 1);
        const std::vector<PageRow> rows = tableRows(doc, p);
        ASSERT_GE(rows.size(), 2u);
        EXPECT_TRUE(rows.front().header);
        EXPECT_EQ(rows.front().cells, Header4.split(u'|'));
        // The lowest y a row may reach on this page.
        const double bottom = doc.pages[std::size_t(p)].height - vp.MarginBottom();
        for (std::size_t r = 1; r < rows.size(); ++r) {
            EXPECT_FALSE(rows[r].header);
            EXPECT_EQ(rows[r].cells.join(u'|'), sampleRow(next)) << "rows in order, none lost";
            // Allows half a twip for rounding.
            EXPECT_LE(rows[r].bottom, bottom + 0.5);
            // Each row starts exactly where the previous one ends, the header row included.
            EXPECT_DOUBLE_EQ(rows[r].top, rows[r - 1].bottom) << "rows follow each other";
            ++next;
        }
        // The page header is the congregation's title and the report's title line.
        EXPECT_TRUE(findText(doc, p, QStringLiteral("NG Kerk Toetsdorp")));
        EXPECT_TRUE(findText(doc, p, QStringLiteral("Proefbalans soos op 31/03/2024")));
    }
    EXPECT_EQ(next, 120);
}

TEST_F(PageModelTest, TableWithoutHeaderRepeatsNoneAcrossPages)
{
    Printout out;
    printRecipe(out, 120, QString());
    const ReportDocument& doc = out.vp().Document();
    ASSERT_GE(doc.pageCount(), 2);
    int total = 0;
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const PageRow& row : tableRows(doc, p)) {
            EXPECT_FALSE(row.header);
            ++total;
        }
    EXPECT_EQ(total, 120);
}

TEST_F(PageModelTest, HeaderRowIsNeverLeftAloneAtTheFootOfAPage)
{
    Printout out;
    VSPrinter& vp = out.vp();
    vp.StartDoc();
    // Fill the page with text until exactly one more row's room is left.
    const double rowHeight = vp.TextHeight(QStringLiteral("X")) + 2 * ReportStyle::CellPadY;
    // Adds lines while two rows still fit, or while not even one fits; it stops when there is room
    // for one row but not for two, so the header row and the first data row cannot both fit.
    while (vp.CurrentY() + 2 * rowHeight <= vp.PageHeight() - vp.MarginBottom()
           || vp.CurrentY() + rowHeight > vp.PageHeight() - vp.MarginBottom())
        vp.setText(QStringLiteral("line") + CrLf);
    ASSERT_EQ(vp.PageCount(), 1);
    out.setContinuesTable(false);
    vp.AddTable(Format4, Header4, sampleRow(1), {}, {}, out.ContinuesTable());
    vp.EndDoc();
    ASSERT_EQ(vp.PageCount(), 2);
    // The header row moved to the next page together with its first row, so page one holds no
    // table rows.
    EXPECT_TRUE(tableRows(vp.Document(), 0).empty());
    const std::vector<PageRow> rows = tableRows(vp.Document(), 1);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].header);
    EXPECT_EQ(rows[1].cells.join(u'|'), sampleRow(1));
}

TEST_F(PageModelTest, PageBreakByTextOrNewPageRunsTheHeaderNotificationFirst)
{
    Printout out;
    VSPrinter& vp = out.vp();
    vp.StartDoc();
    // Text on the first page triggers the header notification, and the test expects that
    // notification to clear the append flag.
    out.setContinuesTable(true);
    vp.setText(QStringLiteral("x"));
    EXPECT_FALSE(out.ContinuesTable()) << "the first page's header notification";
    out.setContinuesTable(true);
    vp.NewPage();
    EXPECT_FALSE(out.ContinuesTable());
    EXPECT_EQ(vp.PageCount(), 2);
    // A table continued on a new page by a literal True still gets its header row there.
    vp.AddTable(Format4, Header4, sampleRow(0), {}, {}, false);
    vp.NewPage();
    vp.AddTable(Format4, Header4, sampleRow(1), {}, {}, true);
    vp.EndDoc();
    const std::vector<PageRow> rows = tableRows(vp.Document(), 2);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].header);
    EXPECT_EQ(rows[0].table, rows[1].table);
}

struct NumberingCase
{
    const char* name;
    int language;
    int pages;
    QStringList expected;
};

class PageNumbers : public PageModelTest, public ::testing::WithParamInterface<NumberingCase>
{
};

TEST_P(PageNumbers, StandAtTheLeftMarginInTheFooterLineInNinePointRegular)
{
    const NumberingCase& c = GetParam();
    // Language 1 gives the English strings and 0 the Afrikaans ones, as the cases below show.
    AppLanguage.setLanguage(c.language);
    Printout out;
    VSPrinter& vp = out.vp();
    vp.StartDoc();
    vp.setText(QStringLiteral("first page"));
    for (int p = 1; p < c.pages; ++p)
        vp.NewPage();
    vp.EndDoc();
    out.NumberPages();

    const ReportDocument& doc = vp.Document();
    ASSERT_EQ(doc.pageCount(), c.pages);
    // Numbering may change the bottom margin only while it runs.
    EXPECT_DOUBLE_EQ(vp.MarginBottom(), ReportStyle::MarginBottom) << "restored after numbering";
    for (int p = 0; p < c.pages; ++p) {
        SCOPED_TRACE(p + 1);
        const ReportItem* number = findText(doc, p, c.expected.at(p));
        ASSERT_TRUE(number);
        EXPECT_DOUBLE_EQ(number->rect.x(), vp.MarginLeft());
        // The number's top lies 200 twips below the top of the bottom margin.
        EXPECT_DOUBLE_EQ(number->rect.y(), doc.pages[std::size_t(p)].height - (ReportStyle::MarginBottom - 200));
        EXPECT_EQ(doc.font(number->font).size, 9.0);
        EXPECT_FALSE(doc.font(number->font).bold);
        // On the footer's line, left of the footer's own centred text.
        const ReportItem* date = findText(doc, p, QStringLiteral("05/03/2024"));
        ASSERT_TRUE(date);
        EXPECT_DOUBLE_EQ(date->rect.y(), number->rect.y());
        // The number ends left of the centred footer date, so the two do not overlap.
        EXPECT_LT(number->rect.right(), date->rect.left());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, PageNumbers,
    ::testing::Values(
        NumberingCase{"EnglishThreePages", 1, 3, {"Page 1 of 3", "Page 2 of 3", "Page 3 of 3"}},
        NumberingCase{"AfrikaansThreePages", 0, 3, {"Bladsy 1 van 3", "Bladsy 2 van 3", "Bladsy 3 van 3"}},
        NumberingCase{"EnglishOnePage", 1, 1, {"Page 1 of 1"}}),
    CaseName());

TEST_F(PageModelTest, EmptyReportShowsNothingToPrintNearTheMiddleInFourteenPointBold)
{
    for (int language : {0, 1}) {
        AppLanguage.setLanguage(language);
        Printout out;
        VSPrinter& vp = out.vp();
        vp.StartDoc();
        vp.setHeader(vp.Header() + CrLf + QStringLiteral("Proefbalans"));
        out.NothingToPrint();
        vp.EndDoc();
        out.NumberPages();

        const ReportDocument& doc = vp.Document();
        ASSERT_EQ(doc.pageCount(), 1);
        const ReportItem* item = findText(doc, 0, language == 0 ? QStringLiteral("Niks om te druk") : QStringLiteral("Nothing to print"));
        ASSERT_TRUE(item);
        EXPECT_EQ(doc.font(item->font).size, 14.0);
        EXPECT_TRUE(doc.font(item->font).bold);
        // The message's top sits exactly at half the page height; horizontally it need only be
        // within 1000 twips of the centre.
        EXPECT_DOUBLE_EQ(item->rect.y(), vp.PageHeight() / 2);
        EXPECT_NEAR(item->rect.center().x(), vp.PageWidth() / 2, 1000);
        EXPECT_TRUE(findText(doc, 0, language == 0 ? QStringLiteral("Bladsy 1 van 1") : QStringLiteral("Page 1 of 1")));
    }
}

TEST_F(PageModelTest, FooterShowsTheComputersDateAndTheProgramTitle)
{
    Printout out;
    VSPrinter& vp = out.vp();
    // Three parts: an empty left part, the fixed date in the centre and the program title on the
    // right.
    EXPECT_EQ(vp.Footer(), QStringLiteral("|05/03/2024|Varnhol Plus"));
    vp.StartDoc();
    vp.EndDoc();
    const ReportDocument& doc = vp.Document();
    const ReportItem* date = findText(doc, 0, QStringLiteral("05/03/2024"));
    const ReportItem* title = findText(doc, 0, QStringLiteral("Varnhol Plus"));
    ASSERT_TRUE(date);
    ASSERT_TRUE(title);
    EXPECT_EQ(date->role, ReportItem::PageFooter);
    EXPECT_NEAR(date->rect.center().x(), vp.PageWidth() / 2, 1);
    EXPECT_NEAR(title->rect.right(), vp.PageWidth() - vp.MarginRight(), 1);
    EXPECT_EQ(doc.font(date->font), (ReportFont{ReportStyle::defaultFontName(), 9, true}));
}

TEST_F(PageModelTest, HeaderLinesSplitIntoLeftCentreAndRightParts)
{
    Printout out;
    VSPrinter& vp = out.vp();
    vp.StartDoc();
    // The empty middle part keeps the date in the right-hand slot.
    vp.setHeader(vp.Header() + CrLf + QStringLiteral("Lys van tjeks||31/03/2024"));
    vp.EndDoc();
    const ReportDocument& doc = vp.Document();
    const ReportItem* congregation = findText(doc, 0, QStringLiteral("NG Kerk Toetsdorp"));
    const ReportItem* title = findText(doc, 0, QStringLiteral("Lys van tjeks"));
    const ReportItem* date = findText(doc, 0, QStringLiteral("31/03/2024"));
    ASSERT_TRUE(congregation && title && date);
    EXPECT_DOUBLE_EQ(congregation->rect.x(), vp.MarginLeft());
    EXPECT_DOUBLE_EQ(title->rect.x(), vp.MarginLeft());
    EXPECT_GT(title->rect.y(), congregation->rect.y());
    EXPECT_DOUBLE_EQ(date->rect.y(), title->rect.y()) << "the date stands on the title's line";
    EXPECT_NEAR(date->rect.right(), vp.PageWidth() - vp.MarginRight(), 1);
    EXPECT_EQ(doc.font(title->font), (ReportFont{ReportStyle::defaultFontName(), 12, true}));
}

TEST_F(PageModelTest, EveryPrintoutStartsFromTheLoadedHeaderEvenWhileAModelessPreviewStaysOpen)
{
    Printout first;
    printRecipe(first, 3);
    // The preview stays open while the next printouts are built.
    auto* recon = new frmReport(first.Finish());
    recon->show();
    for (int i = 0; i < 2; ++i) {
        Printout out;
        // Each new Printout starts from the congregation title alone; lines appended by an earlier
        // printout must not carry over.
        EXPECT_EQ(out.vp().Header(), CongregationTitle);
        printRecipe(out, 3);
        EXPECT_EQ(out.vp().Header(), CongregationTitle + CrLf + QStringLiteral("Proefbalans soos op 31/03/2024"));
    }
    recon->close();
    delete recon;
}

TEST_F(PageModelTest, OrientationSetJustBeforeOrJustAfterStartDocAppliesToTheFirstPage)
{
    for (bool before : {true, false}) {
        Printout out;
        VSPrinter& vp = out.vp();
        if (before)
            vp.setOrientation(1);
        vp.StartDoc();
        if (!before)
            vp.setOrientation(1);
        vp.setHeader(vp.Header() + CrLf + QStringLiteral("Begroting"));
        vp.AddTable(QStringLiteral("<15400"), QString(), QStringLiteral("wide"));
        vp.EndDoc();
        const ReportPage& page = vp.Document().pages.at(0);
        EXPECT_TRUE(page.landscape()) << (before ? "before" : "after");
        // In landscape the page width equals the A4 height.
        EXPECT_DOUBLE_EQ(vp.PageWidth(), ReportStyle::A4Height);
        // The widest formats fit between the margins.
        EXPECT_LE(vp.MarginLeft() + 15400, page.width - vp.MarginRight());
    }
    Printout portrait;
    EXPECT_LE(portrait.vp().MarginLeft() + 10880, portrait.vp().PageWidth() - portrait.vp().MarginRight());
}

TEST_F(PageModelTest, RowsFillMissingCellsDropExtraCellsAndKeepTheirOwnFormat)
{
    Printout out;
    VSPrinter& vp = out.vp();
    vp.StartDoc();
    vp.setTableBorder(10);
    // Two values in a four-column format are padded with empty cells.
    vp.AddTable(Format4, Header4, QStringLiteral("1000|Kas"), {}, {}, false);
    // Six values are cut to the format's four columns.
    vp.AddTable(Format4, Header4, QStringLiteral("1|2|3|4|5|6"), {}, {}, true);
    vp.setTableBorder(3);
    // A three-column totals row with border code 3, still continuing the same table.
    vp.AddTable(QStringLiteral("<6000|>2000|>2000"), Header4, QStringLiteral("Totaal|10.00|20.00"), {}, {}, true);
    vp.AddTable(Format4, Header4, QStringLiteral("2000|Bank")); // Append left out
    vp.EndDoc();
    const std::vector<PageRow> rows = tableRows(vp.Document(), 0);
    // Header, three rows, the new table's header and its row.
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[1].cells, (QStringList{"1000", "Kas", "", ""}));
    EXPECT_EQ(rows[2].cells, (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(rows[3].cells, (QStringList{"Totaal", "10.00", "20.00"}));
    EXPECT_EQ(rows[3].table, rows[1].table) << "a totals row of another format continues the table";
    EXPECT_TRUE(rows[4].header) << "Append left out starts a new table with its header";
    EXPECT_NE(rows[4].table, rows[1].table);
    // The totals row kept its own border style: rules above and below every cell.
    for (const ReportItem& item : vp.Document().pages[0].items)
        if (item.kind == ReportItem::Cell && item.text == QStringLiteral("Totaal")) {
            // Border code 3 puts a rule above and below each cell.
            EXPECT_EQ(item.edges & (ReportStyle::EdgeTop | ReportStyle::EdgeBottom), ReportStyle::EdgeTop | ReportStyle::EdgeBottom);
        }
}

struct BorderCase
{
    const char* name;
    int code;
    // Edges of the first, a middle and the last cell of the first, middle and last of three rows.
    unsigned char first[3];
    unsigned char middle[3];
    unsigned char last[3];
};

class TableBorders : public PageModelTest, public ::testing::WithParamInterface<BorderCase>
{
};

TEST_P(TableBorders, DrawTheirEdges)
{
    using namespace ReportStyle;
    const BorderCase& c = GetParam();
    Printout out;
    VSPrinter& vp = out.vp();
    vp.StartDoc();
    vp.setTableBorder(c.code);
    // Three rows of three cells, the rows after the first continuing the table.
    for (int r = 0; r < 3; ++r)
        vp.AddTable(QStringLiteral("<1000|<1000|<1000"), QString(), QStringLiteral("a|b|c"), {}, {}, r > 0);
    vp.EndDoc();
    std::vector<unsigned char> edges;
    for (const ReportItem& item : vp.Document().pages[0].items)
        if (item.kind == ReportItem::Cell)
            edges.push_back(item.edges);
    // Cells come out in row order, so row r, column c is at index 3r + c.
    ASSERT_EQ(edges.size(), 9u);
    for (int col = 0; col < 3; ++col) {
        SCOPED_TRACE(col);
        EXPECT_EQ(edges[std::size_t(col)], c.first[col]);
        EXPECT_EQ(edges[std::size_t(3 + col)], c.middle[col]);
        EXPECT_EQ(edges[std::size_t(6 + col)], c.last[col]);
    }
}

using namespace ReportStyle;
// Short names that keep the case table below readable.
constexpr unsigned char L = EdgeLeft, T = EdgeTop, R = EdgeRight, B = EdgeBottom;

// Code 4 draws only the table's outer box, code 9 adds the row rules and code 10 the column rules;
// code 6 yields no edges at all.
INSTANTIATE_TEST_SUITE_P(
    Codes, TableBorders,
    ::testing::Values(BorderCase{"None", 0, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
                      BorderCase{"RuleBelow", 1, {B, B, B}, {B, B, B}, {B, B, B}},
                      BorderCase{"RuleAbove", 2, {T, T, T}, {T, T, T}, {T, T, T}},
                      BorderCase{"AboveAndBelow", 3, {T | B, T | B, T | B}, {T | B, T | B, T | B}, {T | B, T | B, T | B}},
                      BorderCase{"Box", 4, {L | T, T, R | T}, {L, 0, R}, {L | B, B, R | B}},
                      BorderCase{"Columns", 5, {L | R, L | R, L | R}, {L | R, L | R, L | R}, {L | R, L | R, L | R}},
                      BorderCase{"Grid", 7, {L | T | R | B, L | T | R | B, L | T | R | B}, {L | T | R | B, L | T | R | B, L | T | R | B}, {L | T | R | B, L | T | R | B, L | T | R | B}},
                      BorderCase{"BoxAndRows", 9, {L | T | B, T | B, R | T | B}, {L | T | B, T | B, R | T | B}, {L | T | B, T | B, R | T | B}},
                      BorderCase{"BoxAndColumns", 10, {L | R | T, L | R | T, L | R | T}, {L | R, L | R, L | R}, {L | R | B, L | R | B, L | R | B}},
                      BorderCase{"Unknown", 6, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}),
    CaseName());

TEST_F(PageModelTest, BoxClosesWhereTextInterruptsTheTable)
{
    Printout out;
    VSPrinter& vp = out.vp();
    vp.StartDoc();
    vp.setTableBorder(4);
    vp.AddTable(QStringLiteral("<3000"), QString(), QStringLiteral("one"), {}, {}, false);
    // Text between two rows of the same table closes the box, so each part is boxed on all four
    // sides.
    vp.setText(CrLf);
    vp.AddTable(QStringLiteral("<3000"), QString(), QStringLiteral("two"), {}, {}, true);
    vp.EndDoc();
    std::vector<unsigned char> edges;
    for (const ReportItem& item : vp.Document().pages[0].items)
        if (item.kind == ReportItem::Cell)
            edges.push_back(item.edges);
    ASSERT_EQ(edges.size(), 2u);
    EXPECT_EQ(edges[0], L | T | R | B);
    EXPECT_EQ(edges[1], L | T | R | B);
}

TEST(TableFormatTest, ReadsAlignmentsHeavyRulesWidthsAndTheMarksOfTheGridFormat)
{
    struct Case
    {
        QString format;
        QString expected; // per column: alignment letter, "!" when heavy, width
    };
    // A leading "+" on a column and a trailing ";" are accepted and read like the plain marks; an
    // empty format gives no columns.
    const Case cases[] = {
        {"<2000|<4000|>1600|<2400", "L2000 L4000 R1600 L2400"},
        {"^1500|<4500", "C1500 L4500"},
        {">200|>!1000|<3600", "R200 R!1000 L3600"},
        {"+<2830|+^1030|+^1030;", "L2830 C1030 C1030"},
        {"", ""},
    };
    for (const Case& c : cases) {
        QStringList got;
        const TableFormat format = TableFormat::parse(c.format);
        for (const TableFormat::Column& col : format.columns())
            got << QString(QLatin1Char("LCR"[col.align])) + (col.heavy ? QStringLiteral("!") : QString())
                       + QString::number(col.width);
        EXPECT_EQ(got.join(u' ').toStdString(), c.expected.toStdString()) << c.format.toStdString();
    }
}

TEST_F(PageModelTest, TextMovesThePositionAndBreaksLinesAndPages)
{
    Printout out;
    VSPrinter& vp = out.vp();
    vp.StartDoc();
    vp.setText(QStringLiteral("Met dank ontvang van : "));
    const double x = vp.CurrentX();
    // Text without CrLf advances x by its width and keeps the line.
    EXPECT_DOUBLE_EQ(x, vp.MarginLeft() + vp.TextWidth(QStringLiteral("Met dank ontvang van : ")));
    // Font() returns the printer's live font, so changing it shows in FontBold.
    vp.Font().setBold(true);
    EXPECT_TRUE(vp.FontBold());
    vp.setText(QStringLiteral("J Smit") + CrLf);
    EXPECT_DOUBLE_EQ(vp.CurrentX(), vp.MarginLeft());
    const double y = vp.CurrentY();
    vp.setText(CrLf);
    // CrLf on its own advances y by one line height.
    EXPECT_DOUBLE_EQ(vp.CurrentY(), y + vp.TextHeight(QStringLiteral("x"))) << "an empty line";
    EXPECT_DOUBLE_EQ(vp.TextHeight(QStringLiteral("a") + CrLf + QStringLiteral("b")), 2 * vp.TextHeight(QStringLiteral("a")));
    vp.Font().setSize(12);
    EXPECT_EQ(vp.FontSize(), 12.0);
    // Filler lines go on until a second page starts.
    while (vp.PageCount() < 2)
        vp.setText(QStringLiteral("filler") + CrLf);
    vp.EndDoc();
    const auto texts = bodyTexts(vp.Document(), 1);
    ASSERT_FALSE(texts.empty());
    EXPECT_GE(texts.front()->rect.top(), vp.MarginTop());
    for (const ReportItem* t : bodyTexts(vp.Document(), 0))
        EXPECT_LE(t->rect.bottom(), vp.PageHeight() - vp.MarginBottom() + 0.5);
}

TEST_F(PageModelTest, LongCellTextWrapsAndTheRowGrows)
{
    Printout out;
    VSPrinter& vp = out.vp();
    vp.StartDoc();
    vp.AddTable(QStringLiteral("<1500|<1500"), QString(), QStringLiteral("kort|'n baie lang beskrywing van die transaksie"));
    vp.AddTable(QStringLiteral("<1500|<1500"), QString(), QStringLiteral("kort|kort"), {}, {}, true);
    vp.EndDoc();
    const std::vector<PageRow> rows = tableRows(vp.Document(), 0);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_GT(rows[0].cells[1].count(u'\n'), 0);
    EXPECT_EQ(rows[0].cells[1].split(u'\n').join(u' '), QStringLiteral("'n baie lang beskrywing van die transaksie"));
    // The wrapped row is more than 1.5 times as tall as a one-line row.
    EXPECT_GT(rows[0].bottom - rows[0].top, 1.5 * (rows[1].bottom - rows[1].top));
    // Each wrapped line fits the 1500-twip column minus the padding on both sides.
    for (const QString& line : rows[0].cells[1].split(u'\n'))
        EXPECT_LE(vp.TextWidth(line), 1500 - 2 * ReportStyle::CellPadX);
}

TEST_F(PageModelTest, OverlayDrawsOnAnExistingPageWithoutBreakingIt)
{
    Printout out;
    VSPrinter& vp = out.vp();
    printRecipe(out, 120);
    const int pages = vp.PageCount();
    // Overlay page numbers start at 1, so page 2 is index 1 in the model.
    vp.StartOverlay(2);
    // Starting 100 twips above the page bottom, the two lines would overflow, yet the overlay
    // keeps them on that page and adds no new page.
    vp.setCurrentY(vp.PageHeight() - 100);
    vp.setText(QStringLiteral("stamp") + CrLf + QStringLiteral("below"));
    vp.EndOverlay();
    vp.StartOverlay(pages + 1); // no such page: nothing happens
    vp.EndOverlay();
    // Neither the overlay nor the out-of-range StartOverlay changed the page count.
    EXPECT_EQ(vp.PageCount(), pages);
    EXPECT_TRUE(findText(vp.Document(), 1, QStringLiteral("stamp")));
    EXPECT_TRUE(findText(vp.Document(), 1, QStringLiteral("below")));
}

} // namespace
