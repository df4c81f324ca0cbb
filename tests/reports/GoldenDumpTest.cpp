/*
 * Builds small one-table documents in memory, turns them into ReportDump's readable text and
 * compares those texts with lineDiff. tableDocument gives a page with a bold heading and then
 * rows; the parameterised cases vary one row of kRows and check which lines the diff marks with
 * "-" and "+". The remaining tests pin down the dump's exact text, the hunk header with its page
 * and line numbers, and how a long diff is cut short.
 */
#include "CaseName.h"
#include "LineDiff.h"
#include "ReportDump.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

namespace {

// A one-page document: a heading, then a table whose first row heads the columns. A cell
// written "*text" is bold.
ReportDocument tableDocument(const std::vector<QStringList>& rows)
{
    ReportDocument doc;
    // The two calls differ only in boldness, so they give two font indexes, and each item refers
    // to its font by index.
    const int plain = doc.fontIndex({QStringLiteral("DejaVu Sans"), 9, false});
    const int bold = doc.fontIndex({QStringLiteral("DejaVu Sans"), 9, true});
    ReportPage page;
    // The width is below the height, which the dump writes as "portrait".
    page.width = 11906;
    page.height = 16838;
    ReportItem heading;
    heading.role = ReportItem::PageHeader;
    heading.font = bold;
    heading.text = QStringLiteral("Trial balance");
    page.items.push_back(heading);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (const QString& text : rows[r]) {
            ReportItem cell;
            cell.kind = ReportItem::Cell;
            cell.table = 0;
            // Rows are numbered from 1 and row 1 is the header row; the heading above is a page
            // item, not a cell.
            cell.row = int(r) + 1;
            cell.headerRow = r == 0;
            // A header cell is always bold; elsewhere a leading "*" makes the cell bold and is
            // stripped, so "*Bank | Cheque" becomes bold "Bank | Cheque".
            cell.font = r == 0 || text.startsWith(u'*') ? bold : plain;
            cell.text = text.startsWith(u'*') ? text.mid(1) : text;
            page.items.push_back(cell);
        }
    }
    doc.pages.push_back(page);
    return doc;
}

// The name "Bank | Cheque" holds the cell separator, which the dump writes escaped as "\|".
const std::vector<QStringList> kRows = {
    {"Account", "Name", "Amount"},
    {"001.000", "Funds", "1000.00"},
    {"002.001", "Bank | Cheque", "1150.00"},
    {"002.002", "Petty cash", "50.00"},
};

struct DiffCase
{
    const char* name;
    std::vector<QStringList> rows;
    QStringList removed; // the expected file's lines the diff names
    QStringList added;   // this run's lines the diff names
};

// In OneCellBold the font tag appears where the font changes: the row opens in the previous row's
// plain font, so 002.001 has no tag, the name switches to bold, and the amount switches back to
// plain.
const DiffCase kDiffCases[] = {
    {"SameDocument", kRows, {}, {}},
    {"OneCellChanged",
     {kRows[0], kRows[1], {"002.001", "Bank | Cheque", "1150.01"}, kRows[3]},
     {"row: 002.001 | Bank \\| Cheque | 1150.00"},
     {"row: 002.001 | Bank \\| Cheque | 1150.01"}},
    {"InsertedRowIsOneLine",
     {kRows[0], kRows[1], {"001.500", "Loan", "20.00"}, kRows[2], kRows[3]},
     {},
     {"row: 001.500 | Loan | 20.00"}},
    {"RemovedRowIsOneLine", {kRows[0], kRows[1], kRows[3]}, {"row: 002.001 | Bank \\| Cheque | 1150.00"}, {}},
    {"OneCellBold",
     {kRows[0], kRows[1], {"002.001", "*Bank | Cheque", "1150.00"}, kRows[3]},
     {"row: 002.001 | Bank \\| Cheque | 1150.00"},
     {"row: 002.001 | [DejaVu Sans 9 bold] Bank \\| Cheque | [DejaVu Sans 9] 1150.00"}},
};

class GoldenDiffTest : public ::testing::TestWithParam<DiffCase>
{};

