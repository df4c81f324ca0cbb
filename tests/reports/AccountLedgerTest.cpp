/*
 * Tests the account ledger report on the books that FinancialFixture provides, mostly for 1 April
 * to 30 June 2024. The cases cover page breaks, brought-forward rows, totals, the Dr and Cr side
 * suffixes in both languages, separator text inside cells, and the title's spacing. print builds
 * the options from period, adds the page break mode and the account list, runs PrintLedgers, and
 * keeps both the result and the report's FirstLedger flag. Expected rows are cells joined by bars,
 * with dates formatted the same way the report formats them.
 */
#include "CaseName.h"
#include "FinancialFixture.h"
#include "ReportPages.h"

#include "foundation/Globals.h"
#include "platform/format/Format.h"
#include "reports/financial/AccountLedgerReport.h"

namespace {

QString shortDate(int month, int day)
{
    // Dates go through the same "Short Date" format, so the expected text follows the active date
    // format.
    return vb::Format(QDate(2024, month, day), QStringLiteral("Short Date"));
}

// The bank from 1 April to 30 June: 1500.00 brought forward (1000.00 + 500.00 + 300.00 -
// 300.00), debits 100.00 + 25.00 + 80.00 + 0.00 = 205.00, credits 100.00 + 25.00 + 400.00 +
// 120.00 + 50.00 = 695.00, ending 1500.00 + 205.00 - 695.00 = 1010.00 Dr.
QStringList bankRows()
{
    // The row with only "Paid at the door" is the note line printed under the 15 May receipt, with
    // no date and no amounts.
    return {
        "01/04/2024||||Balance b/f|||1500.00 DR ",
        shortDate(4, 1) + "|J|R|J2|Deposit paid||100.00|1400.00 DR ",
        shortDate(4, 2) + "|J|R|J3|Deposit back|100.00||1500.00 DR ",
        shortDate(4, 3) + "|J|R|J4|Float out||25.00|1475.00 DR ",
        shortDate(4, 4) + "|J|R|J5|Float back|25.00||1500.00 DR ",
        shortDate(4, 5) + "|C|R|100|Organist||400.00|1100.00 DR ",
        shortDate(5, 2) + "|C|R|102|Hymn books||120.00|980.00 DR ",
        shortDate(5, 15) + "|R|R|103|Concert tickets|80.00||1060.00 DR ",
        "||||Paid at the door|||",
        shortDate(6, 1) + "|J|R|J8|Correction|0.00||1060.00 DR ",
        shortDate(6, 10) + "|J|R|J9|Old fund||50.00|1010.00 DR ",
        "||||Totaal|205.00|695.00|1010.00 DR ",
    };
}

// Each expected table starts with "T:" followed by this header row.
const QString Header = QStringLiteral("H:Date|Type|Status|Doc no|Detail/Note|Debit|Credit|Balance ");

class AccountLedgerTest : public FinancialFixture
{
protected:
    // The youth fees have lines in March only: 300.00 Cr brought forward and nothing else.
    void print(int pageBreaks, const QStringList& accounts = {"003.002", "002.001", "002.006"})
    {
        ReportOptions options = period(QDate(2024, 4, 1), QDate(2024, 6, 30));
        // 1 starts each printed account on its own page; 0 runs the accounts on under their
        // titles.
        options.pageBreaks = pageBreaks;
        options.accounts = accounts;
        AccountLedgerReport report(options);
        m_result = report.PrintLedgers();
        // FirstLedger is still true afterwards if no account printed anything, as
        // AnAccountWithoutLinesInThePeriodIsLeftOutAlone checks.
        m_firstLedger = report.FirstLedger();
    }

    void print(const ReportOptions& options) { m_result = AccountLedgerReport(options).PrintLedgers(); }
    const ReportDocument& document() const { return documentOf(m_result); }

    // The rows with the narrow type column's header unwrapped.
    static QStringList rows(const ReportDocument& doc, int page)
    {
        QStringList out = tableRows(doc, page);
        for (QString& row : out)
            row.remove(u'\n');
        return out;
    }

