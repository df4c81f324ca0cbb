#include "FinancialFixture.h"
#include "OtherProgram.h"
#include "ReportPages.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"
#include "reports/financial/BalanceSheetReport.h"
#include "reports/ui/ReportRun.h"

#include <deque>

namespace {

class BalanceSheetTest : public FinancialFixture
{
protected:
    const ReportDocument& print(const QDate& asOn = QDate(2024, 6, 30))
    {
        m_results.push_back(BalanceSheetReport::Print(period(QDate(2024, 1, 1), asOn)));
        return documentOf(m_results.back());
    }

    // The sheet's rows without the empty cells of its last three columns.
    static QStringList rows(const ReportDocument& doc, int page)
    {
        QStringList out = tableRows(doc, page);
        for (QString& row : out)
            while (row.endsWith(u'|'))
                row.chop(1);
        return out;
    }

    // Temp's rows as "AccNo|amount".
    static QStringList temp()
    {
        QStringList out;
        auto rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT AccNo, SAmount FROM Temp ORDER BY AccNo"), dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext())
            out << rs->Fields(0).asString() + u'|' + rs->Fields(1).asCurrency().toString();
        return out;
    }

    // Every printout made, in order.
    std::deque<ReportResult> m_results;
};

// Liabilities and assets in Position order (Creditors before Funds, Current before Fixed
// assets); the root account carries the result: -6000.00 + 120.00 = -5880.00. The float's
// nil balance inside its group is not printed, the deposit's nil balance closes its group
// and is; the old fund's group is missing: it follows the asset groups under a heading that
// names the missing group and counts in the assets' total, so the two sides balance.
const QStringList FullSheet = {
    "T:002.006|Accounts payable|-200.00|-200.00",
    "T:001.000|Accumulated funds|-5,880.00|-5,880.00",
    "T:|||-6,080.00",
    "T:002.001|Standard Bank|1,010.00",
    "002.004|Petty cash|20.00|1,030.00",
    "T:002.003|Building|5,000.00",
    "002.008|Deposit held|0.00|5,000.00",
    "T:002.005|Old fund|50.00|50.00",
    "T:|||6,080.00",
};

TEST_F(BalanceSheetTest, SidesByTheSignOfTheBalanceGroupsInPositionOrder)
{
    const ReportDocument& doc = print();
    EXPECT_EQ(ReportPages::headerTexts(doc, 0), (QStringList{"NG Gemeente Varnhol", "Balance sheet as on 30/06/2024"}));
    EXPECT_EQ(rows(doc, 0), FullSheet);
    EXPECT_EQ(texts(doc, 0), (QStringList{"Liabilities", "Creditors", "Funds", "Assets", "Current assets", "Fixed assets",
                                          "Balance group 999 missing", "Page 1 of 1"}));
    // Temp stays with this run's rows, the root's result included.
    EXPECT_EQ(temp(), (QStringList{"001.000|-5880", "002.001|1010", "002.002|0", "002.003|5000", "002.004|20", "002.005|50",
                                   "002.006|-200", "002.008|0"}));
}

TEST_F(BalanceSheetTest, TwoRunsInARowGiveTheSameSheet)
{
    const QStringList first = rows(print(), 0);
    const QStringList second = rows(print(), 0);
    EXPECT_EQ(first, FullSheet);
    EXPECT_EQ(second, FullSheet);
}

TEST_F(BalanceSheetTest, RunsOverTheTempTheYearEndLeaves)
{
    exec(QStringLiteral("SELECT TLines.AccNo, Sum(TLines.Amount) AS SumOfAmount INTO Temp FROM TLines GROUP BY TLines.AccNo"));
    EXPECT_EQ(rows(print(), 0), FullSheet);
}

TEST_F(BalanceSheetTest, WithoutIncomeOrExpenditureLinesTheRootIsUnchanged)
{
    // On 2 March only the opening balances stand.
    EXPECT_EQ(rows(print(QDate(2024, 3, 2)), 0), (QStringList{
                                                          "T:001.000|Accumulated funds|-6,000.00|-6,000.00",
                                                          "T:|||-6,000.00",
                                                          "T:002.001|Standard Bank|1,000.00|1,000.00",
                                                          "T:002.003|Building|5,000.00|5,000.00",
                                                          "T:|||6,000.00",
                                                      }));
}

TEST_F(BalanceSheetTest, ARootWithoutLinesGetsTheResultAlone)
{
    exec(QStringLiteral("DELETE FROM TLines WHERE AccNo = '001.000'"));
    // The result, 120.00 Dr, under the root's asset group.
    const QStringList sheet = rows(print(), 0);
    EXPECT_EQ(sheet.mid(4), (QStringList{"T:001.000|Accumulated funds|120.00", "002.003|Building|5,000.00",
                                        "002.008|Deposit held|0.00|5,120.00", "T:002.005|Old fund|50.00|50.00",
                                        "T:|||6,200.00"}));
    EXPECT_EQ(sheet.mid(0, 2), (QStringList{"T:002.006|Accounts payable|-200.00|-200.00", "T:|||-200.00"}));
}

TEST_F(BalanceSheetTest, ARootWithoutLinesOrGroupsIsInsertedWithNullGroupsAndShownUnderNoGroup)
{
    exec(QStringLiteral("DELETE FROM TLines WHERE AccNo = '001.000'"));
    exec(QStringLiteral("UPDATE Accounts SET AssetGroup = Null, LiabilityGroup = Null WHERE AccNo = '001.000'"));
    const ReportDocument& doc = print();
    const QStringList sheet = rows(doc, 0);
    EXPECT_EQ(sheet.mid(0, 2), (QStringList{"T:002.006|Accounts payable|-200.00|-200.00", "T:|||-200.00"}));
    // The result, 120.00 Dr, under a heading that says the root has no group, then the old
    // fund under its missing one: 1,030.00 + 5,000.00 + 120.00 + 50.00.
    EXPECT_EQ(sheet.mid(sheet.size() - 3), (QStringList{"T:001.000|Accumulated funds|120.00|120.00",
                                                        "T:002.005|Old fund|50.00|50.00", "T:|||6,200.00"}));
    EXPECT_EQ(texts(doc, 0).mid(5, 2), (QStringList{"No balance group", "Balance group 999 missing"}));
    auto rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT * FROM Temp WHERE AccNo = '001.000'"), dbOpenSnapshot);
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->Fields(QStringLiteral("SAmount")).asCurrency(), Currency::fromWhole(120));
    EXPECT_TRUE(rs->Fields(QStringLiteral("LAssetGroup")).isNull());
    EXPECT_TRUE(rs->Fields(QStringLiteral("LLiabilityGroup")).isNull());
}