// Lines that start with the mark are collected with the mark dropped; context lines start with a
// space and the hunk header with "@@", so neither is caught.
QStringList linesStartingWith(const QString& diff, QChar mark)
{
    QStringList found;
    for (const QString& line : diff.split(u'\n'))
        if (line.startsWith(mark))
            found << line.mid(1);
    return found;
}

} // namespace

// The golden dump has one line per table row, so a change to a row shows as that row's line
// alone, whatever it does to the rows after it.
TEST_P(GoldenDiffTest, NamesOnlyTheRowsThatChanged)
{
    const DiffCase& c = GetParam();
    const QStringList expected = ReportDump::readable(tableDocument(kRows)).split(u'\n');
    const QStringList actual = ReportDump::readable(tableDocument(c.rows)).split(u'\n');
    // The "== page" marker lets each hunk header name the last page line above its lines.
    const QString diff = lineDiff(expected, actual, QStringLiteral("== page"));
    EXPECT_EQ(linesStartingWith(diff, u'-'), c.removed) << diff.toStdString();
    EXPECT_EQ(linesStartingWith(diff, u'+'), c.added) << diff.toStdString();
    const bool differs = !c.removed.isEmpty() || !c.added.isEmpty();
    // Identical documents must give an empty diff, not just one without "-" or "+" lines.
    EXPECT_EQ(diff.isEmpty(), !differs);
    if (differs) {
        EXPECT_TRUE(diff.startsWith(QStringLiteral("@@ -")) && diff.contains(QStringLiteral(" @@ == page 1 portrait\n")))
            << diff.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Dump, GoldenDiffTest, ::testing::ValuesIn(kDiffCases), CaseName());

TEST(GoldenDump, WritesARowPerLineAndAFontWhereItChanges)
{
    // The first data row carries the plain font tag because the font changes from the bold header
    // row; later rows keep that font and show no tag.
    EXPECT_EQ(ReportDump::readable(tableDocument(kRows)),
              QStringLiteral("== page 1 portrait\n"
                             "header text [DejaVu Sans 9 bold] Trial balance\n"
                             "row H: Account | Name | Amount\n"
                             "row: [DejaVu Sans 9] 001.000 | Funds | 1000.00\n"
                             "row: 002.001 | Bank \\| Cheque | 1150.00\n"
                             "row: 002.002 | Petty cash | 50.00\n"));
}

// The hunk names the page its lines are on and where they stand in each file.
TEST(GoldenDump, DiffNamesThePageAndTheLineNumbers)
{
    QStringList expected;
    QStringList actual;
    // Two pages of eleven lines each, a page line and ten rows, so index 16 is page 2's fifth row,
    // "row: 2.5".
    for (int page = 1; page <= 2; ++page) {
        expected << QStringLiteral("== page %1 portrait").arg(page);
        for (int row = 1; row <= 10; ++row)
            expected << QStringLiteral("row: %1.%2").arg(page).arg(row);
    }
    actual = expected;
    actual[16] = QStringLiteral("row: changed");
    EXPECT_EQ(lineDiff(expected, actual, QStringLiteral("== page")),
              QStringLiteral("@@ -15,5 +15,5 @@ == page 2 portrait\n"
                             " row: 2.3\n"
                             " row: 2.4\n"
                             "-row: 2.5\n"
                             "+row: changed\n"
                             " row: 2.6\n"
                             " row: 2.7\n"));
}

TEST(GoldenDump, ALongDiffSaysHowMuchItLeftOut)
{
    QStringList expected;
    QStringList actual;
    for (int line = 0; line < 100; ++line) {
        expected << QStringLiteral("a%1").arg(line);
        actual << QStringLiteral("b%1").arg(line);
    }
    // Every line differs, which gives a hunk header and 200 changed lines, 201 in all; with 10
    // kept, 191 are reported left out, and that note is the eleventh line.
    const QStringList diff = lineDiff(expected, actual, QString(), 10).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(diff.size(), 11);
    EXPECT_EQ(diff.back(), QStringLiteral("... 191 more lines of the diff left out"));
}
