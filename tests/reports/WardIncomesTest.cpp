#include "CaseName.h"
#include "ContributionsFixture.h"
#include "ReportPages.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"
#include "reports/contributions/WardIncomesReport.h"

#include <algorithm>

namespace {

class WardIncomesTest : public ContributionsFixture
{
protected:
    // Offerings, building fund and the balance-sheet loans account.
    static ReportOptions options(int summary = 0, int pageBreaks = 0)
    {
        ReportOptions o = yearOptions();
        o.accounts = QStringList{QStringLiteral("003.001"), QStringLiteral("003.002"), QStringLiteral("005.001")};
        o.summary = summary;
        o.pageBreaks = pageBreaks;
        return o;
    }

    static ReportDocument print(const ReportOptions& o) { return documentOf(WardIncomesReport::Print(o)); }
};

const char* const Detail = "T:H:Member no|Name|Account|Contribution|Promise|Difference";
const char* const Summary = "T:H:Ward|Contributors|Contributions|Promises|Difference";

// Over the year. Ward "": Du Toit 25.00 without a year-0 pledge. Ward 1: Adams 200 + 100 - 30
// against 12 x 100.00; Botha 100.00 against 12 x 120.00. Ward 2: Botha again (60.00, the
// transaction's ward), O'Neill 40.00 to the building fund against 1 + 2 + ... + 12 = 78.00; the
// loans account adds nothing. Fourie's journal on the loans account still makes a contributor.
TEST_F(WardIncomesTest, WardsMembersAndTheSummaryOverTheYear)
{
    const ReportDocument& doc = print(options());
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(ReportPages::headerTexts(doc, 0), (QStringList{"NG Gemeente Varnhol", "Ward Incomes - 01/03/2024 to 28/02/2025"}));
    const QString d = QString::fromLatin1(Detail);
    EXPECT_EQ(tableRows(doc, 0), (QStringList{
                                     d, "D4|Du Toit, M|003.001 - Offerings|25.00|0.00|25.00",
                                     "|Total|25.00|0.00|25.00",
                                     "T:Total ward ||25.00|0.00|25.00",
                                     d, "A1|Adams, P|003.001 - Offerings|270.00|1,200.00|-930.00",
                                     "|Total|270.00|1,200.00|-930.00",
                                     "T:B2|Botha, J|003.001 - Offerings|100.00|1,440.00|-1,340.00",
                                     "|Total|100.00|1,440.00|-1,340.00",
                                     "T:Total ward 1||370.00|2,640.00|-2,270.00",
                                     d, "B2|Botha, J|003.001 - Offerings|60.00|1,440.00|-1,380.00",
                                     "|Total|60.00|1,440.00|-1,380.00",
                                     "T:O'3|O'Neill, K|003.002 - Building fund|40.00|78.00|-38.00",
                                     "|Total|40.00|78.00|-38.00",
                                     "T:Total ward 2||100.00|1,518.00|-1,418.00",
                                 }));
    EXPECT_EQ(texts(doc, 0).mid(0, 2), (QStringList{"Ward : 1", "Ward : 2"}));
    // Members by present ward (Botha in 1 only), contributors by the transactions' wards.
    EXPECT_EQ(texts(doc, 1).first(), QStringLiteral("Summary"));
    EXPECT_EQ(tableRows(doc, 1), (QStringList{
                                     QString::fromLatin1(Summary), "|1/1|25.00|0.00|25.00",
                                     "1|2/2|370.00|2,640.00|-2,270.00",
                                     "2|3/3|100.00|1,518.00|-1,418.00",
                                     "Total|6/6|495.00|4,158.00|-3,663.00",
                                 }));
    EXPECT_EQ(texts(doc, 1).last(), QStringLiteral("Page 2 of 2"));
}

TEST_F(WardIncomesTest, TwoAccountsMakeOneBlockWithNumberAndNameOnTheFirstRow)
{
    // Adams's missions gift counts once missions is chosen too.
    ReportOptions o = options();
    o.accounts << QStringLiteral("003.003");
    const QStringList rows = tableRows(print(o), 0);
    const int first = int(rows.indexOf(QStringLiteral("A1|Adams, P|003.001 - Offerings|270.00|1,200.00|-930.00")));
    ASSERT_GE(first, 0);
    EXPECT_EQ(rows.at(first + 1), QStringLiteral("||003.003 - Missions|50.00|0.00|50.00"));
    EXPECT_EQ(rows.at(first + 2), QStringLiteral("|Total|320.00|1,200.00|-880.00"));
}

TEST_F(WardIncomesTest, SummaryOnlyGivesOneRowPerMember)
{
    const QStringList rows = tableRows(print(options(1)), 0);
    EXPECT_EQ(rows, (QStringList{
                        QString::fromLatin1(Detail), "D4|Du Toit, M|Total|25.00|0.00|25.00",
                        "T:Total ward ||25.00|0.00|25.00",
                        QString::fromLatin1(Detail), "A1|Adams, P|Total|270.00|1,200.00|-930.00",
                        "T:B2|Botha, J|Total|100.00|1,440.00|-1,340.00",
                        "T:Total ward 1||370.00|2,640.00|-2,270.00",
                        QString::fromLatin1(Detail), "B2|Botha, J|Total|60.00|1,440.00|-1,380.00",
                        "T:O'3|O'Neill, K|Total|40.00|78.00|-38.00",
                        "T:Total ward 2||100.00|1,518.00|-1,418.00",
                    }));
}

// The pledges are read once for the whole report; a pledge is still the member's when its
// number is stored in another case, as the database compares them.
TEST_F(WardIncomesTest, APledgeIsTheMembersWhateverTheCaseOfItsNumber)
{
    exec(QStringLiteral("DELETE FROM Promises WHERE MemberNo = 'B2'"));
    TestBooks().addPledge({.memberNo = "b2", .accNo = "003.001", .months = TestBooks::everyMonth("120.00")});
    const QStringList rows = tableRows(print(options()), 0);
    EXPECT_TRUE(rows.contains(QStringLiteral("T:B2|Botha, J|003.001 - Offerings|100.00|1,440.00|-1,340.00"))) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("B2|Botha, J|003.001 - Offerings|60.00|1,440.00|-1,380.00")));
}

