/*
 * Tests that ReportItems, a page's store of ReportItem, gives back every item exactly as it was
 * pushed once pack() has run, whether it is read through read(buffer), a range loop or operator[].
 * Generator functions build item lists with awkward contents: dense table rows, header and footer
 * texts, reversed lines, special doubles, null and empty texts, and fields past their named
 * values. PackedItems runs each list through three orders: pack everything, push more after
 * packing, and edit and then repack. The PackedPage tests check the bytes kept after packing,
 * equality by content, and that VSPrinter packs each page it has left and, at EndDoc, the last
 * one.
 */
#include "CaseName.h"
#include "platform/report/ReportItems.h"
#include "platform/report/VSPrinter.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// Equal to the bit: the same numbers (-0 is not 0, a NaN keeps its payload) and the same texts,
// a null text staying null.
void expectIdentical(const ReportItem& a, const ReportItem& b, std::size_t index)
{
    // Labels every failure below with the item's index, so a mismatch in a long list points at its
    // item.
    SCOPED_TRACE("item " + std::to_string(index));
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.align, b.align);
    EXPECT_EQ(a.edges, b.edges);
    EXPECT_EQ(a.role, b.role);
    EXPECT_EQ(a.headerRow, b.headerRow);
    EXPECT_EQ(a.font, b.font);
    EXPECT_EQ(a.table, b.table);
    EXPECT_EQ(a.row, b.row);
    // The rect is compared by bit pattern, since comparing the doubles would count -0.0 equal to
    // 0.0 and a NaN unequal to itself.
    const double av[] = {a.rect.x(), a.rect.y(), a.rect.width(), a.rect.height()};
    const double bv[] = {b.rect.x(), b.rect.y(), b.rect.width(), b.rect.height()};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(av[i]), std::bit_cast<std::uint64_t>(bv[i])) << "rect part " << i;
    EXPECT_EQ(a.text, b.text);
    // QString equality counts a null text equal to an empty one, so nullness is compared on its
    // own.
    EXPECT_EQ(a.text.isNull(), b.text.isNull());
}

