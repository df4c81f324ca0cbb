/*
 * Runs each budget report from the menu. Each case chooses its key, ticks the named check boxes
 * and clicks Print. It then expects no message box, a shown document whose header after the
 * congregation line holds the case's title and the work date, and a row that only those ticks
 * produce. The case table supplies key, boxes, title and row, and names each instantiation after
 * its key.
 */
#include "BudgetFixture.h"
#include "MenuDriver.h"
#include "ReportPages.h"

#include "foundation/Globals.h"

#include <QCheckBox>

namespace {

// Print on each budget key runs its report with the boxes the menu holds.
struct MenuCase
{
    const char* key;
    // Object names of check boxes on the menu; the pointer findChild returns is used unchecked, so
    // each name must match an existing box.
    std::vector<const char*> ticks;
    const char* title; // on the work date 15/06/2024
    const char* row; // a row only these ticks give
};

class BudgetMenuTest : public BudgetFixture, protected MenuDriver, public ::testing::WithParamInterface<MenuCase>
{
};

TEST_P(BudgetMenuTest, PrintRunsTheReportWithTheTickedBoxes)
{
    choose(GetParam().key);
    for (const char* box : GetParam().ticks)
        m_menu.findChild<QCheckBox*>(QString::fromLatin1(box))->setChecked(true);
    m_menu.cmdPrint_Click();
    EXPECT_TRUE(m_boxes.shown().empty());
    EXPECT_EQ(ReportPages::headerTexts(shownOnce().document, 0).mid(1), (QStringList{GetParam().title, "15/06/2024"}));
    EXPECT_TRUE(allRows(shownOnce().document).contains(QString::fromLatin1(GetParam().row)));
}

INSTANTIATE_TEST_SUITE_P(
    Key, BudgetMenuTest,
    ::testing::Values(
        MenuCase{"BudSummary", {"chkSummary"}, "Deviations year to date - June",
                 "T:H:Name|Month|YTD|YTD Budget|Difference|Year budget"},
        MenuCase{"BudMonth", {"chkLevel"}, "Monthly Income and Expenditure",
                 "|Budget |0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"},
        MenuCase{"BudCumul", {"chkSummary"}, "Monthly Income and Expenditure (Cumulative)",
                 "|Difference |500.00|0.00|0.00|500.00|500.00|500.00|500.00|500.00|500.00|500.00|500.00|500.00|500.00"},
        MenuCase{"BudgetMonth", {}, "Monthly Budget",
                 "004.005|Youth|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"},
        MenuCase{"BudPlanning", {}, "Budget", "|004.005|Youth| | | | | |500.00"}),
    [](const auto& info) { return std::string(info.param.key); });

} // namespace