TEST_F(WardIncomesTest, PartOfTheYearTakesTheWholePledgesOfTheMonthsItTouches)
{
    // 10 May (the third financial month) to 5 July (the fifth): Botha's 60.00 of 12 May against
    // 3 x 120.00, O'Neill's 40.00 against M3 + M4 + M5 = 3 + 4 + 5.
    ReportOptions o = options();
    o.dateFrom = QDate(2024, 5, 10);
    o.dateTo = QDate(2024, 7, 5);
    const QStringList rows = tableRows(print(o), 0);
    EXPECT_TRUE(rows.contains(QStringLiteral("B2|Botha, J|003.001 - Offerings|60.00|360.00|-300.00")));
    EXPECT_TRUE(rows.contains(QStringLiteral("T:O'3|O'Neill, K|003.002 - Building fund|40.00|12.00|28.00")));
}

TEST_F(WardIncomesTest, PageBreaksStartEachLaterWardOnANewPage)
{
    const ReportDocument& doc = print(options(0, 1));
    ASSERT_EQ(doc.pageCount(), 4);
    EXPECT_EQ(tableRows(doc, 0).last(), QStringLiteral("T:Total ward ||25.00|0.00|25.00"));
    EXPECT_EQ(texts(doc, 1).first(), QStringLiteral("Ward : 1"));
    EXPECT_EQ(texts(doc, 2).first(), QStringLiteral("Ward : 2"));
    EXPECT_EQ(texts(doc, 3).first(), QStringLiteral("Summary"));
}

