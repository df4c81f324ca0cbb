// A report written the way every report of the report menu is written, step by step, and the
// page model a reader of the printout would check.
#include "PreviewWatcher.h"
#include "CaseName.h"
#include "ReportTestHelpers.h"
#include "TestSeams.h"
#include "foundation/Globals.h"
#include "foundation/ProgramGlobalsGuard.h"
#include "foundation/preview/frmReport.h"
#include "foundation/printout/Printout.h"
#include "platform/report/ReportStyle.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString CrLf = QStringLiteral("\r\n");
const QString RowFormat = QStringLiteral("^1100|<1000|<5000|>2000|>2000|>2200");
const QString GroupFormat = QStringLiteral("<4500");
constexpr double TotalsRuleOffset = 9100;

struct Group
{
    QString heading;
    int rows;
};

struct RecipeCase
{
    const char* name;
    int language;
    bool pageBreaks;    // the report's page-break box
    bool titleFirst;    // the title line set before StartDoc, as some reports do
    int landscape;
};

QString columnHeader()
{
    return AppLanguage.Language() == 0 ? QStringLiteral("Datum|Nr|Beskrywing|Debiet|Krediet|Saldo")
                                       : QStringLiteral("Date|No|Description|Debit|Credit|Balance");
}

QString ledgerRow(int group, int i)
{
    return QStringLiteral("%1/03/2005|%2|Transaksie %3 van groep %4|%5.00||").arg(1 + i % 28).arg(i).arg(i).arg(group).arg(i);
}

class RecipeTest : public ::testing::TestWithParam<RecipeCase>
{
protected:
    void SetUp() override
    {
        CongregationTitle = QStringLiteral("NG Kerk Toetsdorp");
        AppLanguage.setLanguage(GetParam().language);
    }

    QString titleLine() const
    {
        return AppLanguage.GetString(QStringLiteral("Grootboek detail|Ledger detail")) + QStringLiteral(" - 01/03/2005")
            + AppLanguage.GetString(QStringLiteral(" tot | to ")) + QStringLiteral("28/02/2006");
    }

    // Steps 3 and 4: start, orientation and border, the title line under the congregation's
    // name. The landscape reports set the orientation before StartDoc; some set the title first.
    void startDocument(VSPrinter& vp) const
    {
        const RecipeCase& c = GetParam();
        if (c.landscape == 1)
            vp.setOrientation(1);
        if (c.titleFirst)
            vp.setHeader(vp.Header() + CrLf + titleLine());
        vp.StartDoc();
        if (c.landscape == 0)
            vp.setOrientation(0);
        vp.setTableBorder(10);
        if (!c.titleFirst)
            vp.setHeader(vp.Header() + CrLf + titleLine());
    }

    // The recipe, in its order.
    void runReport(const std::vector<Group>& groups)
    {
        const RecipeCase& c = GetParam();
        // 1. The recordsets are the groups above.
        // 2. Take the printout.
        Printout out;
        VSPrinter& vp = out.vp();
        startDocument(vp);
        // 5. The body font.
        vp.Font().setSize(8);
        vp.setFontBold(false);
        // 6. The rows, group by group.
        for (std::size_t g = 0; g < groups.size(); ++g) {
            if (c.pageBreaks && g > 0)
                vp.NewPage();
            // Group heading.
            vp.setText(CrLf);
            vp.setFontBold(true);
            vp.AddTable(GroupFormat, QString(), groups[g].heading, {}, {}, false);
            vp.setFontBold(false);
            out.setContinuesTable(false);
            for (int i = 0; i < groups[g].rows; ++i) {
                vp.AddTable(RowFormat, columnHeader(), ledgerRow(int(g), i), {}, {}, out.ContinuesTable());
                out.setContinuesTable(true);
            }
            // Totals row, ruled off.
            vp.setTableBorder(3);
            vp.AddTable(RowFormat, QString(), QStringLiteral("|||%1.00|0.00|").arg(groups[g].rows), {}, {}, false);
            vp.setTableBorder(10);
            vp.DrawLine(vp.MarginLeft() + TotalsRuleOffset, vp.CurrentY(), vp.MarginLeft() + TotalsRuleOffset + 4000,
                        vp.CurrentY());
        }
        // 7. End, number, show.
        PrintedReport printed = out.Finish();
        m_header = vp.Header();
        frmReport::Show(std::move(printed));
    }