// Whatever headings the accounts point at, the two sides' totals are equal mid-year: every
// balance, the year's result with the root's, stands on the sheet.
TEST_F(BalanceSheetTest, TheSidesBalanceWhenHeadingsAreMissing)
{
    exec(QStringLiteral("UPDATE Accounts SET AssetGroup = 1, LiabilityGroup = 1 WHERE AccNo = '001.000'"));
    exec(QStringLiteral("DELETE FROM BalanceGroups WHERE GroupNo = 120"));
    const QStringList sheet = rows(print(), 0);
    const int liabilities = int(sheet.indexOf(QStringLiteral("T:|||-6,080.00")));
    EXPECT_GE(liabilities, 0) << sheet.join(u'\n').toStdString();
    EXPECT_EQ(sheet.last(), QStringLiteral("T:|||6,080.00"));
}

TEST_F(BalanceSheetTest, BeforeEveryTransactionTwoEmptySections)
{
    const ReportDocument& doc = print(QDate(2024, 1, 1));
    EXPECT_EQ(rows(doc, 0), (QStringList{"T:|||0.00", "T:|||0.00"}));
    EXPECT_EQ(texts(doc, 0), (QStringList{"Liabilities", "Assets", "Page 1 of 1"}));
}

TEST_F(BalanceSheetTest, NoColumnHeadersOnAnyPage)
{
    // Enough asset accounts for a second page.
    {
        TestBooks books;
        for (int i = 100; i < 180; ++i) {
            const QString accNo = QStringLiteral("006.%1").arg(i);
            books.addAccount({.accNo = accNo, .name = QStringLiteral("Investment %1").arg(i), .type = AccountType::Account,
                              .assetGroup = 520, .liabilityGroup = 120});
            books.addTransaction(journal({.tNo = QStringLiteral("I%1").arg(i), .date = QDate(2024, 5, 1),
                                          .lines = {{accNo, "1.00"}, {"002.001", "-1.00"}}}));
        }
    }
    const ReportDocument& doc = print();
    ASSERT_GE(doc.pageCount(), 2);
    for (int page = 0; page < doc.pageCount(); ++page)
        for (const QString& row : rows(doc, page))
            EXPECT_FALSE(row.contains(QStringLiteral("H:"))) << page << ' ' << row.toStdString();
    // The bank 80.00 lower, the investments 80.00: the assets' total is unchanged.
    EXPECT_EQ(rows(doc, doc.pageCount() - 1).last(), QStringLiteral("T:|||6,080.00"));
}

