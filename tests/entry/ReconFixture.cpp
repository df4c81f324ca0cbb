/*
 * Helpers for the reconciliation tests: books with posted lines and previous-year items, direct
 * database reads and writes, driving frmRecon through its widgets by object name, and a trigger
 * that makes the database refuse a change. openRecon and toTicking are used in that order. The
 * first opens the window and lets its queued activation run; the second fills the balances page
 * and moves on to the ticking grid that tickRow and listed read. snapshot collects the rows the
 * reconciliation can change, for before/after comparisons.
 */
#include "ReconFixture.h"

#include "entry/ui/frmRecon.h"
#include "foundation/Globals.h"
#include "platform/db/Dao.h"
#include "platform/widgets/DateField.h"
#include "platform/widgets/amount/DDCalc.h"
#include "platform/widgets/data/DataControl.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <sqlite3.h>

const QString ReconFixture::Bank = QStringLiteral("005.012");
const QString ReconFixture::Bank2 = QStringLiteral("005.014");

ReconFixture::ReconFixture() = default;

// The form is a single instance that can outlive a test; deleting it here keeps the next test from
// finding the previous window.
ReconFixture::~ReconFixture()
{
    if (frmRecon* form = frmRecon::Instance())
        delete form;
}

// Transactions 1 to 5 fall on both sides of the 31/01/2024 statement date: 1 is reconciled (R), 2
// has no status, 3 is ticked (C), 4 is unticked, and 5 is ticked but dated after the statement.
// Each one balances its Bank line against the expense account.
void ReconFixture::reconBooks()
{
    smallBooks();
    TestBooks().addAccount(TestBooks::charted({.accNo = Bank2, .name = "Second bank",
                                               .type = AccountType::BankAccount}));
    const QString expense = QStringLiteral("004.001");
    TestBooks()
        .addTransaction(posted({.tNo = "1", .date = QDate(2023, 12, 1), .type = "D", .docNo = "R500",
                                .detail = "Reconciled", .status = "R", .lines = {{Bank, "500"}, {expense, "-500"}}}))
        .addTransaction(posted({.tNo = "2", .date = QDate(2024, 1, 5), .type = "D", .docNo = "D100",
                                .detail = "Deposit", .lines = {{Bank, "100"}, {expense, "-100"}}}))
        .addTransaction(posted({.tNo = "3", .date = QDate(2024, 1, 10), .type = "C", .docNo = "C30",
                                .detail = "Cheque ticked", .status = "C", .lines = {{Bank, "-30"}, {expense, "30"}}}))
        .addTransaction(posted({.tNo = "4", .date = QDate(2024, 1, 20), .type = "C", .docNo = "C20",
                                .detail = "Cheque unticked", .status = "", .lines = {{Bank, "-20"}, {expense, "20"}}}))
        .addTransaction(posted({.tNo = "5", .date = QDate(2024, 2, 10), .type = "D", .docNo = "D50",
                                .detail = "After the statement", .status = "C",
                                .lines = {{Bank, "50"}, {expense, "-50"}}}));
    // Items are stored signed: 40 is the deposit D1 and -15 the cheque C9, while Bank2's 70 lets
    // tests check that only the reconciled account's items are used.
    addItem(Bank, QStringLiteral("D1"), QStringLiteral("Old deposit"), 40);
    addItem(Bank, QStringLiteral("C9"), QStringLiteral("Old cheque"), -15);
    addItem(Bank2, QStringLiteral("X1"), QStringLiteral("Other bank's item"), 70);
}

// Inserts an item with type PT and returns the highest tNo, which is the new row's number as long
// as inserts happen one at a time.
qint64 ReconFixture::addItem(const QString& accNo, const QString& docNo, const QString& detail, double amount)
{
    exec(QStringLiteral("INSERT INTO PrevTransactions (AccNo, DocNo, TType, TDetail, Amount) VALUES (?, ?, 'PT', ?, ?)"),
         {accNo, docNo, detail, amount});
    return scalar(QStringLiteral("SELECT Max(tNo) FROM PrevTransactions")).toLongLong();
}

QString ReconFixture::status(const QString& tno)
{
    const QVariant v = scalar(QStringLiteral("SELECT Status FROM Transactions WHERE TNo = ?"), {tno});
    // Null is written as <null> so it stays distinct from an empty status in comparisons.
    return v.isNull() ? QStringLiteral("<null>") : v.toString();
}