    ProgramGlobalsGuard m_globals;
    FixedClock m_clock{QDateTime(QDate(2024, 3, 5), QTime(9, 30))};
    PreviewWatcher m_capture;
    QString m_header; // the page header of the last printout
};

TEST_P(RecipeTest, GroupedReportRepeatsColumnHeadersNumbersEveryPageAndKeepsEveryRow)
{
    const RecipeCase& c = GetParam();
    const std::vector<Group> groups = {{QStringLiteral("001.000 Kapitaal"), 3},
                                       {QStringLiteral("002.001 Bank"), 170},
                                       {QStringLiteral("004.001 Kollektes"), 40}};
    runReport(groups);

    ASSERT_EQ(m_capture.shown().size(), 1u);
    const PreviewWatcher::Shown& shown = m_capture.shown().front();
    EXPECT_TRUE(shown.modal);
    EXPECT_EQ(m_header, CongregationTitle + CrLf + titleLine()) << "the title line is added once";
    const ReportDocument& doc = shown.document;
    ASSERT_GE(doc.pageCount(), 4);
    const QStringList header = columnHeader().split(u'|');
    const QString pageWord = c.language == 0 ? QStringLiteral("Bladsy %1 van %2") : QStringLiteral("Page %1 of %2");

    // Read the printout back as a reader would: group, rows, totals, in order.
    std::size_t g = 0;
    int next = 0;           // the next row expected in group g
    bool totalsSeen = true; // the previous group is complete
    for (int p = 0; p < doc.pageCount(); ++p) {
        SCOPED_TRACE(testing::Message() << "page " << p + 1);
        const ReportPage& page = doc.pages[std::size_t(p)];
        EXPECT_EQ(page.landscape(), c.landscape == 1);
        EXPECT_TRUE(findText(doc, p, CongregationTitle));
        EXPECT_TRUE(findText(doc, p, titleLine()));
        EXPECT_TRUE(findText(doc, p, pageWord.arg(p + 1).arg(doc.pageCount())));

        const std::vector<PageRow> rows = tableRows(doc, p);
        ASSERT_FALSE(rows.empty());
        const double bottom = page.height - ReportStyle::MarginBottom;
        bool headerExpected = !totalsSeen; // a group running over from the page before
        int rowsTable = -1;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const PageRow& row = rows[r];
            EXPECT_LE(row.bottom, bottom + 0.5) << "inside the body";
            if (totalsSeen) {
                // A group begins: its heading, then its column headers.
                ASSERT_LT(g, groups.size());
                EXPECT_EQ(row.cells, QStringList{groups[g].heading});
                EXPECT_FALSE(row.header);
                if (c.pageBreaks && g > 0) {
                    EXPECT_EQ(r, 0u) << "each group on a page of its own";
                }
                totalsSeen = false;
                headerExpected = true;
                next = 0;
                continue;
            }
            // (Only the totals row may stand under a page's top without column headers.)
            if (headerExpected && next < groups[g].rows) {
                ASSERT_TRUE(row.header) << "column headers above the group's rows on every page";
                EXPECT_EQ(row.cells, header);
                headerExpected = false;
                rowsTable = row.table;
                continue;
            }
            EXPECT_FALSE(row.header) << "no header row in the middle of a page";
            if (next < groups[g].rows) {
                EXPECT_EQ(row.cells.join(u'|'), ledgerRow(int(g), next));
                if (rowsTable >= 0) {
                    EXPECT_EQ(row.table, rowsTable) << "the group's rows form one table on the page";
                }
                ++next;
                continue;
            }
            // The totals row: its own table, ruled above and below, with the line under it.
            EXPECT_EQ(row.cells.join(u'|'), QStringLiteral("|||%1.00|0.00|").arg(groups[g].rows));
            EXPECT_NE(row.table, rowsTable);
            bool ruled = false;
            for (const ReportItem& item : page.items)
                if (item.kind == ReportItem::Line && item.role == ReportItem::Body
                    && qAbs(item.rect.top() - row.bottom) < 0.5)
                    ruled = qAbs(item.rect.left() - (ReportStyle::MarginLeft + TotalsRuleOffset)) < 0.5;
            EXPECT_TRUE(ruled) << "the rule under the totals, a fixed offset right of the margin";
            totalsSeen = true;
            ++g;
        }
    }
    EXPECT_EQ(g, groups.size()) << "every group printed with its totals";
}

