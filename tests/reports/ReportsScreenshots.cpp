/*
 * Builds a small set of church books and writes PNG pictures of the reports screens into the
 * directory that the Screenshots base takes from VP_SCREENSHOT_DIR, for a person to inspect. SetUp
 * fills the books only when the base has not skipped. Two tests show frmReportsMenu, select tree
 * items by the key stored in their UserRole data, and grab the window. The other two print a
 * report, either drawing its first page or going through the preview. Apart from the window
 * becoming active, little is asserted; the saved files are the output.
 */
#include "ReportsFixture.h"
#include "Screenshots.h"

#include "foundation/Globals.h"
#include "reports/financial/AccountLedgerReport.h"
#include "reports/financial/TrialBalanceReport.h"
#include "reports/ui/frmReportsMenu.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

class ReportsScreenshots : public Screenshots<ReportsFixture>
{
protected:
    void SetUp() override
    {
        // GTEST_SKIP inside the base SetUp only returns from that function. The check below is
        // what keeps the books from being built when no output directory is set.
        Screenshots::SetUp();
        if (IsSkipped())
            return;
        // These seven journals leave Cheque account at 18250.75 + 3420.00 - 14250.00 - 2000.00 -
        // 312.50 = 5108.25 Dr and Petty cash at -1375.40 + 2000.00 + 640.00 = 1264.60 Dr.
        TestBooks()
            .addAccount({.accNo = "001.000", .name = "Ledger", .type = AccountType::Ledger})
            .addAccount({.accNo = "002.000", .name = "Bank and cash", .type = AccountType::BalanceSheet, .group = true})
            .addAccount({.accNo = "002.001", .name = "Cheque account", .type = AccountType::BankAccount})
            .addAccount({.accNo = "002.002", .name = "Petty cash", .type = AccountType::Cash})
            .addAccount({.accNo = "003.000", .name = "Income", .group = true})
            .addAccount({.accNo = "003.001", .name = "Offerings"})
            .addAccount({.accNo = "003.002", .name = "Thank offerings"})
            .addAccount({.accNo = "003.003", .name = "Bazaar"})
            .addAccount({.accNo = "004.000", .name = "Expenses", .group = true})
            .addAccount({.accNo = "004.001", .name = "Minister's stipend"})
            .addAccount({.accNo = "004.002", .name = "Electricity and water"})
            .addAccount({.accNo = "004.003", .name = "Church council"})
            .addTransaction(journal({.tNo = "1", .date = QDate(2024, 3, 3),
                                     .lines = {{"002.001", "18250.75"}, {"003.001", "-18250.75"}}}))
            .addTransaction(journal({.tNo = "2", .date = QDate(2024, 4, 7),
                                     .lines = {{"002.001", "3420.00"}, {"003.002", "-3420.00"}}}))
            .addTransaction(journal({.tNo = "3", .date = QDate(2024, 5, 1),
                                     .lines = {{"004.001", "14250.00"}, {"002.001", "-14250.00"}}}))
            .addTransaction(journal({.tNo = "4", .date = QDate(2024, 5, 20),
                                     .lines = {{"004.002", "1375.40"}, {"002.002", "-1375.40"}}}))
            .addTransaction(journal({.tNo = "5", .date = QDate(2024, 5, 21),
                                     .lines = {{"002.002", "2000.00"}, {"002.001", "-2000.00"}}}))
            .addTransaction(journal({.tNo = "6", .date = QDate(2024, 6, 2),
                                     .lines = {{"004.003", "312.50"}, {"002.001", "-312.50"}}}))
            .addTransaction(journal({.tNo = "7", .date = QDate(2024, 6, 8),
                                     .lines = {{"002.002", "640.00"}, {"003.003", "-640.00"}}}));
    }
};