void expectAllIdentical(const std::vector<ReportItem>& expected, const ReportItems& items)
{
    // ASSERT stops here on a size mismatch, so the loops below never index past either list.
    ASSERT_EQ(items.size(), expected.size());
    std::vector<ReportItem> buffer;
    const std::vector<ReportItem>& read = items.read(buffer);
    // Each access path is checked, the vector read returns, range iteration and operator[], so all
    // of them must agree.
    ASSERT_EQ(read.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        expectIdentical(expected[i], read[i], i);
    // Read as a vector is read: the same items, by index and in order.
    std::size_t i = 0;
    for (const ReportItem& item : items) {
        // Guards expected[i] in case iteration yields more items than size() reported.
        ASSERT_LT(i, expected.size());
        expectIdentical(expected[i], item, i);
        expectIdentical(expected[i], items[i], i);
        ++i;
    }
}

// Every field but position, size, text and row is fixed, so neighbouring cells differ in only a
// few fields.
ReportItem cell(double x, double y, double width, double height, const QString& text, int row)
{
    ReportItem item;
    item.kind = ReportItem::Cell;
    item.align = ReportItem::AlignRight;
    item.edges = 5;
    item.font = 2;
    item.table = 3;
    item.row = row;
    item.rect = QRectF(x, y, width, height);
    item.text = text;
    return item;
}

// The default role is Body, and font 1 keeps texts apart from cells, which use font 2.
ReportItem text(double x, double y, double width, double height, const QString& t, unsigned char role = ReportItem::Body)
{
    ReportItem item;
    item.kind = ReportItem::Text;
    item.role = role;
    item.font = 1;
    item.rect = QRectF(x, y, width, height);
    item.text = t;
    return item;
}

// Rows as the printer lays them out: each cell starts where the one before ends, each row
// below the one before, amounts repeating.
std::vector<ReportItem> tableRows()
{
    std::vector<ReportItem> items;
    // The fractional widths and the row height of 183.333… accumulate rounding; across a row x
    // runs 567, 1267, 4067, 4967.5, 5867.75.
    const double widths[] = {700, 2800, 900.5, 900.25, 900};
    double y = 1867.3333333333333;
    // Rows 10 to 13 with five cells each give 20 items, column 1 "Account N" and the rest "0.00".
    for (int row = 10; row < 14; ++row) {
        double x = 567;
        for (int c = 0; c < 5; ++c) {
            items.push_back(cell(x, y, widths[c], 183.33333333333334,
                                 c == 1 ? QStringLiteral("Account %1").arg(row) : QStringLiteral("0.00"), row));
            x += widths[c];
        }
        y += 183.33333333333334;
    }
    return items;
}

std::vector<ReportItem> headerAndFooterTexts()
{
    std::vector<ReportItem> items;
    // Alignments 0 to 2 sit at x 567, 4567.125 and 8567.25 as page header parts.
    for (unsigned char align = 0; align < 3; ++align) {
        ReportItem t = text(567 + 4000.125 * align, 340, 1234.5678, 229.33, QStringLiteral("Part %1").arg(align),
                            ReportItem::PageHeader);
        t.align = align;
        items.push_back(t);
    }
    items.push_back(text(567, 16000.75, 800.1, 229.33, QStringLiteral("Bladsy 1 van 3"), ReportItem::PageFooter));
    items.push_back(text(1367.1, 16000.75, 300, 229.33, QStringLiteral("vervolg"), ReportItem::PageFooter));
    return items;
}

std::vector<ReportItem> linesAndPictures()
{
    ReportItem line;
    line.kind = ReportItem::Line;
    // Built from two corners with the first right of and below the second, the rect has a negative
    // width (-8433.5) and height (-0.25), which must come back unchanged.
    line.rect = QRectF(QPointF(9000.5, 4000), QPointF(567, 3999.75)); // drawn right to left, upwards
    ReportItem picture;
    picture.kind = ReportItem::Picture;
    picture.font = 4; // the picture's index
    picture.rect = QRectF(100, 100, 1440, 720);
    ReportItem empty;
    // The line is repeated, and a default-constructed item checks that all-default fields survive.
    return {line, picture, line, empty};
}

std::vector<ReportItem> unusualNumbers()
{
    const double values[] = {-0.0,
                             std::bit_cast<double>(std::uint64_t(0x7ff800000000abcdULL)),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             1e300,
                             9007199254740994.0,
                             -9007199254740992.0,
                             std::numeric_limits<double>::denorm_min(),
                             0.1,
                             -123456789.0};
    std::vector<ReportItem> items;
    for (double v : values)
        items.push_back(cell(v, -v, v, 0.0, QStringLiteral("x"), 1));
    return items;
}

std::vector<ReportItem> texts()
{
    std::vector<ReportItem> items;
    items.push_back(text(0, 0, 1, 1, QString()));
    items.push_back(text(0, 0, 1, 1, QString::fromLatin1("")));
    items.push_back(text(0, 0, 1, 1, QStringLiteral("Kr\u00e9diet \u00ff")));
    items.push_back(text(0, 0, 1, 1, QStringLiteral("\u03a9 R 1,00 \U0001F600")));
    // An unpaired high surrogate followed by text must come back as the same code units.
    items.push_back(text(0, 0, 1, 1, QString(QChar(0xD800)) + QStringLiteral("alone")));
    items.push_back(text(0, 0, 1, 1, QStringLiteral("two\nlines")));
    // More texts than are remembered, each coming back.
    for (int round = 0; round < 3; ++round)
        for (int t = 0; t < 11; ++t)
            items.push_back(text(0, 0, 1, 1, QStringLiteral("text %1").arg(t)));
    // After the 33 cycled texts, a null and an empty text come again, so they must still be told
    // apart.
    items.push_back(text(0, 0, 1, 1, QString()));
    items.push_back(text(0, 0, 1, 1, QString::fromLatin1("")));
    return items;
}

std::vector<ReportItem> fieldsBeyondTheirKinds()
{
    // The kind, alignment, role and edges lie beyond the named values, and the ints sit at INT_MIN
    // and INT_MAX, so packing may not assume narrow ranges.
    ReportItem odd = cell(1, 2, 3, 4, QStringLiteral("odd"), INT_MAX);
    odd.kind = 7;
    odd.align = 9;
    odd.role = 200;
    odd.edges = 0xff;
    odd.headerRow = true;
    odd.font = INT_MIN;
    odd.table = INT_MAX;
    ReportItem after = cell(1, 2, 3, 4, QStringLiteral("after"), INT_MIN);
    after.font = INT_MAX;
    after.table = -1;
    // A copy of after that differs only in headerRow, row and table, so one field change between
    // neighbours must survive.
    ReportItem header = after;
    header.headerRow = true;
    header.row = -1;
    header.table = 0;
    return {odd, after, header, odd};
}

struct PackCase
{
    const char* name;
    // A generator function rather than a vector, so each test builds its own fresh list.
    std::vector<ReportItem> (*items)();
};

class PackedItems : public ::testing::TestWithParam<PackCase>
{
};

TEST_P(PackedItems, ReadBackExactlyAsTheyWentIn)
{
    const std::vector<ReportItem> expected = GetParam().items();
    ReportItems items;
    for (const ReportItem& item : expected)
        items.push_back(item);
    items.pack();
    EXPECT_TRUE(items.isPacked());
    expectAllIdentical(expected, items);
}

TEST_P(PackedItems, AddedToAPackedPageReadBackToo)
{
    const std::vector<ReportItem> expected = GetParam().items();
    ReportItems items;
    // Rounds down: 20 table rows split 10 and 10, and the four lines and pictures split 2 and 2.
    const std::size_t half = expected.size() / 2;
    for (std::size_t i = 0; i < half; ++i)
        items.push_back(expected[i]);
    items.pack();
    for (std::size_t i = half; i < expected.size(); ++i)
        items.push_back(expected[i]);
    // Pushing onto a packed store leaves it packed.
    EXPECT_TRUE(items.isPacked());
    expectAllIdentical(expected, items);
}

TEST_P(PackedItems, AChangedItemIsKeptThroughPacking)
{
    std::vector<ReportItem> expected = GetParam().items();
    ReportItems items;
    for (const ReportItem& item : expected)
        items.push_back(item);
    items.pack();
    // Every generator returns at least one item, so this never wraps around.
    const std::size_t last = expected.size() - 1;
    // edit() hands back a changeable item and unpacks the store, as the next line checks.
    items.edit(last).edges = 0x21;
    expected[last].edges = 0x21;
    EXPECT_FALSE(items.isPacked());
    items.pack();
    expectAllIdentical(expected, items);
}

const PackCase packCases[] = {
    {"TableRows", tableRows},
    {"HeaderAndFooterTexts", headerAndFooterTexts},
    {"LinesAndPictures", linesAndPictures},
    {"UnusualNumbers", unusualNumbers},
    {"Texts", texts},
    {"FieldsBeyondTheirKinds", fieldsBeyondTheirKinds},
};

INSTANTIATE_TEST_SUITE_P(Cases, PackedItems, ::testing::ValuesIn(packCases),
                         CaseName());

// A page of a long report: forty rows of fifteen amounts. Packed, it takes a few bytes a cell
// instead of the hundred and more of a kept item, and its number is added to it afterwards.
TEST(PackedPage, TakesAFewBytesACell)
{
    ReportItems items;
    std::vector<ReportItem> expected;
    double y = 1000;
    for (int row = 1; row <= 40; ++row) {
        double x = 567;
        for (int c = 0; c < 15; ++c) {
            const double width = c == 1 ? 2800 : 900;
            // When row*c is a multiple of 3 the amount is "0.00"; otherwise, for row 1, column 1
            // gives "38.07" and column 2 gives "39.14".
            const QString amount = (row * c) % 3 == 0 ? QStringLiteral("0.00") : QStringLiteral("%1.%2").arg(row * 37 + c).arg(c * 7 % 100, 2, 10, QLatin1Char('0'));
            expected.push_back(cell(x, y, width, 183.33333333333334, amount, row));
            items.push_back(expected.back());
            x += width;
        }
        y += 183.33333333333334;
    }
    // Kept only for the failure message, to show the size before packing.
    const std::size_t kept = items.storedBytes();
    items.pack();
    // 600 cells allow at most 2400 bytes.
    EXPECT_LE(items.storedBytes(), expected.size() * 4) << "kept as they were: " << kept;
    expectAllIdentical(expected, items);
    // Numbered afterwards, as the preview numbers its pages.
    expected.push_back(text(567, 16000.75, 800.1, 229.33, QStringLiteral("Page 1 of 9"), ReportItem::PageFooter));
    items.push_back(expected.back());
    expectAllIdentical(expected, items);
}

TEST(PackedPage, ComparesByItsItems)
{
    ReportItems open, packed, other;
    for (const ReportItem& item : tableRows()) {
        open.push_back(item);
        packed.push_back(item);
        other.push_back(item);
    }
    packed.pack();
    // Item 3 is the fourth cell of the first row, changed from "0.00" to "1.00".
    other.edit(3).text = QStringLiteral("1.00");
    other.pack();
    // An unpacked store and a packed one with the same items are equal, so equality goes by
    // content, not by storage.
    EXPECT_TRUE(open == packed);
    EXPECT_FALSE(packed == other);
}

// The printer packs a page once it goes on to the next, and the last at the end; what a page
// holds does not depend on when it was packed.
TEST(PackedPage, APrinterPacksEveryPageItIsDoneWith)
{
    VSPrinter vp;
    vp.StartDoc();
    vp.setTableBorder(10);
    for (int row = 0; row < 200; ++row) {
        // Passing row > 0 continues the same table; 200 rows run past two pages, as asserted
        // below.
        vp.AddTableCells(QStringLiteral("<1500|>2000|>2000"), {QStringLiteral("Nr"), QStringLiteral("Debit"), QStringLiteral("Credit")},
                         {QString::number(row), QStringLiteral("%1.00").arg(row), QStringLiteral("0.00")}, row > 0);
        // After each row, every page but the last must already be packed.
        for (int p = 0; p + 1 < vp.PageCount(); ++p)
            ASSERT_TRUE(vp.Document().pages[std::size_t(p)].items.isPacked()) << "page " << p + 1;
    }
    ASSERT_GT(vp.PageCount(), 2);
    // The last page is still open until EndDoc.
    EXPECT_FALSE(vp.Document().pages.back().items.isPacked());
    vp.EndDoc();
    for (const ReportPage& page : vp.Document().pages)
        EXPECT_TRUE(page.items.isPacked());
}

} // namespace
