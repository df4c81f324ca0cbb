#include "CaseName.h"
#include "ReportTestHelpers.h"
#include "TestSeams.h"
#include "foundation/Globals.h"
#include "foundation/ProgramGlobalsGuard.h"
#include "foundation/printout/Printout.h"
#include "platform/report/ReportHtmlWriter.h"
#include "platform/report/ReportMetrics.h"
#include "platform/report/ReportPainter.h"
#include "platform/report/ReportStyle.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

class TableCellsTest : public ::testing::Test
{
protected:
    void SetUp() override { CongregationTitle = QStringLiteral("NG Kerk | Toetsdorp"); }

    ProgramGlobalsGuard m_globals;
    FixedClock m_clock{QDateTime(QDate(2024, 3, 5), QTime(9, 30))};
};

// A value holding the cell separator is printed as typed, in its own cell; the joined form is
// only a conversion that splits at every "|".
TEST_F(TableCellsTest, ACellValueHoldingABarStaysWholeInItsCell)
{
    Printout out;
    VSPrinter& vp = out.vp();
    vp.StartDoc();
    vp.setTableBorder(10);
    const QString format = QStringLiteral("^1100|<2680|>1440|>1440");
    vp.AddTableCells(format, {QStringLiteral("Date"), QStringLiteral("Detail | Note"), QStringLiteral("Debit"), QStringLiteral("Credit")},
                     {QStringLiteral("01/04/2024"), QStringLiteral("Rent | March"), QString(), QStringLiteral("400.00")});
    vp.AddTable(format, QString(), QStringLiteral("02/04/2024|Rent|100.00"), {}, {}, true);
    vp.EndDoc();
    const std::vector<PageRow> rows = tableRows(vp.Document(), 0);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_TRUE(rows[0].header);
    EXPECT_EQ(rows[0].cells, (QStringList{"Date", "Detail | Note", "Debit", "Credit"}));
    EXPECT_EQ(rows[1].cells, (QStringList{"01/04/2024", "Rent | March", "", "400.00"}));
    EXPECT_EQ(rows[2].cells, (QStringList{"02/04/2024", "Rent", "100.00", ""}));
    EXPECT_EQ(rows[2].table, rows[1].table);
    EXPECT_EQ(VSPrinter::splitCells(QString()), QStringList());
    EXPECT_EQ(VSPrinter::splitCells(QStringLiteral("a||b")), (QStringList{"a", "", "b"}));
}

// A header line given part by part keeps a "|" typed into a part; the congregation's name is
// one part of its own.
TEST_F(TableCellsTest, AHeaderLinePartHoldingABarStaysWholeAndTheOthersKeepTheirPlaces)
{
    Printout out;
    VSPrinter& vp = out.vp();
    vp.StartDoc();
    vp.AddHeaderLine({QStringLiteral("Batch run - Rent | March"), QString(), QStringLiteral("20/06/2024")});
    vp.AddTable(QStringLiteral("<1000"), QString(), QStringLiteral("x"));
    vp.EndDoc();
    const ReportDocument& doc = vp.Document();
    const ReportItem* congregation = findText(doc, 0, QStringLiteral("NG Kerk | Toetsdorp"));
    const ReportItem* title = findText(doc, 0, QStringLiteral("Batch run - Rent | March"));
    const ReportItem* date = findText(doc, 0, QStringLiteral("20/06/2024"));
    ASSERT_TRUE(congregation && title && date);
    EXPECT_DOUBLE_EQ(title->rect.x(), vp.MarginLeft());
    EXPECT_DOUBLE_EQ(date->rect.y(), title->rect.y());
    EXPECT_NEAR(date->rect.right(), vp.PageWidth() - vp.MarginRight(), 1);
    // The text form joins the parts, as it always did.
    EXPECT_EQ(vp.Header(), QStringLiteral("NG Kerk | Toetsdorp\r\nBatch run - Rent | March||20/06/2024"));
}

struct FitCase
{
    const char* name;
    const char* format; // one column
    bool header;        // a column-header cell (bold)
    double points;
    const char* text;
    bool oneLine;       // kept on its line, with narrower padding or in a smaller font
};

class CellFitting : public TableCellsTest, public ::testing::WithParamInterface<FitCase>
{
};