QStringList ReconFixture::placeholders()
{
    return rows(QStringLiteral("SELECT Transactions.TNo, AccNo, Amount, Status FROM Transactions INNER JOIN TLines "
                               "ON Transactions.TNo = TLines.TNo WHERE Transactions.TNo Like 'OLD*' ORDER BY Transactions.TNo"));
}

// A nonzero answer is queued before Open, so the first message box the form shows receives it; 0
// leaves the box answers as they are.
frmRecon* ReconFixture::openRecon(const QString& accNo, int answer)
{
    if (answer != 0)
        m_boxes.answerMsgBox(answer);
    frmRecon* form = frmRecon::Open(accNo);
    form->activateWindow();
    // Marks the test failed, without stopping it, if the window never becomes active.
    EXPECT_TRUE(QTest::qWaitForWindowActive(form));
    settle();
    return form;
}

void ReconFixture::settle()
{
    // Three rounds, each processing events and then delivering deferred deletes, let events posted
    // by other events and a closing form's deleteLater take effect before checks run.
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void ReconFixture::toTicking(frmRecon& form, Currency opening, Currency closing, const QDate& date)
{
    child<DateField>(form, QStringLiteral("DTDate"))->setValue(date);
    child<DDCalc>(form, QStringLiteral("DDCOpen"))->setValue(opening);
    // The sign picks the side: a negative amount checks the CR button, zero or positive the DR
    // button, and the amount field gets the signed value as given.
    child<QRadioButton>(form, opening.isNegative() ? QStringLiteral("optCROpen") : QStringLiteral("optDROpen"))->setChecked(true);
    child<DDCalc>(form, QStringLiteral("DDCClose"))->setValue(closing);
    child<QRadioButton>(form, closing.isNegative() ? QStringLiteral("optCRClose") : QStringLiteral("optDRClose"))->setChecked(true);
    // Forward moves from the balances page to the ticking grid.
    child<QPushButton>(form, QStringLiteral("cmdNext"))->click();
}

DataGrid* ReconFixture::tickGrid(frmRecon& form)
{
    return form.findChild<DataGrid*>(QStringLiteral("TDBGMark"));
}

QStringList ReconFixture::listed(frmRecon& form, int column)
{
    return gridTexts(*tickGrid(form), column);
}

void ReconFixture::tickRow(frmRecon& form, const QString& docNo)
{
    // Column 2 of the tick grid holds the Doc No; the first row with that text is used.
    const int row = listed(form, 2).indexOf(docNo);
    // An ASSERT in a void helper returns only from the helper, so the caller carries on.
    ASSERT_GE(row, 0) << docNo.toStdString();
    DataGrid* g = tickGrid(form);
    g->setCurrentCell(row, 2);
    // Emitting DblClick directly acts on the current row as a user's double-click would.
    Q_EMIT g->DblClick();
}

void ReconFixture::refuse(const QString& table, const QString& change)
{
    sqlite3* db = nullptr;
    // A separate sqlite connection on the same file, so the trigger is created without going
    // through the program's own database object.
    ASSERT_EQ(sqlite3_open(MainDatabase->Name().toUtf8().constData(), &db), SQLITE_OK);
    // Waits up to two seconds if the program's connection holds a lock.
    sqlite3_busy_timeout(db, 2000);
    // The trigger is named after the table and the change, for example
    // refuse_PrevTransactions_INSERT, and aborts every such statement with its message; refusing
    // the same pair twice would clash on that name.
    const QString sql = QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, "
                                       "'refused by the test'); END")
                            .arg(table, change);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    // Any sqlite message is printed on failure and then freed.
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

QStringList ReconFixture::snapshot()
{
    QStringList out;
    // Four tables in a fixed order, each sorted by its key, so equal snapshots mean none of these
    // columns changed.
    out << rows(QStringLiteral("SELECT TNo, TDate, DocNo, TDetail, Status FROM Transactions ORDER BY TNo"));
    out << rows(QStringLiteral("SELECT TNo, TSeq, AccNo, Amount FROM TLines ORDER BY TNo, TSeq"));
    out << rows(QStringLiteral("SELECT tNo, AccNo, DocNo, Amount FROM PrevTransactions ORDER BY tNo"));
    out << rows(QStringLiteral("SELECT AccNo, ClosingBalance, LastStatementDate, LastStatementNo FROM Accounts ORDER BY AccNo"));
    return out;
}
