/*
 * Drives the reports menu through ReportRun, which runs a report body and turns what it throws
 * into message boxes. The first test makes the trial balance fail by dropping the transaction
 * lines table, checks the single error box and the restored menu, then recreates the table and
 * checks that the next printout's header shows no leftover from the failed run. The second test
 * calls ReportRun::Run directly: a body that returns gives true, a database error or a standard
 * exception gives false and one box each, and the program-end signal passes through as
 * ProgramEnded.
 */
#include "MenuDriver.h"
#include "ReportPages.h"
#include "ReportsFixture.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"
#include "reports/ui/ReportRun.h"

#include <stdexcept>

namespace {

class ReportRunTest : public ReportsFixture, protected MenuDriver
{
protected:
    ReportRunTest()
    {
        choose("FINTrial");
        // A balanced journal of 40.00 between bank and offerings, so the trial balance has rows to
        // print.
        TestBooks()
            .addAccount({.accNo = "002.001", .name = "Bank", .type = AccountType::BankAccount})
            .addAccount({.accNo = "003.001", .name = "Offerings"})
            .addTransaction(journal({.tNo = "1", .date = QDate(2024, 6, 1),
                                     .lines = {{"002.001", "40.00"}, {"003.001", "-40.00"}}}));
    }
    void print() { press("cmdPrint"); }
};

TEST_F(ReportRunTest, AFailingReportShowsItsErrorAndTheNextPrintoutStartsClean)
{
    // With TLines gone the report's query fails inside the run, which raises the only box counted
    // below.
    exec(QStringLiteral("DROP TABLE TLines"));
    print();
    // The prompt opens with the database error number and names the missing table.
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    const auto& box = m_boxes.shown()[0];
    EXPECT_TRUE(box.prompt.startsWith(QStringLiteral("Error 3078 - "))) << box.prompt.toStdString();
    EXPECT_TRUE(box.prompt.contains(QStringLiteral("TLines"))) << box.prompt.toStdString();
    EXPECT_EQ(box.style, 16);
    EXPECT_EQ(box.title, ProgramTitle());
    EXPECT_TRUE(m_previews.shown().empty()) << "no preview";
    EXPECT_NE(m_menu.cursor().shape(), Qt::WaitCursor) << "the pointer is back";
    EXPECT_TRUE(m_menu.isVisible());

    // The program goes on: the next printout has the congregation and its own title only.
    exec(QStringLiteral("CREATE TABLE TLines (TNo TEXT(20), TSeq LONG, AccNo TEXT(7), Amount CURRENCY)"));
    print();
    // Still one box: the second printout adds none of its own.
    EXPECT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(ReportPages::headerTexts(shownOnce().document, 0),
              (QStringList{"NG Gemeente Varnhol", "Trial balance as on 15/06/2024"}));
}

TEST_F(ReportsFixture, RunShowsErrorsOfEveryKindAndPassesTheProgramsEndOn)
{
    // A body that throws nothing gives true and shows no box.
    EXPECT_TRUE(ReportRun::Run(nullptr, [] {}));
    EXPECT_FALSE(ReportRun::Run(nullptr, [] { throw DaoError(3021, QStringLiteral("No current record.")); }));
    EXPECT_FALSE(ReportRun::Run(nullptr, [] { throw std::runtime_error("disk full"); }));
    // A standard exception is shown under error number 5 with its what() text.
    EXPECT_EQ(m_boxes.prompts(), (QStringList{"Error 3021 - No current record.", "Error 5 - disk full"}));
    // The program-end signal is not turned into a box; it leaves Run as ProgramEnded.
    EXPECT_THROW(ReportRun::Run(nullptr, [] { ProgramServices::endProgram(1); }), ProgramEnded);
}

} // namespace