// A ward typed in another case on the members than on the transactions is still one ward, as
// the database compares it: ward 1's two members count under the transactions' spelling.
TEST_F(WardIncomesTest, TheSummaryCountsAWardWithoutRegardToCase)
{
    exec(QStringLiteral("UPDATE Members SET Wyk = 'noord' WHERE Wyk = '1'"));
    exec(QStringLiteral("UPDATE Transactions SET Wyk = 'Noord' WHERE Wyk = '1'"));
    const ReportDocument& doc = print(options());
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_TRUE(tableRows(doc, 1).contains(QStringLiteral("Noord|2/2|370.00|2,640.00|-2,270.00")))
        << tableRows(doc, 1).join(u'\n').toStdString();
    EXPECT_EQ(tableRows(doc, 1).last(), QStringLiteral("Total|6/6|495.00|4,158.00|-3,663.00"));
}

// Chosen accounts that no member gave to (a balance-sheet account, or a list left from
// another report) give no ward at all: no totals of an empty ward under column headers that
// do not fit them, no summary line counting the transactions without a ward; the summary
// alone, on the first page.
TEST_F(WardIncomesTest, NoMatchingRowGivesTheSummaryAloneWithoutAPhantomWard)
{
    ReportOptions o = options();
    o.accounts = QStringList{QStringLiteral("005.001")};
    const ReportDocument& doc = print(o);
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(texts(doc, 0).first(), QStringLiteral("Summary"));
    EXPECT_EQ(tableRows(doc, 0), (QStringList{QString::fromLatin1(Summary), "Total|0/0|0.00|0.00|0.00"}));
    EXPECT_EQ(texts(doc, 0).last(), QStringLiteral("Page 1 of 1"));
}

// Names and wards typed with a "|" print as typed: the difference stays in its column, the
// ward's total and summary line keep the ward whole.
TEST_F(WardIncomesTest, TypedBarsStayInTheirCells)
{
    addBarMember();
    const ReportDocument& doc = print(options());
    const std::vector<QStringList> cells = tableCells(doc, 0);
    const auto has = [&cells](const QStringList& row) { return std::find(cells.begin(), cells.end(), row) != cells.end(); };
    EXPECT_TRUE(has({"V|9", "Venter | Smit, A", "003.001 - Offerings | Sunday", "15.00", "0.00", "15.00"}));
    EXPECT_TRUE(has({"Total ward 3|B", "", "15.00", "0.00", "15.00"}));
    EXPECT_TRUE(texts(doc, 0).contains(QStringLiteral("Ward : 3|B")));
    const std::vector<QStringList> summary = tableCells(doc, 1);
    EXPECT_NE(std::find(summary.begin(), summary.end(), QStringList{"3|B", "1/1", "15.00", "0.00", "15.00"}), summary.end());
}

TEST_F(WardIncomesTest, AWardRunningOntoTheNextPageHasNoColumnHeadersThere)
{
    {
        TestBooks books;
        for (int i = 0; i < 120; ++i) {
            const QString no = QStringLiteral("W%1").arg(i, 3, 10, QLatin1Char('0'));
            books.addMember({.memberNo = no, .name = QStringLiteral("Member %1").arg(no), .ward = "3"});
            books.addTransaction(gift({.tNo = QStringLiteral("G") + no, .date = QDate(2024, 4, 1), .type = "R",
                                       .memberNo = no, .ward = "3", .lines = {{"003.001", "-1.00"}}}));
        }
    }
    const ReportDocument& doc = print(options());
    ASSERT_GE(doc.pageCount(), 3);
    int headers = 0;
    for (int p = 0; p < doc.pageCount() - 1; ++p) {
        const QStringList rows = tableRows(doc, p);
        headers += int(rows.filter(QStringLiteral("H:Member")).size());
        if (p > 0) {
            EXPECT_FALSE(rows.first().startsWith(QLatin1String("T:H:"))) << p;
        }
    }
    // One under each ward: "", 1, 2 and 3.
    EXPECT_EQ(headers, 4);
    EXPECT_EQ(tableRows(doc, doc.pageCount() - 2).last(), QStringLiteral("T:Total ward 3||120.00|0.00|120.00"));
}

