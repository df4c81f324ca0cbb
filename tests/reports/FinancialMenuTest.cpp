/*
 * Drives the financial menu as a user would: choose a report, set the date fields, press buttons,
 * then check the message boxes and the preview that follow. The fixture adds only a helper for the
 * two date fields, while choosing, pressing and the recorders of boxes and previews come from
 * MenuDriver. Each test keeps the menu's order: the report is chosen first, then dates or accounts
 * are set, and Print is pressed last.
 */
#include "FinancialFixture.h"
#include "MenuDriver.h"
#include "ReportPages.h"

#include "foundation/Globals.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"
#include "platform/widgets/DateField.h"

#include <QListWidget>

namespace {

// The statements run from the menu's Print with the options as the menu holds them.
class FinancialMenuTest : public FinancialFixture, protected MenuDriver
{
protected:
    void dates(const QDate& from, const QDate& to)
    {
        // The widgets are found by object name, so these names must match the menu's date fields
        // or findChild gives null.
        m_menu.findChild<DateField*>(QStringLiteral("DTFrom"))->setDate(from);
        m_menu.findChild<DateField*>(QStringLiteral("DTTo"))->setDate(to);
    }
};

TEST_F(FinancialMenuTest, LedgersPrintTheSelectedAccountsInListOrder)
{
    choose("FINLedger");
    dates(QDate(2024, 4, 1), QDate(2024, 6, 30));
    // The account picker is opened before lstAccounts is looked up, so the list holds the accounts
    // to select.
    press("cmdAccount");
    auto* list = m_menu.findChild<QListWidget*>(QStringLiteral("lstAccounts"));
    // Every item's selection is set rather than toggled, so only 002.004 and 002.006 stay
    // selected.
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setSelected(list->item(i)->text().startsWith(QLatin1String("002.006"))
                                   || list->item(i)->text().startsWith(QLatin1String("002.004")));
    press("cmdSelectOk");
    press("cmdPrint");
    EXPECT_TRUE(m_boxes.shown().empty());
    // The printed order, 002.004 before 002.006, follows the list and not the order of the two
    // conditions above.
    EXPECT_EQ(texts(shownOnce().document, 0).mid(0, 2), (QStringList{"002.004 - Petty cash", "002.006 - Accounts payable"}));
    EXPECT_FALSE(m_menu.FirstLedger());
}

TEST_F(FinancialMenuTest, LedgersWithoutASelectionWarn)
{
    choose("FINLedger");
    press("cmdPrint");
    // With nothing selected, Print stops at this warning and opens no preview.
    EXPECT_EQ(m_boxes.prompts(), QStringList{QStringLiteral("No accounts selected")});
    EXPECT_EQ(m_boxes.shown().at(0).style, BoxCodes::Exclamation);
    EXPECT_EQ(m_boxes.shown().at(0).title, ProgramTitle());
    EXPECT_TRUE(m_previews.shown().empty());
}

TEST_F(FinancialMenuTest, TheBalanceSheetCommitsItsTempBeforeThePreview)
{
    choose("FINBalance");
    dates(QDate(2024, 6, 1), QDate(2024, 6, 30));
    press("cmdPrint");
    EXPECT_TRUE(m_boxes.shown().empty());
    EXPECT_EQ(ReportPages::headerTexts(shownOnce().document, 0),
              (QStringList{"NG Gemeente Varnhol", "Balance sheet as on 30/06/2024"}));
    EXPECT_TRUE(shownOnce().modal);
    // A level of 0 shows no transaction is still open once the preview is up, so the Temp row read
    // next was committed.
    EXPECT_EQ(MainWorkspace->TransactionLevel(), 0);
    auto rs = MainDatabase->OpenRecordset(QStringLiteral("SELECT SAmount FROM Temp WHERE AccNo = '001.000'"), dbOpenSnapshot);
    ASSERT_FALSE(rs->Eof());
    EXPECT_EQ(rs->Fields(0).asCurrency(), Currency::fromWhole(-5880));
}

} // namespace