TEST_P(RecipeTest, NothingToPrintIsOnePageNumberedOneOfOne)
{
    const RecipeCase& c = GetParam();
    Printout out;
    VSPrinter& vp = out.vp();
    startDocument(vp);
    out.NothingToPrint();
    frmReport::Show(out.Finish());

    ASSERT_EQ(m_capture.shown().size(), 1u);
    const ReportDocument& doc = m_capture.shown().front().document;
    ASSERT_EQ(doc.pageCount(), 1);
    const ReportPage& page = doc.pages[0];
    EXPECT_EQ(page.landscape(), c.landscape == 1);
    const ReportItem* item =
        findText(doc, 0, c.language == 0 ? QStringLiteral("Niks om te druk") : QStringLiteral("Nothing to print"));
    ASSERT_TRUE(item);
    EXPECT_EQ(doc.font(item->font).size, 14.0);
    EXPECT_TRUE(doc.font(item->font).bold);
    EXPECT_DOUBLE_EQ(item->rect.top(), page.height / 2) << "near the middle of the page it is on";
    EXPECT_NEAR(item->rect.center().x(), page.width / 2, 1000);
    EXPECT_TRUE(findText(doc, 0, (c.language == 0 ? QStringLiteral("Bladsy 1 van 1") : QStringLiteral("Page 1 of 1"))));
}

INSTANTIATE_TEST_SUITE_P(
    Reports, RecipeTest,
    ::testing::Values(RecipeCase{"PortraitEnglishWithPageBreaks", 1, true, false, 0},
                      RecipeCase{"PortraitAfrikaansGroupsRunOn", 0, false, false, 0},
                      RecipeCase{"LandscapeTitleBeforeStartDoc", 1, false, true, 1},
                      RecipeCase{"LandscapeAfrikaansWithPageBreaks", 0, true, true, 1}),
    CaseName());

} // namespace

namespace {

// A picture of a two-page report in the preview, for a person to look at: set
// VP_SCREENSHOT_DIR and run under a real display (xvfb-run). Without it the test does nothing.
TEST(RecipeScreenshot, TwoPageReportInThePreview)
{
    if (qEnvironmentVariableIsEmpty("VP_SCREENSHOT_DIR"))
        GTEST_SKIP() << "VP_SCREENSHOT_DIR not set";
    ProgramGlobalsGuard globals;
    FixedClock clock{QDateTime(QDate(2024, 3, 5), QTime(9, 30))};
    CongregationTitle = QStringLiteral("NG Kerk Toetsdorp");
    AppLanguage.setLanguage(1);
    Printout out;
    VSPrinter& vp = out.vp();
    vp.StartDoc();
    vp.setOrientation(0);
    vp.setTableBorder(10);
    vp.setHeader(vp.Header() + CrLf + QStringLiteral("Ledger detail - 01/03/2005 to 28/02/2006"));
    for (int i = 0; i < 70; ++i) {
        vp.AddTable(RowFormat, columnHeader(), ledgerRow(1, i), {}, {}, out.ContinuesTable());
        out.setContinuesTable(true);
    }
    vp.setTableBorder(3);
    vp.AddTable(RowFormat, QString(), QStringLiteral("|||2415.00|0.00|"), {}, {}, false);
    frmReport form(out.Finish());
    form.resize(900, 760);
    form.show();
    QTest::qWait(300);
    form.grab().save(QDir(qEnvironmentVariable("VP_SCREENSHOT_DIR")).filePath(QStringLiteral("preview-two-pages.png")));
}

} // namespace