TEST_F(ReportsScreenshots, MenuWithLedgerChosenAndTheAccountPanelOpen)
{
    frmReportsMenu menu;
    // The menu lives on the stack, so deleting itself on close must stay off, or the object would
    // be freed a second time when it goes out of scope.
    menu.setAttribute(Qt::WA_DeleteOnClose, false);
    menu.resize(720, 470);
    menu.show();
    menu.activateWindow();
    // Needs a real display. If the window never becomes active, the test stops here instead of
    // saving an empty grab.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
    auto* tree = menu.findChild<QTreeWidget*>(QStringLiteral("tvTree"));
    // Walks every item of the tree, nested ones included. The last item whose key matches becomes
    // current; with no match, the current item stays as it was.
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == QLatin1String("FINLedger"))
            tree->setCurrentItem(*it);
    // Called directly so the menu reacts to the chosen item as a click would, before the first
    // picture is taken.
    menu.tvTree_Click();
    // Gives queued paint and layout events time to run, so the grab shows the updated panels.
    QTest::qWait(100);
    menu.grab().save(m_out.filePath(QStringLiteral("frmReportsMenu-ledger.png")));
    QTest::mouseClick(menu.findChild<QPushButton*>(QStringLiteral("cmdAccount")), Qt::LeftButton);
    QTest::mouseClick(menu.findChild<QPushButton*>(QStringLiteral("cmdSelectAll")), Qt::LeftButton);
    QTest::qWait(100);
    menu.grab().save(m_out.filePath(QStringLiteral("frmReportsMenu-accounts.png")));
}

// The two reports that show the ward filter row, at the menu's designed size.
TEST_F(ReportsScreenshots, MenuWithTheWardFilterRow)
{
    frmReportsMenu menu;
    menu.setAttribute(Qt::WA_DeleteOnClose, false);
    // Integer division gives 676 by 602 pixels.
    menu.resize(10140 / 15, 9030 / 15);
    menu.show();
    menu.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
    auto* tree = menu.findChild<QTreeWidget*>(QStringLiteral("tvTree"));
    // Each key is selected in turn and saved to its own file, first
    // frmReportsMenu-MEMContribSummary.png, then frmReportsMenu-WYKContribs.png.
    for (const char* key : {"MEMContribSummary", "WYKContribs"}) {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == QLatin1String(key))
                tree->setCurrentItem(*it);
        menu.tvTree_Click();
        QTest::qWait(100);
        menu.grab().save(m_out.filePath(QStringLiteral("frmReportsMenu-%1.png").arg(QLatin1String(key))));
    }
}

// Balances from a hundred million on, under the narrow "Type" header and the bold title.
TEST_F(ReportsScreenshots, LedgerWithLargeBalances)
{
    // These are added on top of SetUp's journals. By the end of June the cheque account stands at
    // 5108.25 + 123456789.00 = 123461897.25 Dr and petty cash at 1264.60 - 9876543210.00 =
    // 9876541945.40 Cr.
    TestBooks()
        .addTransaction(journal({.tNo = "8", .date = QDate(2024, 6, 10),
                                 .lines = {{"002.001", "123456789.00"}, {"003.002", "-123456789.00"}}}))
        .addTransaction(journal({.tNo = "9", .date = QDate(2024, 6, 11),
                                 .lines = {{"004.001", "9876543210.00"}, {"002.002", "-9876543210.00"}}}));
    ReportOptions options;
    options.dateFrom = QDate(2024, 6, 1);
    options.dateTo = QDate(2024, 6, 30);
    // Only June, and only the cheque and petty cash accounts, which both carry one of the large
    // lines.
    options.accounts = {QStringLiteral("002.001"), QStringLiteral("002.002")};
    const ReportResult result = AccountLedgerReport(options).PrintLedgers();
    // Drawn at the default 0.1 pixels per twip.
    savePage(documentOf(result), QStringLiteral("ledger-large.png"));
}

TEST_F(ReportsScreenshots, TrialBalanceInThePreview)
{
    // The trial balance as on 15 June 2024 takes in all seven of SetUp's journals.
    ReportOptions options;
    options.dateTo = QDate(2024, 6, 15);
    grabPreview(TrialBalanceReport::Print(options), QStringLiteral("trial-balance.png"), QSize(900, 760));
}

} // namespace
