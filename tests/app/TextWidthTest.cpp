/*
 * Checks that each text box feeding a database column caps its input at the column's width, and
 * that a long name typed into the chart is cut and saved. Each parameterised case gets a function
 * that opens one window, offers the box a 120-character text where needed, and returns the limit
 * that box applied. The test compares that limit with the case's width. The fixture's database and
 * scripted boxes are rebuilt for each case. Cases that read an input box's limit from the scripted
 * boxes return -1 when no box was shown, so a box that never opens fails against any positive
 * width.
 */
#include "CaseName.h"
#include "ScriptedDialogue.h"
#include "TemplateDatabase.h"
#include "TestBooks.h"
#include "TestSeams.h"

#include "foundation/Globals.h"
#include "foundation/admin/frmOptions.h"
#include "ledger/ui/frmAccounts.h"
#include "members/ui/frmMembers.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Every box that feeds a TEXT(n) column takes at most n characters, so a long text is cut as
// it is typed instead of being refused by the database when it is saved.
class TextWidthTest : public ::testing::Test
{
protected:
    // Each case reads the text it saved back through MainDatabase, so this database must hold the
    // rows the windows edit.
    TemplateDatabase m_db;
    // Records every message and input box a window asks for and answers them from a queue. The
    // test passes it twice, so both ScriptedDialogue arguments of a case are this same object.
    ScriptedDialogue m_boxes;
};

struct WidthCase
{
    const char* name;
    int width;
    // Shows the window, offers it a text longer than any column and gives the limit it applied.
    std::function<int(TextWidthTest&, ScriptedDialogue&, ScriptedDialogue&)> limit;
};

// Reads the limit of the named line edit on a freshly shown chart. Keeping WA_DeleteOnClose off
// stops Qt from deleting this stack object when it is closed.
int chartBox(const char* name)
{
    frmAccounts chart;
    chart.setAttribute(Qt::WA_DeleteOnClose, false);
    chart.show();
    return chart.findChild<QLineEdit*>(QString::fromLatin1(name))->maxLength();
}

class TextWidths : public TextWidthTest, public ::testing::WithParamInterface<WidthCase>
{
};

TEST_P(TextWidths, BoxTakesNoMoreThanItsColumnHolds)
{
    const WidthCase& c = GetParam();
    EXPECT_EQ(c.limit(*this, m_boxes, m_boxes), c.width);
}

const QString LongText(120, u'x');

// CaseName() names each instance after its WidthCase::name.
INSTANTIATE_TEST_SUITE_P(
    Windows, TextWidths,
    ::testing::Values(
        WidthCase{"ChartAccountName", 50, [](auto&, auto&, auto&) { return chartBox("txtAccname"); }},
        WidthCase{"ChartGroupName", 50, [](auto&, auto&, auto&) { return chartBox("txtGroupName"); }},
        WidthCase{"ChartHeldAtAndBankName", 50, [](auto&, auto&, auto&) { return chartBox("txtBank"); }},
        WidthCase{"ChartBankAccountNumber", 20, [](auto&, auto&, auto&) { return chartBox("txtBankAccno"); }},
        WidthCase{"ChartBranchCode", 8, [](auto&, auto&, auto&) { return chartBox("txtBankBranchCode"); }},
        WidthCase{"MemberWard", 50,
                  [](auto&, auto&, ScriptedDialogue& dialogs) {
                      // Gives the grid one row, so row 0 exists to select and right-click.
                      TestBooks().addMember({.memberNo = "M001", .name = "Botha, A", .ward = "W1"});
                      frmMembers members;
                      members.setAttribute(Qt::WA_DeleteOnClose, false);
                      members.show();
                      auto* grid = members.findChild<DataGrid*>(QStringLiteral("TDBGrid"));
                      grid->setCurrentCell(0, 0);
                      // Queued before the click, because the input box is asked for during the
                      // click itself.
                      dialogs.answerInput(LongText);
                      // Right-clicks the cell in column 4 of row 0, which opens the box for the
                      // ward.
                      QTest::mouseClick(grid->viewport(), Qt::RightButton, {},
                                        grid->visualRect(grid->model()->index(0, 4)).center());
                      // What the box let through is stored whole.
                      const auto rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT Wyk FROM Members"), dbOpenSnapshot);
                      // The box took only the first 50 of the 120 characters, and those 50 must
                      // reach the Wyk column unchanged.
                      EXPECT_EQ(rs->Fields(QStringLiteral("Wyk")).asString(), LongText.left(50));
                      return dialogs.shown().empty() ? -1 : dialogs.shown().back().maxLength;
                  }},
        WidthCase{"BalanceSheetHeadingStoredTwice", 49,
                  [](auto&, ScriptedDialogue& boxes, auto&) {
                      frmOptions options;
                      boxes.answerInput(LongText);
                      // The button click asks for the input box, whose recorded maxLength is then
                      // returned.
                      options.findChild<QPushButton*>(QStringLiteral("cmdAdd"))->click();
                      return boxes.shown().empty() ? -1 : boxes.shown().back().maxLength;
                  }},
        WidthCase{"DepartmentName", 50,
                  [](auto&, auto&, ScriptedDialogue& dialogs) {
                      frmOptions options;
                      dialogs.answerInput(LongText);
                      options.findChild<QPushButton*>(QStringLiteral("cmdAddDept"))->click();
                      return dialogs.shown().empty() ? -1 : dialogs.shown().back().maxLength;
                  }}),
    CaseName());

// A long name typed into the chart is cut to the column and saved; the program goes on.
TEST_F(TextWidthTest, LongAccountNameIsCutToItsColumnAndSaved)
{
    frmAccounts chart;
    chart.setAttribute(Qt::WA_DeleteOnClose, false);
    chart.show();
    // Puts the chart into editing the account that is saved and read back below.
    chart.EditAccount();
    auto* name = chart.findChild<QLineEdit*>(QStringLiteral("txtAccname"));
    name->clear();
    // keyClicks types one character at a time, so the line edit's maxLength of 50 drops the last
    // 34 of the 84 characters.
    QTest::keyClicks(name, QString(84, u'N'));
    chart.findChild<QPushButton*>(QStringLiteral("cmdSaveAccount"))->click();
    const auto rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT AccName FROM Accounts WHERE AccNo = '001.000'"),
                                                dbOpenSnapshot);
    EXPECT_EQ(rs->Fields(QStringLiteral("AccName")).asString(), QString(50, u'N'));
    // Exactly one box must appear, and it must be the information box, not a database error.
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown()[0].style, BoxCodes::Information) << "saved";
}

} // namespace