    ReportResult m_result;
    bool m_firstLedger = true;
};

TEST_F(AccountLedgerTest, EachAccountOnItsOwnPageWithoutABreakBeforeTheFirstPrinted)
{
    // 003.002 comes first in the list but has no lines, so the bank is the first account printed
    // and gets no break before it.
    print(1);
    const ReportDocument& doc = document();
    EXPECT_EQ(ReportPages::headerTexts(doc, 0),
              (QStringList{"NG Gemeente Varnhol", "Ledger detail - 01/04/2024 to 30/06/2024"}));
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(texts(doc, 0), (QStringList{"002.001 - Standard Bank", "Page 1 of 2"}));
    EXPECT_EQ(rows(doc, 0), QStringList{QStringLiteral("T:") + Header} + bankRows());
    // No balance brought forward, so no row for it; a credit balance by its suffix, unsigned.
    EXPECT_EQ(texts(doc, 1), (QStringList{"002.006 - Accounts payable", "Page 2 of 2"}));
    EXPECT_EQ(rows(doc, 1), (QStringList{QStringLiteral("T:") + Header,
                                              shortDate(6, 12) + "|J|R|J10|Salary owed||200.00|200.00 CR ",
                                              "||||Totaal|0.00|200.00|200.00 CR "}));
    EXPECT_FALSE(m_firstLedger);
    // Every text on page 0 that contains " - ", such as an account title, must use a bold font.
    for (const ReportItem& item : doc.pages[0].items) {
        if (item.kind == ReportItem::Text && item.text.contains(QStringLiteral(" - "))) {
            EXPECT_TRUE(doc.font(item.font).bold);
        }
    }
}

TEST_F(AccountLedgerTest, WithoutPageBreaksBothRunOnOnePageUnderTheirTitles)
{
    print(0);
    const ReportDocument& doc = document();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(texts(doc, 0), (QStringList{"002.001 - Standard Bank", "002.006 - Accounts payable", "Page 1 of 1"}));
    // The second account's rows continue the table under its own title.
    const QStringList expected = QStringList{QStringLiteral("T:") + Header} + bankRows()
                                 + QStringList{shortDate(6, 12) + "|J|R|J10|Salary owed||200.00|200.00 CR ",
                                               "||||Totaal|0.00|200.00|200.00 CR "};
    EXPECT_EQ(rows(doc, 0), expected);
}

TEST_F(AccountLedgerTest, AnAccountWithoutLinesInThePeriodIsLeftOutAlone)
{
    print(1, {"003.002"});
    const ReportDocument& doc = document();
    // An account with no lines gets no title and no table; only the page number is printed.
    EXPECT_TRUE(tableRows(doc, 0).isEmpty());
    EXPECT_EQ(texts(doc, 0), QStringList{QStringLiteral("Page 1 of 1")});
    EXPECT_TRUE(m_firstLedger);
}

TEST_F(AccountLedgerTest, ANilBroughtForwardPrintsNoRow)
{
    // The float went out and came back in April: 0.00 brought forward to May.
    TestBooks().addTransaction(booked({.tNo = "30", .date = QDate(2024, 5, 5), .type = "J", .docNo = "J30",
                                       .detail = "Float out", .lines = {{"002.002", "10.00"}, {"002.001", "-10.00"}}}));
    ReportOptions options = period(QDate(2024, 5, 1), QDate(2024, 6, 30));
    options.accounts = QStringList{QStringLiteral("002.002")};
    print(options);
    EXPECT_EQ(rows(document(), 0), (QStringList{QStringLiteral("T:") + Header,
                                                          shortDate(5, 5) + "|J|R|J30|Float out|10.00||10.00 DR ",
                                                          "||||Totaal|10.00|0.00|10.00 DR "}));
}

TEST_F(AccountLedgerTest, NoSelectionWarnsAndMakesNoDocument)
{
    print(1, {});
    EXPECT_EQ(m_result.message(), QStringLiteral("No accounts selected"));
    // The warning comes back in the result with one message and no document, so nothing is drawn.
    EXPECT_EQ(m_result.style(), 48);
    EXPECT_EQ(m_result.messages().size(), 1u);
    EXPECT_FALSE(m_result.hasDocument());
    EXPECT_TRUE(m_boxes.shown().empty()) << "the caller shows it";
}

// Typed text holding the cell separator prints as typed: the detail stays under Detail, the
// amount under Credit and the balance under Balance.
TEST_F(AccountLedgerTest, ATypedBarStaysInItsCell)
{
    // A bar is typed into the document number, the detail and the note, and tableCells splits rows
    // into cells so each bar stays inside its own cell.
    TestBooks().addTransaction(booked({.tNo = "31", .date = QDate(2024, 5, 20), .type = "C", .docNo = "A|7",
                                       .detail = "Rent | March", .notes = "Paid | late",
                                       .lines = {{"002.001", "-400.00"}, {"004.001", "400.00"}}}));
    ReportOptions options = period(QDate(2024, 5, 20), QDate(2024, 5, 20));
    options.accounts = QStringList{QStringLiteral("002.001")};
    print(options);
    const std::vector<QStringList> cells = tableCells(document(), 0);
    ASSERT_EQ(cells.size(), 5u);
    // The bank stands at 1060.00 DR after 15 May. The 400.00 credit gives 1060.00 - 400.00 =
    // 660.00 DR. Row 0 is the header, row 1 the b/f row, row 3 the note line and row 4 the totals.
    EXPECT_EQ(cells[2], (QStringList{shortDate(5, 20), "C", "R", "A|7", "Rent | March", "", "400.00", "660.00 DR "}));
    EXPECT_EQ(cells[3], (QStringList{"", "", "", "", "Paid | late", "", "", ""}));
    EXPECT_EQ(cells[4], (QStringList{"", "", "", "", "Totaal", "0.00", "400.00", "660.00 DR "}));
}

// Balances from a hundred million on keep their side on their line, the narrow "Type" header
// stays whole, and the bold title stands clear of the table's top rule.
TEST_F(AccountLedgerTest, LargeBalancesAndTheTypeHeaderFitTheirColumnsUnderAClearTitle)
{
    TestBooks().addTransaction(booked({.tNo = "32", .date = QDate(2024, 5, 21), .type = "J", .docNo = "J32",
                                       .detail = "Bequest",
                                       .lines = {{"002.001", "123456789.00"}, {"003.001", "-123456789.00"}}}));
    ReportOptions options = period(QDate(2024, 5, 21), QDate(2024, 5, 21));
    options.accounts = QStringList{QStringLiteral("002.001")};
    print(options);
    const ReportDocument& doc = document();
    const std::vector<QStringList> cells = tableCells(doc, 0);
    ASSERT_GE(cells.size(), 3u);
    EXPECT_EQ(cells[0].at(1), QStringLiteral("Type"));
    // 1060.00 brought forward + 123456789.00 = 123457849.00 DR.
    EXPECT_EQ(cells[2], (QStringList{shortDate(5, 21), "J", "R", "J32", "Bequest", "123456789.00", "", "123457849.00 DR "}));
    // The title's bottom starts at 0 and the table's top at a large value, so the loop finds the
    // title's lowest edge and the highest cell; the ASSERT checks that the title was found.
    double titleBottom = 0, tableTop = 1e9;
    for (const ReportItem& item : doc.pages[0].items) {
        if (item.kind == ReportItem::Text && item.text.startsWith(QStringLiteral("002.001 - ")))
            titleBottom = item.rect.bottom();
        if (item.kind == ReportItem::Cell)
            tableTop = qMin(tableTop, item.rect.top());
    }
    ASSERT_GT(titleBottom, 0);
    // There must be at least 40 units between the bottom of the title and the top of the table.
    EXPECT_GE(tableTop - titleBottom, 40) << "room between the title and the rule";
}

struct SuffixCase
{
    const char* name;
    // The value passed to AppLanguage.setLanguage.
    int language;
    // The text that a credit row must end with in that language.
    const char* credit;
};

class AccountLedgerSuffixTest : public AccountLedgerTest, public ::testing::WithParamInterface<SuffixCase>
{
};

TEST_P(AccountLedgerSuffixTest, TheBalanceShowsItsSideNeverASign)
{
    AppLanguage.setLanguage(GetParam().language);
    ReportOptions options = period(QDate(2024, 3, 4), QDate(2024, 6, 30));
    options.accounts = QStringList{QStringLiteral("003.002")};
    print(options);
    // Youth fees from 4 March: nothing brought forward, the 300.00 of 10 March a credit.
    const QStringList rows = tableRows(document(), 0);
    // Three rows: the header, the 10 March line and the totals. There is no b/f row, because
    // nothing was brought forward.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[1].endsWith(QString::fromLatin1(GetParam().credit))) << rows[1].toStdString();
    // The credit balance is shown by its suffix, never by a minus sign.
    EXPECT_FALSE(rows[1].contains(u'-'));
    EXPECT_TRUE(rows[2].endsWith(QString::fromLatin1(GetParam().credit))) << rows[2].toStdString();
}

// Language 1 gives the CR suffix and language 0 gives KT.
INSTANTIATE_TEST_SUITE_P(Languages, AccountLedgerSuffixTest,
                         ::testing::Values(SuffixCase{"English", 1, "|300.00|300.00 CR "},
                                           SuffixCase{"Afrikaans", 0, "|300.00|300.00 KT "}),
                         CaseName());

} // namespace
