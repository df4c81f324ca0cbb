/*
 * Builds small books holding forty bank transactions, then opens the ledger view, a receipt entry
 * dialog filled in by code, and one transaction's detail. It saves a grab of each as a PNG. Each
 * form lives in its own block, so it is destroyed before the next one opens. The grids of the
 * entry dialog are written through their arrays and then told to reread them, because values set
 * in a GridArray do not reach the screen on their own.
 */
#include "EntryFixture.h"

#include "entry/ui/EntryServices.h"
#include "entry/ui/frmTransactionNew.h"
#include "entry/ui/frmTransactionShow.h"
#include "entry/ui/frmTransactions.h"
#include "foundation/Globals.h"
#include "platform/core/GridArray.h"
#include "platform/widgets/grid/UnboundGrid.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>

namespace {

// Pictures of the ledger view, the entry dialog and the detail for a person to look at: set
// VP_SCREENSHOT_DIR and run under a real display (xvfb-run). Without it the test does nothing.
class EntryScreenshots : public EntryFixture
{
protected:
    // Joins the directory from VP_SCREENSHOT_DIR with the name plus ".png"; for example,
    // "frmTransactions-bank" gives "<dir>/frmTransactions-bank.png".
    static QString file(const char* name)
    {
        return QDir(qEnvironmentVariable("VP_SCREENSHOT_DIR")).filePath(QString::fromLatin1(name) + QStringLiteral(".png"));
    }
};

TEST_F(EntryScreenshots, LedgerEntryAndDetail)
{
    if (qEnvironmentVariableIsEmpty("VP_SCREENSHOT_DIR"))
        GTEST_SKIP() << "VP_SCREENSHOT_DIR not set";
    smallBooks();
    const QString bank = QStringLiteral("005.012");
    const char* payees[] = {"Eskom", "Municipality", "Telkom", "Printing", "Youth camp"};
    // Every fourth i (0, 4, …, 36) is a deposit, ten in all; the other thirty are cheques. Dates
    // step two days from 1 March 2024, TNo is i+1, and the first twenty carry status R while the
    // rest have none.
    for (int i = 0; i < 40; ++i) {
        const QDate date = QDate(2024, 3, 1).addDays(i * 2);
        const QString tno = QString::number(i + 1);
        if (i % 4 == 0)
            TestBooks().addTransaction(posted({.tNo = tno, .date = date, .type = "D",
                                               .docNo = QStringLiteral("S%1").arg(300 + i), .detail = "Deposit",
                                               .status = i < 20 ? QVariant(QStringLiteral("R")) : QVariant(),
                                               .lines = {{bank, Currency::fromDouble(2500 + 75 * i)},
                                                         {"003.001", Currency::fromDouble(-(2500 + 75 * i))}}}));
        else
            TestBooks().addTransaction(posted({.tNo = tno, .date = date, .type = "C",
                                               .docNo = QString::number(1000 + i), .detail = payees[i % 5],
                                               .status = i < 20 ? QVariant(QStringLiteral("R")) : QVariant(),
                                               .lines = {{bank, Currency::fromDouble(-(640.5 + 37 * i))},
                                                         {"004.001", Currency::fromDouble(640.5 + 37 * i)}}}));
    }
    {
        frmTransactions view;
        // The view is a stack object, so closing it must not delete it.
        view.setAttribute(Qt::WA_DeleteOnClose, false);
        view.setAccNo(bank);
        view.resize(900, 600);
        view.show();
        // Waiting lets layout and painting finish before the grab, which would otherwise capture
        // an unpainted widget.
        QTest::qWait(200);
        view.grab().save(file("frmTransactions-bank"));
    }
    {
        frmTransactionNew entry;
        entry.setTType(QStringLiteral("R"));
        entry.setAccNo(QStringLiteral("005.013"));
        entry.show();
        entry.findChild<QLineEdit*>(QStringLiteral("txtDetail"))->setText(QStringLiteral("J Smit"));
        entry.findChild<QLineEdit*>(QStringLiteral("txtNotes"))->setText(QStringLiteral("Thanksgiving Sunday"));
        // The main line's amount column gets 350.00, the sum of the two splits below (200.00 +
        // 150.00), so the receipt shown balances.
        entry.Entry().MainLine()->setValue(0, 2, QStringLiteral("350.00"));
        GridArray& splits = *entry.Entry().Splits();
        // Sizes the split array to two rows of three columns before the cells are written.
        splits.ReDim(2, 3);
        splits.setValue(0, 0, QStringLiteral("003.001"));
        splits.setValue(0, 1, QStringLiteral("Offerings"));
        splits.setValue(0, 2, QStringLiteral("200.00"));
        splits.setValue(1, 0, QStringLiteral("003.002"));
        splits.setValue(1, 1, QStringLiteral("Thanksgiving"));
        splits.setValue(1, 2, QStringLiteral("150.00"));
        // Rebinding the split grid and refreshing the main grid make them show the values just
        // written into their arrays.
        entry.findChild<UnboundGrid*>(QStringLiteral("TDBGSplits"))->ReBind();
        entry.findChild<UnboundGrid*>(QStringLiteral("TDBGMain"))->Refresh();
        QTest::qWait(200);
        entry.grab().save(file("frmTransactionNew-receipt"));
    }
    {
        frmTransactionShow detail;
        // TNo 26 is i = 25. Since 25 % 4 is 1 it is a cheque: DocNo 1025, payee payees[0] (25 % 5
        // = 0), amount 640.5 + 37·25 = 1565.50, and no status because i ≥ 20.
        detail.setTNo(26);
        detail.show();
        QTest::qWait(200);
        detail.grab().save(file("frmTransactionShow-cheque"));
    }
}

} // namespace
