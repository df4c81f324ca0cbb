#include "ReportsFixture.h"
#include "Screenshots.h"

#include "foundation/Globals.h"
#include "foundation/preview/frmReport.h"
#include "reports/financial/AccountLedgerReport.h"
#include "reports/financial/TrialBalanceReport.h"
#include "reports/menu/frmReportsMenu.h"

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
        Screenshots::SetUp();
        if (IsSkipped())
            return;
        addAccount(QStringLiteral("001.000"), QStringLiteral("Ledger"), AccountType::Ledger);
        addAccount(QStringLiteral("002.000"), QStringLiteral("Bank and cash"), AccountType::BalanceSheet, true);
        addAccount(QStringLiteral("002.001"), QStringLiteral("Cheque account"), AccountType::BankAccount);
        addAccount(QStringLiteral("002.002"), QStringLiteral("Petty cash"), AccountType::Cash);
        addAccount(QStringLiteral("003.000"), QStringLiteral("Income"), AccountType::IncomeAndExpenditure, true);
        addAccount(QStringLiteral("003.001"), QStringLiteral("Offerings"));
        addAccount(QStringLiteral("003.002"), QStringLiteral("Thank offerings"));
        addAccount(QStringLiteral("003.003"), QStringLiteral("Bazaar"));
        addAccount(QStringLiteral("004.000"), QStringLiteral("Expenses"), AccountType::IncomeAndExpenditure, true);
        addAccount(QStringLiteral("004.001"), QStringLiteral("Minister's stipend"));
        addAccount(QStringLiteral("004.002"), QStringLiteral("Electricity and water"));
        addAccount(QStringLiteral("004.003"), QStringLiteral("Church council"));
        addTransaction(QStringLiteral("1"), QDate(2024, 3, 3), {{"002.001", "18250.75"}, {"003.001", "-18250.75"}});
        addTransaction(QStringLiteral("2"), QDate(2024, 4, 7), {{"002.001", "3420.00"}, {"003.002", "-3420.00"}});
        addTransaction(QStringLiteral("3"), QDate(2024, 5, 1), {{"004.001", "14250.00"}, {"002.001", "-14250.00"}});
        addTransaction(QStringLiteral("4"), QDate(2024, 5, 20), {{"004.002", "1375.40"}, {"002.002", "-1375.40"}});
        addTransaction(QStringLiteral("5"), QDate(2024, 5, 21), {{"002.002", "2000.00"}, {"002.001", "-2000.00"}});
        addTransaction(QStringLiteral("6"), QDate(2024, 6, 2), {{"004.003", "312.50"}, {"002.001", "-312.50"}});
        addTransaction(QStringLiteral("7"), QDate(2024, 6, 8), {{"002.002", "640.00"}, {"003.003", "-640.00"}});
    }
};

TEST_F(ReportsScreenshots, MenuWithLedgerChosenAndTheAccountPanelOpen)
{
    frmReportsMenu menu;
    menu.setAttribute(Qt::WA_DeleteOnClose, false);
    menu.resize(720, 470);
    menu.show();
    menu.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
    auto* tree = menu.findChild<QTreeWidget*>(QStringLiteral("tvTree"));
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == QLatin1String("FINLedger"))
            tree->setCurrentItem(*it);
    menu.tvTree_Click();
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
    menu.resize(10140 / 15, 9030 / 15);
    menu.show();
    menu.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&menu));
    auto* tree = menu.findChild<QTreeWidget*>(QStringLiteral("tvTree"));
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
    addTransaction(QStringLiteral("8"), QDate(2024, 6, 10), {{"002.001", "123456789.00"}, {"003.002", "-123456789.00"}});
    addTransaction(QStringLiteral("9"), QDate(2024, 6, 11), {{"004.001", "9876543210.00"}, {"002.002", "-9876543210.00"}});
    ReportOptions options;
    options.dateFrom = QDate(2024, 6, 1);
    options.dateTo = QDate(2024, 6, 30);
    options.accounts = {QStringLiteral("002.001"), QStringLiteral("002.002")};
    frmReport::setShowHook([this](frmReport& preview, bool) { savePage(preview.vp().Document(), QStringLiteral("ledger-large.png")); });
    frmReport preview;
    AccountLedgerReport(options, preview).PrintLedgers();
}

TEST_F(ReportsScreenshots, TrialBalanceInThePreview)
{
    grabPreview(QStringLiteral("trial-balance.png"), QSize(900, 760));
    ReportOptions options;
    options.dateTo = QDate(2024, 6, 15);
    frmReport preview;
    TrialBalanceReport::Print(options, preview);
}

} // namespace