// A header, an amount or a code that is a little too wide keeps its line, in a smaller font or
// with narrower padding; the text of a left-aligned cell with blanks, or anything far too wide,
// still wraps in the row's own font.
TEST_P(CellFitting, KeepsItsLineOrWrapsAsItsKindWants)
{
    const FitCase& c = GetParam();
    Printout out;
    VSPrinter& vp = out.vp();
    vp.StartDoc();
    vp.setFontSize(c.points);
    const QString text = QString::fromUtf8(c.text);
    const QString format = QString::fromLatin1(c.format);
    if (c.header)
        vp.AddTableCells(format, {text}, {QString()});
    else
        vp.AddTableCells(format, {}, {text});
    vp.EndDoc();
    const ReportDocument& doc = vp.Document();
    const ReportItem* cell = nullptr;
    for (const ReportItem& item : doc.pages[0].items)
        if (item.kind == ReportItem::Cell && !item.text.isEmpty())
            cell = &item;
    ASSERT_NE(cell, nullptr);
    const ReportFont font = doc.font(cell->font);
    ReportMetrics metrics(doc);
    if (c.oneLine) {
        EXPECT_EQ(cell->text, text) << "one line, unbroken";
        EXPECT_LE(font.size, c.points);
        EXPECT_GE(font.size, c.points * ReportStyle::MinFitScale);
        EXPECT_EQ(font.bold, c.header);
        EXPECT_LE(metrics.width(cell->font, text), cell->rect.width() - 2 * ReportStyle::MinCellPadX);
    } else {
        EXPECT_DOUBLE_EQ(font.size, c.points);
        for (const QString& line : cell->text.split(u'\n'))
            EXPECT_LE(metrics.width(cell->font, line), cell->rect.width() - 2 * ReportStyle::CellPadX) << line.toStdString();
    }
}

// clang-format off
const FitCase fitCases[] = {
    {"NarrowTypeHeader",            "^500",  true,  9, "Type",                 true},
    {"LedgerBalanceOfAHundredMillion", ">1440", false, 9, "123456789.00 DR ",  true},
    {"BalanceSheetTotalOfTenBillion", ">1500", false, 8, "-12,345,678,901.00", true},
    {"MonthHeaderOfAnEmptyStatement", ">900", true,  8, "September",            true},
    {"DateInANarrowColumn",         "^1000", false, 9, "05/03/2024",            true},
    {"LongDetailWraps",             "<1500", false, 9, "'n baie lang beskrywing van die transaksie", false},
    {"FarTooWideAmountWraps",       ">700",  false, 9, "123,456,789,012.00",    false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, CellFitting, ::testing::ValuesIn(fitCases),
                         CaseName());

// The painter starts a narrowed cell's text inside the cell and a smaller cell's text on the
// row's baseline: a right-aligned amount ends within the cell, and its glyphs stay inside.
TEST_F(TableCellsTest, ASmallerCellIsDrawnInsideItsCellOnTheRowsBaseline)
{
    Printout out;
    VSPrinter& vp = out.vp();
    vp.StartDoc();
    vp.setTableBorder(7);
    vp.AddTableCells(QStringLiteral("<1000|>1440"), {}, {QStringLiteral("Balance"), QStringLiteral("123456789.00 DR ")});
    vp.EndDoc();
    const ReportDocument& doc = vp.Document();
    const ReportItem* amount = nullptr;
    for (const ReportItem& item : doc.pages[0].items)
        if (item.kind == ReportItem::Cell && item.text.startsWith(u'1'))
            amount = &item;
    ASSERT_NE(amount, nullptr);
    // Inner pixels of the cell, a rule's width in from each edge: ink only there, none
    // beyond the cell's right edge.
    const double scale = 0.1; // pixels per twip
    QImage page(int(doc.pages[0].width * scale), int(doc.pages[0].height * scale), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.scale(scale, scale);
    ReportPainter::paintPage(painter, doc, 0);
    painter.end();
    const QRect box = QRectF(amount->rect.topLeft() * scale, amount->rect.bottomRight() * scale).toRect();
    int inked = 0;
    for (int y = box.top() + 2; y < box.bottom() - 1; ++y)
        for (int x = box.left() + 2; x < box.right() - 1; ++x)
            if (qGray(page.pixel(x, y)) < 128)
                ++inked;
    EXPECT_GT(inked, 20) << "the amount is drawn in its cell";
    for (int y = box.top() + 2; y < box.bottom() - 1; ++y)
        for (int x = box.right() + 2; x < box.right() + 40 && x < page.width(); ++x)
            EXPECT_GT(qGray(page.pixel(x, y)), 128) << "ink right of the cell at " << x << ',' << y;
    // The HTML keeps the smaller size on the cell.
    EXPECT_TRUE(ReportHtmlWriter::write(doc).contains(
        QStringLiteral("font-size:%1pt;").arg(doc.font(amount->font).size)));
}

} // namespace
