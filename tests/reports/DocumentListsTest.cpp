/*
 * Tests the cheque, receipt, receipts analysis, journal and per-account document lists over
 * DocumentsFixture's June books. Each test prints with options built by june, possibly changed,
 * and then checks the document that documentOf gives through tableRows, tableCells, texts and
 * headerTexts, or checks only the messages and style when no document comes back. Parameterised
 * suites repeat one check across the lists, for empty periods, texts typed with bars and the
 * Afrikaans titles. The document list also has suites for its type ticks and a test that drives it
 * from the reports menu.
 */
#include "CaseName.h"
#include "DocumentsFixture.h"
#include "MenuDriver.h"
#include "ReportPages.h"

#include "foundation/Globals.h"
#include "reports/documents/ChequeListReport.h"
#include "reports/documents/DocumentListReport.h"
#include "reports/documents/JournalListReport.h"
#include "reports/documents/ReceiptAnalysisReport.h"
#include "reports/documents/ReceiptListReport.h"
#include "reports/ui/frmReportsMenu.h"
#include "platform/widgets/DateField.h"

#include <QCheckBox>
#include <QListWidget>

#include <algorithm>

namespace {

class DocumentListsTest : public DocumentsFixture
{
protected:
    // Counts the body line items on a page; each comparison adds 1 when true and 0 when false.
    static int lines(const ReportDocument& doc, int page)
    {
        int n = 0;
        for (const ReportItem& item : doc.pages.at(std::size_t(page)).items)
            n += item.role == ReportItem::Body && item.kind == ReportItem::Line;
        return n;
    }
};

// Cheques of two bank accounts alternating in date order: a page and a heading at every change,
// the split cheque positive with its allocations negative in the fourth column, one total.
TEST_F(DocumentListsTest, ChequeListStartsAPageAtEachBankAccountAndTotalsAll)
{
    // june(1, 1): sort option 1, by date, with detail; the tests below use 2 for by number and 0
    // for without detail.
    const ReportResult result = ChequeListReport::Print(june(1, 1));
    const ReportDocument& doc = documentOf(result);
    EXPECT_EQ(ReportPages::headerTexts(doc, 0), (QStringList{"NG Gemeente Varnhol", "List of cheques"}));
    // The bank account changes from 002.001 to 002.002 and back, so three pages.
    ASSERT_EQ(doc.pageCount(), 3);
    const QString header = QStringLiteral("T:H:Doc no|Date|Detail||Amount");
    EXPECT_TRUE(texts(doc, 0).contains(QStringLiteral("Account : 002.001 - Standard Bank")));
    // An allocation row leaves the number and date empty, puts the account in the detail cell and
    // gives its amount negated in the fourth column.
    EXPECT_EQ(tableRows(doc, 0), (QStringList{header, "C1|03/06/2024|Salary June||800.00", "||004.001 - Salaries|-800.00|"}));
    EXPECT_TRUE(texts(doc, 1).contains(QStringLiteral("Account : 002.002 - First Bank")));
    EXPECT_EQ(tableRows(doc, 1), (QStringList{header, "C2|04/06/2024|Electricity||100.00",
                                              "||004.001 - Salaries|-60.00|", "||004.002 - Electricity|-40.00|"}));
    EXPECT_TRUE(texts(doc, 2).contains(QStringLiteral("Account : 002.001 - Standard Bank")));
    // One grand total on the last page: 800.00 + 100.00 + 50.00 = 950.00.
    EXPECT_EQ(tableRows(doc, 2), (QStringList{header, "C3|06/06/2024|Salary extra||50.00",
                                              "||004.001 - Salaries|-50.00|", "||Total||950.00"}));
}

TEST_F(DocumentListsTest, ChequeListByNumberWithoutDetail)
{
    const ReportResult result = ChequeListReport::Print(june(2, 0));
    const ReportDocument& doc = documentOf(result);
    ASSERT_EQ(doc.pageCount(), 3);
    // mid(1) skips the header; without detail only the cheque rows remain. By number, the pages
    // come in the same order as by date.
    EXPECT_EQ(tableRows(doc, 1).mid(1), QStringList{"C2|04/06/2024|Electricity||100.00"});
    EXPECT_EQ(tableRows(doc, 2).mid(1), (QStringList{"C3|06/06/2024|Salary extra||50.00", "||Total||950.00"}));
}

// A cheque paid from two bank accounts is listed under each, with all its transaction's other
// lines (the second bank line too) under both rows; a line whose account is gone is left out; a
// cheque with no other line has none under it. In both orders.
struct ChequeDetailCase
{
    const char* name;
    int sortOption;
};

class ChequeListDetailTest : public DocumentListsTest, public ::testing::WithParamInterface<ChequeDetailCase>
{
};

TEST_P(ChequeListDetailTest, EachBankLineOfACheque)
{
    TestBooks books;
    // The four lines sum to zero: -30 - 20 + 45 + 5. The 009.999 line is the one whose account is
    // gone.
    books.addTransaction(document({.tNo = "301", .date = QDate(2024, 7, 2), .type = "C", .docNo = "C9",
                                   .detail = "Split",
                                   .lines = {{"002.001", "-30.00"}, {"002.002", "-20.00"}, {"004.001", "45.00"},
                                             {"009.999", "5.00"}}}));
    books.addTransaction(document({.tNo = "302", .date = QDate(2024, 7, 3), .type = "C", .docNo = "C8",
                                   .detail = "Bank only", .lines = {{"002.001", "-7.00"}}}));
    ReportOptions july = june(GetParam().sortOption, 1);
    july.dateFrom = QDate(2024, 7, 1);
    july.dateTo = QDate(2024, 7, 31);
    const ReportResult result = ChequeListReport::Print(july);
    const ReportDocument& doc = documentOf(result);
    const QString header = QStringLiteral("T:H:Doc no|Date|Detail||Amount");
    // The same rows go under both bank rows: the 002.002 line negated to 20.00, and 004.001 as
    // -45.00. The 009.999 line is not listed.
    const QStringList split{"||002.002 - First Bank|20.00|", "||004.001 - Salaries|-45.00|"};
    const QString standard = "C9|02/07/2024|Split||30.00", first = "C9|02/07/2024|Split||20.00",
                  bankOnly = "C8|03/07/2024|Bank only||7.00", total = "||Total||57.00";
    // By date: C9 (2 July) under Standard Bank, then First Bank, then back to Standard Bank for C8
    // (3 July), making three pages. By number, "C8" sorts before "C9", so both Standard Bank rows
    // share the first page and First Bank takes the second.
    if (GetParam().sortOption == 1) {
        ASSERT_EQ(doc.pageCount(), 3);
        EXPECT_EQ(tableRows(doc, 0), (QStringList{header, standard} + split));
        EXPECT_EQ(tableRows(doc, 1), (QStringList{header, first} + split));
        EXPECT_EQ(tableRows(doc, 2), (QStringList{header, bankOnly, total}));
    } else {
        ASSERT_EQ(doc.pageCount(), 2);
        EXPECT_EQ(tableRows(doc, 0), (QStringList{header, bankOnly, standard} + split));
        EXPECT_EQ(tableRows(doc, 1), (QStringList{header, first} + split + QStringList{total}));
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, ChequeListDetailTest,
                         ::testing::Values(ChequeDetailCase{"ByDate", 1}, ChequeDetailCase{"ByNumber", 2}),
                         CaseName());

// Journals by number as text (10, 12, 9), lines by amount from the largest debit; the leading
// cells on a journal's first line only, one rule above each journal; landscape, no totals.
TEST_F(DocumentListsTest, JournalListShowsEachJournalOnceUnderARule)
{
    const ReportResult result = JournalListReport::Print(june());
    const ReportDocument& doc = documentOf(result);
    EXPECT_EQ(ReportPages::headerTexts(doc, 0), (QStringList{"NG Gemeente Varnhol", "List of Journals"}));
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_GT(doc.pages[0].width, doc.pages[0].height);
    // Numbers sort as text, so J10 < J12 < J9. Within a journal the debits come first from the
    // largest, e.g. 12.00 before 8.00, and the credits after.
    EXPECT_EQ(tableRows(doc, 0), (QStringList{"T:H:Date|Doc Nr|Detail|Acc No|Acc Name|Debit|Credit",
                                              "09/06/2024|J10|Journal 10|002.002|First Bank|5.00|",
                                              "|||002.001|Standard Bank||5.00",
                                              "14/06/2024|J12|Journal 12|004.002|Electricity|12.00|",
                                              "|||004.002|Electricity|8.00|",
                                              "|||002.002|First Bank||20.00",
                                              "08/06/2024|J9|Journal 9|004.001|Salaries|70.00|",
                                              "|||004.002|Electricity|30.00|",
                                              "|||002.001|Standard Bank||100.00"}));
    // Three rules, one above each journal.
    EXPECT_EQ(lines(doc, 0), 3);
}

struct EmptyCase
{
    const char* name;
    ReportResult (*print)(const ReportOptions&);
};

class DocumentListsEmptyTest : public DocumentListsTest, public ::testing::WithParamInterface<EmptyCase>
{
};

// An empty period: the message alone for the caller to show, no document, and no box shown by
// the report itself.
TEST_P(DocumentListsEmptyTest, AnEmptyPeriodGivesTheMessageAndNoPreview)
{
    ReportOptions options = june();
    // August holds no documents in these books.
    options.dateFrom = QDate(2024, 8, 1);
    options.dateTo = QDate(2024, 8, 31);
    const ReportResult result = GetParam().print(options);
    EXPECT_FALSE(result.hasDocument());
    EXPECT_EQ(messages(result), QStringList{QStringLiteral("No documents found")});
    EXPECT_EQ(result.style(), 64);
    EXPECT_TRUE(m_boxes.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Lists, DocumentListsEmptyTest,
                         ::testing::Values(EmptyCase{"ReceiptList", &ReceiptListReport::Print},
                                           EmptyCase{"ReceiptsAnalysis", &ReceiptAnalysisReport::Print},
                                           EmptyCase{"ChequeList", &ChequeListReport::Print},
                                           EmptyCase{"JournalList", &JournalListReport::Print}),
                         CaseName());

TEST_F(DocumentListsTest, DocumentListsWithoutSelectionGiveTheWarning)
{
    // june() with no accounts gives the warning instead of a document.
    const ReportResult result = DocumentListReport::Print(june());
    EXPECT_FALSE(result.hasDocument());
    EXPECT_EQ(messages(result), QStringList{QStringLiteral("No accounts selected")});
    EXPECT_EQ(result.style(), 48);
    EXPECT_TRUE(m_boxes.shown().empty());
}

// Each account on its own page, none before the first; Fete has no documents: the message, and
// its page stays empty; a document with two lines on Electricity is listed once, with 12.00.
TEST_F(DocumentListsTest, DocumentListsPutEachAccountOnAPage)
{
    ReportOptions options = june(1);
    // summary is this report's receipts tick, as the type cases below show.
    options.summary = 0;
    // Pages follow this order. 003.004 gives the message and an empty page while the other two
    // accounts still print.
    options.accounts = QStringList{QStringLiteral("004.002"), QStringLiteral("003.004"), QStringLiteral("004.001")};
    const ReportResult result = DocumentListReport::Print(options);
    const ReportDocument& doc = documentOf(result);
    EXPECT_EQ(ReportPages::headerTexts(doc, 0),
              (QStringList{"NG Gemeente Varnhol", "List of Documents - 01/06/2024 to 30/06/2024"}));
    EXPECT_EQ(messages(result), QStringList{QStringLiteral("No documents found")});
    ASSERT_EQ(doc.pageCount(), 3);
    const QString header = QStringLiteral("T:H:Type|Doc no|Date|Detail/Note|Account|Debit|Credit");
    EXPECT_EQ(tableRows(doc, 0), (QStringList{"T:Account number|004.002", "T:Account name|Electricity", header,
                                              "Cheque|C2|04/06/2024|Electricity|n202|40.00|",
                                              "Journal|J9|08/06/2024|Journal 9||30.00|",
                                              "Journal|J12|14/06/2024|Journal 12||12.00|"}));
    EXPECT_TRUE(tableRows(doc, 1).isEmpty());
    EXPECT_EQ(tableRows(doc, 2).mid(0, 4), (QStringList{"T:Account number|004.001", "T:Account name|Salaries", header,
                                                        "Cheque|C1|03/06/2024|Salary June|n201|800.00|"}));
}

struct BarCase
{
    const char* name;
    ReportResult (*print)(const ReportOptions&);
    int page;
    std::vector<QStringList> rows; // each one row of the page, cell by cell
};

// gtest prints a parameter through this, so failures show only the case name and not the expected
// rows.
void PrintTo(const BarCase& c, std::ostream* out)
{
    *out << c.name;
}

class DocumentListsBarTest : public DocumentListsTest, public ::testing::WithParamInterface<BarCase>
{
};

// Numbers, details, notes and names typed with a "|" print as typed, each in its own cell.
TEST_P(DocumentListsBarTest, TypedBarsStayInTheirCells)
{
    // Puts bars into the fixture's numbers, details, notes and names.
    typeBars();
    ReportOptions options = june(1, 1);
    options.accounts = QStringList{QStringLiteral("002.001")};
    const ReportResult result = GetParam().print(options);
    // tableCells splits rows into cells, so a bar inside a cell cannot be taken for a cell
    // separator as it could in a tableRows string.
    const std::vector<QStringList> cells = tableCells(documentOf(result), GetParam().page);
    for (const QStringList& row : GetParam().rows)
        EXPECT_NE(std::find(cells.begin(), cells.end(), row), cells.end()) << row.join(u'/').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Lists, DocumentListsBarTest,
    ::testing::Values(
        BarCase{"ReceiptList", &ReceiptListReport::Print, 0,
                {{"9|A", "03/06/2024", "Sunday|collection", "", "150.00", ""},
                 {"", "", "003.001 - Offerings | Sunday", "100.00", "", ""}}},
        BarCase{"ReceiptListSummary", &ReceiptListReport::Print, 4,
                {{"003.001", "Offerings | Sunday", "", "220.00"}, {"002.001", "Standard | Bank", "325.00", ""}}},
        BarCase{"ReceiptsAnalysis", &ReceiptAnalysisReport::Print, 0,
                {{"9|A", "03/06/2024", "003.001 - Offerings | Sunday", "100.00", ""}}},
        BarCase{"ChequeList", &ChequeListReport::Print, 0,
                {{"C|1", "03/06/2024", "Salary|June", "", "800.00"}, {"", "", "004.001 - Salaries | staff", "-800.00", ""}}},
        BarCase{"JournalList", &JournalListReport::Print, 0,
                {{"08/06/2024", "J|9", "Journal|9", "004.001", "Salaries | staff", "70.00", ""},
                 {"", "", "", "002.001", "Standard | Bank", "", "100.00"}}},
        BarCase{"DocumentLists", &DocumentListReport::Print, 0,
                {{"Account name", "Standard | Bank"}, {"Receipt", "9|A", "03/06/2024", "Sunday|collection", "n|101", "150.00", ""}}}),
    CaseName());

struct TypeCase
{
    const char* name;
    int cheques, receipts, journals;
    QStringList docNos; // the documents of Standard Bank, 1 Jan 1900 to 30 Jun 2024, by number
};

class DocumentListsTypesTest : public DocumentListsTest, public ::testing::WithParamInterface<TypeCase>
{
};

// The ticks choose the types; by type letter, then document number; the placeholder "OLD1" has
// no type and is listed only when no box is ticked, before the rest, with an empty type text.
TEST_P(DocumentListsTypesTest, TheTicksChooseTheTypes)
{
    ReportOptions options = june(2);
    options.dateFrom = QDate(1900, 1, 1);
    // In this report pageBreaks, summary and level serve as the cheque, receipt and journal ticks.
    options.pageBreaks = GetParam().cheques;
    // The NoBox case ticks nothing and lists every type, the placeholder included. ReceiptsOnly
    // lists only receipts, and AllThree lists the three types but leaves out the typeless
    // placeholder.
    options.summary = GetParam().receipts;
    options.level = GetParam().journals;
    options.accounts = QStringList{QStringLiteral("002.001")};
    const ReportResult result = DocumentListReport::Print(options);
    const ReportDocument& doc = documentOf(result);
    ASSERT_EQ(doc.pageCount(), 1);
    QStringList docNos;
    // mid(3) skips the account number, account name and header rows; section 1 is the document
    // number cell.
    for (const QString& row : tableRows(doc, 0).mid(3))
        docNos << row.section(u'|', 1, 1);
    EXPECT_EQ(docNos, GetParam().docNos);
}

INSTANTIATE_TEST_SUITE_P(
    Types, DocumentListsTypesTest,
    ::testing::Values(TypeCase{"NoBox", 0, 0, 0, {"", "C1", "C3", "J10", "J9", "10", "11", "12", "9", "99"}},
                      TypeCase{"ReceiptsOnly", 0, 1, 0, {"10", "11", "12", "9", "99"}},
                      TypeCase{"AllThree", 1, 1, 1, {"C1", "C3", "J10", "J9", "10", "11", "12", "9", "99"}}),
    CaseName());

TEST_F(DocumentListsTest, DocumentListsShowThePlaceholderAndGroupByTypeThenDate)
{
    // With june(1), rows within a type go by date, so receipts come 9, 12, 10, 11 (3, 4, 5 and 7
    // June).
    ReportOptions options = june(1);
    // Starts in 1900 so the placeholder dated 01/01/1900 falls inside the period.
    options.dateFrom = QDate(1900, 1, 1);
    // Ending on 8 June leaves out J10 (9 June) and J12 (14 June).
    options.dateTo = QDate(2024, 6, 8);
    options.summary = 0;
    options.accounts = QStringList{QStringLiteral("002.001")};
    EXPECT_EQ(tableRows(documentOf(DocumentListReport::Print(options)), 0).mid(3),
              (QStringList{"||01/01/1900|Brought forward|nOLD1|500.00|",
                           "Cheque|C1|03/06/2024|Salary June|n201||800.00",
                           "Cheque|C3|06/06/2024|Salary extra|n203||50.00",
                           "Journal|J9|08/06/2024|Journal 9|||100.00",
                           "Receipt|9|03/06/2024|Sunday collection|n101|150.00|",
                           "Receipt|12|04/06/2024|Cash to bank|n104|40.00|",
                           "Receipt|10|05/06/2024|Bazaar takings|n102|80.00|",
                           "Receipt|11|07/06/2024|Unallocated|n103|25.00|"}));
}

} // namespace

namespace {

// The menu's procedure reads the selected accounts in list order, the dates and the ticks as
// they stand, and leaves FirstLedger cleared.
TEST_F(DocumentListsTest, TheMenuPrintsTheSelectedAccountsInListOrder)
{
    frmReportsMenu menu;
    ShowActive(menu);
    auto* list = menu.findChild<QListWidget*>(QStringLiteral("lstAccounts"));
    ASSERT_NE(list, nullptr);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    // Three accounts with number and name separated by a tab; only items 0 and 2 get selected.
    for (const char* item : {"002.002\tFirst Bank", "003.004\tFete", "004.002\tElectricity"})
        list->addItem(QString::fromLatin1(item));
    // Item 2 is selected before item 0, yet First Bank prints first: the list order counts, not
    // the selection order.
    list->item(2)->setSelected(true);
    list->item(0)->setSelected(true);
    menu.findChild<DateField*>(QStringLiteral("DTFrom"))->setDate(QDate(2024, 6, 1));
    menu.findChild<DateField*>(QStringLiteral("DTTo"))->setDate(QDate(2024, 6, 30));
    // chkLevel is the journals tick, so only journal rows appear.
    menu.findChild<QCheckBox*>(QStringLiteral("chkLevel"))->setChecked(true);
    // Set so the test can see the procedure clear it.
    menu.setFirstLedger(true);
    const ReportResult result = menu.PrintOthDocLists();
    const ReportDocument& doc = documentOf(result);
    // One page per selected account; Fete was not selected.
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(tableRows(doc, 0).mid(1, 1), QStringList{"T:Account name|First Bank"});
    EXPECT_EQ(tableRows(doc, 0).mid(3), (QStringList{"Journal|J10|09/06/2024|Journal 10||5.00|",
                                                     "Journal|J12|14/06/2024|Journal 12|||20.00"}));
    EXPECT_EQ(tableRows(doc, 1).mid(1, 1), QStringList{"T:Account name|Electricity"});
    EXPECT_FALSE(menu.FirstLedger());
}

} // namespace

namespace {

struct AfrikaansCase
{
    const char* name;
    ReportResult (*print)(const ReportOptions&);
    const char* title;
    const char* header;
};

class DocumentListsAfrikaansTest : public DocumentListsTest, public ::testing::WithParamInterface<AfrikaansCase>
{
};

// In Afrikaans each list takes the Afrikaans title and column headers.
TEST_P(DocumentListsAfrikaansTest, TitleAndColumnHeaders)
{
    // Language 0 is Afrikaans.
    AppLanguage.setLanguage(0);
    ReportOptions options = june();
    options.accounts = QStringList{QStringLiteral("002.001")};
    const ReportResult result = GetParam().print(options);
    const ReportDocument& doc = documentOf(result);
    EXPECT_EQ(ReportPages::headerTexts(doc, 0),
              (QStringList{QStringLiteral("NG Gemeente Varnhol"), QString::fromUtf8(GetParam().title)}));
    // The first row carrying the "H:" mark is the column header row.
    const QStringList headers = tableRows(doc, 0).filter(QStringLiteral("H:"));
    ASSERT_FALSE(headers.isEmpty());
    EXPECT_EQ(headers.front(), QString::fromUtf8(GetParam().header));
}

INSTANTIATE_TEST_SUITE_P(
    Lists, DocumentListsAfrikaansTest,
    ::testing::Values(
        AfrikaansCase{"ReceiptList", &ReceiptListReport::Print, "Lys van Kwitansies", "T:H:Doknr|Datum|Detail||Bedrag|"},
        AfrikaansCase{"ReceiptsAnalysis", &ReceiptAnalysisReport::Print, "Lys van Kwitansies (Analise)",
                      "T:H:Doknr|Datum|Detail|Bedrag|Totaal"},
        AfrikaansCase{"ChequeList", &ChequeListReport::Print, "Lys van tjeks", "T:H:Doknr|Datum|Detail||Bedrag"},
        AfrikaansCase{"JournalList", &JournalListReport::Print, "Lys van Joernale",
                      "T:H:Datum|Dok Nr|Detail|Rek No|Rek Naam|Debiet|Krediet"},
        AfrikaansCase{"DocumentLists", &DocumentListReport::Print, "Lys van Dokumente - 01/06/2024 tot 30/06/2024",
                      "T:H:Tipe|Doknr|Datum|Detail|Nota/Rekening|Debiet|Krediet"}),
    CaseName());

} // namespace