struct RefusalCase
{
    const char* name;
    bool accounts;
    QDate from;
    QDate to;
    const char* message;
};

class WardIncomesRefusalTest : public WardIncomesTest, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(WardIncomesRefusalTest, ShowsItsMessageAndNoDocument)
{
    ReportOptions o = options();
    if (!GetParam().accounts)
        o.accounts.clear();
    o.dateFrom = GetParam().from;
    o.dateTo = GetParam().to;
    const ReportResult result = WardIncomesReport::Print(o);
    EXPECT_FALSE(result.hasDocument());
    ASSERT_EQ(result.messages().size(), 1u);
    EXPECT_EQ(result.message(), QString::fromLatin1(GetParam().message));
    EXPECT_EQ(result.style(), 48);
    EXPECT_TRUE(m_boxes.shown().empty());
}

// The year runs from 01/03/2024 to 28/02/2025.
INSTANTIATE_TEST_SUITE_P(
    Checks, WardIncomesRefusalTest,
    ::testing::Values(
        RefusalCase{"NoAccountBeforeThePeriod", false, QDate(2023, 1, 1), QDate(2024, 3, 1), "No accounts selected"},
        RefusalCase{"FromBeforeTheYear", true, QDate(2024, 2, 29), QDate(2024, 3, 31), "Report dates must be in current fin year"},
        RefusalCase{"ToAfterTheYear", true, QDate(2024, 3, 1), QDate(2025, 3, 1), "Report dates must be in current fin year"},
        RefusalCase{"BothAfterTheYear", true, QDate(2025, 3, 1), QDate(2025, 3, 2), "Report dates must be in current fin year"}),
    CaseName());

} // namespace

namespace {

using namespace ReportPages;

QStringList pageTexts(const ReportDocument& doc)
{
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p)
        out << texts(doc, p) << tableRows(doc, p);
    return out;
}

// Most accounts chosen are read by naming those left out, every one by naming none; the lines,
// and so the document, are those of the accounts with contributions listed alone.
TEST_F(WardIncomesTest, ListedLeftOutOrAllAccountsGiveTheSameDocument)
{
    // Income accounts without contributions, so that most accounts can be chosen.
    for (int i = 1; i <= 8; ++i)
        MainDatabase->Execute(QStringLiteral("INSERT INTO Accounts (AccNo, AccType, AccGroup, AccName) VALUES ('009.%1', 3, False, 'Unused')")
                                  .arg(i, 3, 10, QLatin1Char('0')),
                              dbFailOnError);
    QStringList all, used;
    auto rs = MainDatabase->OpenRecordset(
        QStringLiteral("SELECT AccNo, (SELECT Count(*) FROM TLines WHERE TLines.AccNo = Accounts.AccNo) AS Lines "
                       "FROM Accounts WHERE AccType = 3 ORDER BY AccNo"),
        dbOpenSnapshot);
    for (; !rs->Eof(); rs->MoveNext()) {
        all << rs->Fields(0).asString();
        if (rs->Fields(1).asLong() > 0)
            used << rs->Fields(0).asString();
    }
    QStringList mostButOne = all;
    for (const QString& a : all)
        if (!used.contains(a)) {
            mostButOne.removeOne(a);
            break;
        }
    ASSERT_LT(used.size() * 2, mostButOne.size()) << "the listed form is taken for the accounts with lines";
    ReportOptions o = options();
    o.accounts = used;
    const QStringList listed = pageTexts(print(o));
    o.accounts = mostButOne;
    EXPECT_EQ(pageTexts(print(o)), listed);
    o.accounts = all;
    EXPECT_EQ(pageTexts(print(o)), listed);
}

} // namespace