// Another program may save while the report sums the lines: Temp is written in a transaction of
// its own, after the sums are read, so at no read of the lines does the report hold the file's
// write lock.
TEST_F(BalanceSheetTest, AnotherProgramMaySaveWhileTheBalancesAreSummed)
{
    OtherProgram other(*MainDatabase);
    int reads = 0;
    const StatementWatch watch(*MainDatabase, [&](const QString& sql) {
        if (sql.contains(QStringLiteral("TLines"), Qt::CaseInsensitive)) {
            ++reads;
            other.beginSave();
        }
    });
    EXPECT_EQ(rows(print(), 0), FullSheet);
    EXPECT_EQ(reads, 2) << "the balances and the result";
    EXPECT_EQ(other.refused(), QStringList());
    EXPECT_EQ(temp(), (QStringList{"001.000|-5880", "002.001|1010", "002.002|0", "002.003|5000", "002.004|20", "002.005|50",
                                   "002.006|-200", "002.008|0"}));
}

// Temp's columns are those the balances come in: names, types and text lengths.
TEST_F(BalanceSheetTest, TempIsMadeWithTheColumnsOfTheBalances)
{
    print();
    QString into = BalanceSheetReport::BalancesSql();
    into.replace(QStringLiteral(" FROM Transactions"), QStringLiteral(" INTO Balances FROM Transactions"));
    MainDatabase->Execute(into, {QDate(2024, 6, 30)}, dbFailOnError);
    MainDatabase->TableDefs().Refresh();
    const auto columns = [](const QString& table) {
        QStringList out;
        for (const TableDef::FieldInfo& f : MainDatabase->TableDefs().Item(table)->Fields())
            out << QStringLiteral("%1 %2 %3").arg(f.name).arg(f.type).arg(f.size);
        return out;
    };
    const QStringList balances = columns(QStringLiteral("Balances"));
    ASSERT_EQ(balances.size(), 5);
    EXPECT_EQ(columns(QStringLiteral("Temp")), balances);
}

TEST_F(BalanceSheetTest, AFailingRunLeavesThePreviousTempAsItWas)
{
    print(QDate(2024, 3, 2));
    const QStringList before = temp();
    ASSERT_EQ(before, (QStringList{"001.000|-6000", "002.001|1000", "002.003|5000"}));
    // The sheet's groups gone: the run fails after Temp was dropped and filled anew.
    exec(QStringLiteral("DROP TABLE BalanceGroups"));
    EXPECT_FALSE(ReportRun::Run(nullptr, [this] { print(); }));
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_TRUE(m_boxes.shown()[0].prompt.contains(QStringLiteral("BalanceGroups"))) << m_boxes.shown()[0].prompt.toStdString();
    EXPECT_EQ(m_results.size(), 1u) << "no second printout";
    EXPECT_EQ(temp(), before);
    EXPECT_EQ(MainWorkspace->TransactionLevel(), 0);
}

// Another program's balance sheet makes Temp anew while this run waits for the file: this run
// drops that Temp and makes its own, whole, whether it knew a Temp before (a second run) or not
// (the first run after opening).
class BalanceSheetBesideAnother : public BalanceSheetTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(BalanceSheetBesideAnother, EachRunGivesAWholeSheet)
{
    if (GetParam()) {
        EXPECT_EQ(rows(print(), 0), FullSheet);
    }
    const CommitsWhileWaited other(*MainDatabase,
                                   "DROP TABLE IF EXISTS Temp; "
                                   "CREATE TABLE Temp (AccNo TEXT, LAccName TEXT, LAssetGroup INTEGER, "
                                   "LLiabilityGroup INTEGER, SAmount REAL); "
                                   "INSERT INTO Temp VALUES ('002.001', 'Standard Bank', 520, 100, 999)");
    EXPECT_EQ(rows(print(), 0), FullSheet);
    EXPECT_TRUE(other.committed());
    EXPECT_EQ(temp(), (QStringList{"001.000|-5880", "002.001|1010", "002.002|0", "002.003|5000", "002.004|20", "002.005|50",
                                   "002.006|-200", "002.008|0"}));
}

INSTANTIATE_TEST_SUITE_P(Temp, BalanceSheetBesideAnother, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "AfterARun" : "FirstRunAfterOpening");
                         });

// Only a Temp that is not there is passed over at the drop: a Temp another statement still
// reads cannot be dropped, and the run says so instead of failing later on a Temp it kept.
TEST_F(BalanceSheetTest, ATempThatCannotBeDroppedIsTheRunsError)
{
    print();
    auto reading = MainDatabase->OpenRecordset(QStringLiteral("SELECT AccNo FROM Temp"), dbOpenForwardOnly);
    EXPECT_FALSE(ReportRun::Run(nullptr, [this] { print(); }));
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_TRUE(m_boxes.shown()[0].prompt.startsWith(QStringLiteral("Error 3260"))) << m_boxes.shown()[0].prompt.toStdString();
    reading->Close();
    EXPECT_EQ(MainWorkspace->TransactionLevel(), 0);
}

} // namespace
