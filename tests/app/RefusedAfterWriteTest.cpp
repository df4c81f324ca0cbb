// Every window's writes, with another program taking the file the moment the write has gone
// through: at the first, second, ... read the program starts afterwards while it holds nothing.
// The write stands; the refused re-read is told once, and the window then acts only on what it
// shows: what the clerk does next (the same action again, Edit and Save, Save with nothing typed)
// changes only the record the window showed, or nothing, and the program goes on.
#include "AMenuDatabaseFixture.h"
#include "TakesFileAfterWrite.h"
#include "TestBooks.h"
#include "WindowSnapshot.h"

#include "app/AMenu.h"
#include "entry/LedgerViewRules.h"
#include "entry/ui/EntryServices.h"
#include "entry/ui/frmRecon.h"
#include "entry/ui/frmTransactionNew.h"
#include "entry/ui/frmTransactions.h"
#include "foundation/Globals.h"
#include "foundation/clsUser.h"
#include "foundation/forms/WindowSteps.h"
#include "ledger/ui/AccountTree.h"
#include "members/ui/MemberListGrid.h"
#include "members/ui/frmPromises.h"
#include "platform/core/BoxCodes.h"
#include "platform/core/GridArray.h"
#include "platform/core/ProgramServices.h"
#include "platform/db/DaoError.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/widgets/amount/DDCalc.h"
#include "platform/widgets/data/DataControl.h"
#include "platform/widgets/data/RecordsetModel.h"
#include "platform/widgets/grid/DataGrid.h"
#include "platform/widgets/grid/UnboundGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <functional>
#include <ostream>

namespace {

const char* const LockedText = "Could not update; currently locked by another session on this machine.";

class RefusedAfterWriteTest;
using Step = std::function<void(RefusedAfterWriteTest&)>;

struct WriteCase
{
    friend void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

    const char* name;
    // With the file free: the windows as the user left them.
    Step setUp;
    // The write; it goes through, and another program takes the file at the row's read after it.
    Step write;
    // With the file free again: what the clerk does next in the same window.
    Step next;
    // What the row's books hold, read once the write went through and again after next.
    std::function<QStringList()> books;
    // Those books after next (m_books), against those after the write (m_afterWrite) and what the
    // window showed before next (m_shown).
    std::function<void(RefusedAfterWriteTest&)> check;
    // The modal dialog the row works in, opened with the file free; empty for a child window.
    Step inDialog = {};
};

class RefusedAfterWriteTest : public AMenuDatabaseTest,
                              public testing::WithParamInterface<std::tuple<WriteCase, int>>
{
public:
    const WriteCase& row() const { return std::get<0>(GetParam()); }
    int nth() const { return std::get<1>(GetParam()); }

    QWidget* child(const char* key) { return m_menu.ShowChildWindow(QString::fromLatin1(key)); }
    static void trigger(QWidget* window, const char* key)
    {
        QAction* action = window ? window->findChild<QAction*>(QString::fromLatin1(key)) : nullptr;
        ASSERT_NE(action, nullptr) << key;
        action->trigger();
    }
    // The modal dialog the row works in (null once it closed).
    QWidget* dialog() const { return m_dialog; }
    template <class T>
    T* inDialog(const char* name) const
    {
        return m_dialog ? m_dialog->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }
    // One column of a query, one line per row, each row's fields joined by "|".
    static QStringList rows(const QString& sql)
    {
        QStringList out;
        auto rs = MainDatabase->OpenRecordset(sql, dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList fields;
            for (int i = 0; i < rs->FieldCount(); ++i)
                fields << rs->Fields(i).Value().toString();
            out << fields.join(u'|');
        }
        return out;
    }

    void run();

    using AMenuDatabaseTest::answerMessage;
    using AMenuDatabaseTest::m_dialogs;
    using AMenuDatabaseTest::whenModal;

    AMenu m_menu;
    QPointer<QWidget> m_dialog;
    // What the window showed before next, as the row's own steps note it.
    QString m_shown;
    QStringList m_afterWrite;
    QStringList m_books;

protected:
    void TearDown() override
    {
        m_take.reset();
        if (frmRecon* recon = frmRecon::Instance())
            delete recon;
        AMenuDatabaseTest::TearDown();
    }

private:
    void body();
    std::unique_ptr<TakesFileAfterWrite> m_take;
};

std::string caseName(const testing::TestParamInfo<std::tuple<WriteCase, int>>& info)
{
    return std::string(std::get<0>(info.param).name) + "_Read" + std::to_string(std::get<1>(info.param));
}

void RefusedAfterWriteTest::run()
{
    start(m_menu);
    writeBooks();
    row().setUp(*this);
    QApplication::processEvents();
    if (!row().inDialog) {
        body();
        return;
    }
    bool ran = false;
    // The dialog's own loop runs the row; it is closed afterwards unless the row closed it.
    auto* poll = new QTimer(&m_menu);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [this, poll, &ran] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || ran)
            return;
        poll->stop();
        poll->deleteLater();
        ran = true;
        m_dialog = w;
        body();
        if (m_dialog)
            m_dialog->close();
    });
    poll->start();
    row().inDialog(*this);
    QApplication::processEvents();
    EXPECT_TRUE(ran) << "the dialog never came up";
}

void RefusedAfterWriteTest::body()
{
    const size_t shownBefore = messages().size();
    m_take = std::make_unique<TakesFileAfterWrite>(MainDatabase, nth());
    try {
        row().write(*this);
        QApplication::processEvents();
    } catch (const ProgramEnded&) {
        ADD_FAILURE() << "the program ended at the write";
    }
    const bool taken = m_take->Taken();
    EXPECT_TRUE(m_take->Committed()) << "the write stored nothing";
    m_take.reset();
    QApplication::processEvents();
    if (!taken) {
        // The write and what followed read fewer times: nothing to refuse at this read.
        EXPECT_GT(nth(), 1) << "nothing read after the write";
        return;
    }
    const std::vector<Message> all = messages();
    int refusals = 0;
    for (size_t i = shownBefore; i < all.size(); ++i)
        refusals += all[i].text.contains(QLatin1String(LockedText));
    EXPECT_EQ(refusals, 1) << m_dialogs.record();

    m_afterWrite = row().books();
    try {
        row().next(*this);
        QApplication::processEvents();
    } catch (const ProgramEnded&) {
        ADD_FAILURE() << "the program ended at what the clerk did next";
        return;
    } catch (const DaoError& e) {
        ADD_FAILURE() << "an engine error no window caught: " << e.number << " " << e.description.toStdString();
    }
    m_books = row().books();
    row().check(*this);
}

TEST_P(RefusedAfterWriteTest, TheWindowActsOnlyOnWhatItShows)
{
    m_dialogs.mayLeaveUnused();
    run();
}

// The users window: the administrator and three more.
void fourUsers(RefusedAfterWriteTest&)
{
    for (const char* name : {"ANNA", "BEN", "CARL"}) {
        clsUser u;
        u.setUserName(QString::fromLatin1(name));
        u.setFullName(QStringLiteral("Full %1").arg(QString::fromLatin1(name)));
        u.setPassword(QStringLiteral("secret"));
        u.setReceipts(true);
        ASSERT_TRUE(u.Save().done());
    }
}
Step openUsers = [](RefusedAfterWriteTest& t) { t.trigger(&t.m_menu, "mnuFileUsers"); };
QStringList users()
{
    return RefusedAfterWriteTest::rows(QStringLiteral("SELECT Name, Fullname FROM Users ORDER BY Name"));
}
// The user the users window shows, or nothing once it closed.
QString shownUser(RefusedAfterWriteTest& t)
{
    auto* name = t.inDialog<QLineEdit>("txtName");
    return name && name->isVisible() ? name->text() : QString();
}
void pressInUsers(RefusedAfterWriteTest& t, const char* key)
{
    if (t.dialog() && t.dialog()->isVisible())
        t.trigger(t.dialog(), key);
}
// The second user, ANNA, deleted.
void deleteSecondUser(RefusedAfterWriteTest& t)
{
    t.inDialog<DataControl>("datUsers")->setCurrentRow(1);
    ASSERT_EQ(shownUser(t), QStringLiteral("ANNA"));
    pressInUsers(t, "Delete");
}
// BEN's full name changed and saved.
void saveSecondUser(RefusedAfterWriteTest& t)
{
    t.inDialog<DataControl>("datUsers")->setCurrentRow(2);
    ASSERT_EQ(shownUser(t), QStringLiteral("BEN"));
    pressInUsers(t, "Edit");
    t.inDialog<QLineEdit>("txtFullname")->setText(QStringLiteral("Ben Changed"));
    t.inDialog<QPushButton>("cmdPost")->click();
}
// Delete again, on whatever the window shows.
void deleteAgain(RefusedAfterWriteTest& t)
{
    t.m_shown = shownUser(t);
    pressInUsers(t, "Delete");
}
// Edit and Save with nothing typed, on whatever the window shows.
void editAndSave(RefusedAfterWriteTest& t)
{
    t.m_shown = shownUser(t);
    if (!t.dialog() || t.m_shown.isEmpty())
        return;
    pressInUsers(t, "Edit");
    if (auto* post = t.inDialog<QPushButton>("cmdPost"); post && post->isEnabled())
        post->click();
}

// The rows whose first field is not key.
QStringList withoutRow(QStringList list, const QString& key)
{
    list.removeIf([&](const QString& r) { return r.section(u'|', 0, 0) == key; });
    return list;
}

// The next Delete took at most the row the window showed (its first field the key).
void atMostTheShownRowGone(RefusedAfterWriteTest& t)
{
    EXPECT_TRUE(t.m_books == t.m_afterWrite || t.m_books == withoutRow(t.m_afterWrite, t.m_shown))
        << "shown: " << t.m_shown.toStdString() << "\nafter the write:\n" << t.m_afterWrite.join(u'\n').toStdString()
        << "\nnow:\n" << t.m_books.join(u'\n').toStdString();
}

// Edit and Save with nothing typed stored nothing new: no deleted user written again, no one
// else changed.
void nothingChanged(RefusedAfterWriteTest& t)
{
    EXPECT_EQ(t.m_books, t.m_afterWrite) << "shown: " << t.m_shown.toStdString();
}

// The batch managers: batch 1 "Monthly" with three receipts, batch 2 "Weekly" with one, all
// tagged; each transaction is told by its detail.
void twoBatches(RefusedAfterWriteTest&)
{
    const auto exec = [](const QString& sql, const QVariantList& parameters = {}) {
        MainDatabase->Execute(sql, parameters, dbFailOnError);
    };
    exec(QStringLiteral("INSERT INTO Batches (BatchNo, BatchName) VALUES ('1', 'Monthly')"));
    exec(QStringLiteral("INSERT INTO Batches (BatchNo, BatchName) VALUES ('2', 'Weekly')"));
    exec(QStringLiteral("UPDATE SerialNumbers SET SerialNo = '2' WHERE KeyName = 'BATCH'"));
    exec(QStringLiteral("UPDATE SerialNumbers SET SerialNo = '30' WHERE KeyName = 'BTNO'"));
    const struct { const char* tNo; const char* batchNo; const char* detail; } entries[] = {
        {"21", "1", "Monthly A"}, {"22", "1", "Monthly B"}, {"23", "1", "Monthly C"}, {"24", "2", "Weekly A"}};
    for (const auto& e : entries) {
        const QString tNo = QString::fromLatin1(e.tNo);
        exec(QStringLiteral("INSERT INTO BatchTransactions (Post, BatchNo, TNo, TType, DocNo, LidNr, TDetail) "
                            "VALUES (True, ?, ?, 'R', ?, 'M001', ?)"),
             {QString::fromLatin1(e.batchNo), tNo, QStringLiteral("D") + tNo, QString::fromLatin1(e.detail)});
        exec(QStringLiteral("INSERT INTO BatchTLines (TNo, TSeq, AccNo, Amount) VALUES (?, 0, '002.001', 10)"), {tNo});
        exec(QStringLiteral("INSERT INTO BatchTLines (TNo, TSeq, AccNo, Amount) VALUES (?, 1, '003.001', -10)"), {tNo});
    }
}
// The batch manager open on the batch of that name, its transaction at row `row` current.
Step batchesOn(const char* batchName, int row = 0)
{
    return [batchName, row](RefusedAfterWriteTest& t) {
        twoBatches(t);
        QWidget* w = t.child("Batches");
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->findChild<DataControl*>(QStringLiteral("datBatches"))
                        ->FindFirst(QStringLiteral("BatchName = '%1'").arg(QString::fromLatin1(batchName))));
        w->findChild<DataGrid*>(QStringLiteral("tdbGrid"))->setCurrentCell(row, 1);
    };
}
// The batch manager while it is open, never opened anew.
QWidget* batchesShown(RefusedAfterWriteTest& t)
{
    auto* w = t.m_menu.findChild<QWidget*>(QStringLiteral("frmBatches"));
    return w && w->isVisible() ? w : nullptr;
}
// The batch the manager shows: the batch list's current one, whose transactions are listed
// below it; nothing when the two disagree or the window is gone.
QString shownBatch(RefusedAfterWriteTest& t)
{
    QWidget* w = batchesShown(t);
    if (!w)
        return QString();
    auto* batches = w->findChild<DataControl*>(QStringLiteral("datBatches"));
    auto* trans = w->findChild<DataControl*>(QStringLiteral("datTrans"));
    if (batches->currentRow() < 0)
        return QString();
    const QString batchNo = batches->Value(QStringLiteral("BatchNo")).toString();
    for (int r = 0; r < trans->RecordCount(); ++r)
        if (trans->model()->value(r, QStringLiteral("BatchNo")).toString() != batchNo)
            return QString();
    return batchNo;
}
// The transaction the manager shows (its detail): the list's current one, whose other lines are
// listed beside the batches; nothing when they disagree.
QString shownTransaction(RefusedAfterWriteTest& t)
{
    if (shownBatch(t).isEmpty())
        return QString();
    QWidget* w = batchesShown(t);
    auto* trans = w->findChild<DataControl*>(QStringLiteral("datTrans"));
    auto* splits = w->findChild<DataControl*>(QStringLiteral("datSplits"));
    if (trans->currentRow() < 0 || splits->RecordCount() == 0)
        return QString();
    const QString tNo = trans->Value(QStringLiteral("TNo")).toString();
    for (int r = 0; r < splits->RecordCount(); ++r)
        if (splits->model()->value(r, QStringLiteral("TNo")).toString() != tNo)
            return QString();
    return trans->Value(QStringLiteral("TDetail")).toString();
}
// A button of one of the manager's toolbars, pressed while the window is there and offers it.
void pressInBatches(RefusedAfterWriteTest& t, const char* toolbar, const char* key)
{
    QWidget* w = batchesShown(t);
    QAction* action = w ? w->findChild<QToolBar*>(QString::fromLatin1(toolbar))->findChild<QAction*>(QString::fromLatin1(key))
                        : nullptr;
    if (action && action->isEnabled())
        action->trigger();
}
// The modal dialog the press opens is worked by `work` instead of the user.
void pressWithDialog(RefusedAfterWriteTest& t, const char* toolbar, const char* key, std::function<void(QDialog&)> work)
{
    EntryServices::setModalRunner([work](QDialog& dialog) {
        dialog.show();
        QApplication::processEvents();
        if (dialog.isVisible())
            work(dialog);
        return dialog.result();
    });
    pressInBatches(t, toolbar, key);
    EntryServices::setModalRunner({});
}
void clickIn(QDialog& dialog, const char* button)
{
    dialog.findChild<QPushButton*>(QString::fromLatin1(button))->click();
}
void addBatch(RefusedAfterWriteTest& t, const char* name)
{
    t.m_dialogs.answerInput(QString::fromLatin1(name));
    pressInBatches(t, "BatchToolbar", "Add");
}
void deleteBatch(RefusedAfterWriteTest& t)
{
    t.m_dialogs.answerMsgBox(BoxCodes::Yes);
    pressInBatches(t, "BatchToolbar", "Delete");
}
void untagAll(RefusedAfterWriteTest& t)
{
    pressInBatches(t, "Toolbar", "untag");
}
void deleteTransaction(RefusedAfterWriteTest& t)
{
    t.m_dialogs.answerMsgBox(BoxCodes::Yes);
    pressInBatches(t, "Toolbar", "Delete");
}
// The run without its report.
void runBatch(RefusedAfterWriteTest& t)
{
    pressWithDialog(t, "BatchToolbar", "Run", [](QDialog& run) {
        run.findChild<QCheckBox*>(QStringLiteral("optPrint"))->setChecked(false);
        clickIn(run, "cmdRun");
    });
}
// Edit and Save with nothing typed.
void editAndSaveTransaction(RefusedAfterWriteTest& t)
{
    pressWithDialog(t, "Toolbar", "Edit", [](QDialog& entry) { clickIn(entry, "cmdPost"); });
}

// The batches, their transactions with their lines, and the ledger's transactions. A batch
// transaction is told by its detail: a change stores it anew under another number.
QStringList batchBooks()
{
    return RefusedAfterWriteTest::rows(QStringLiteral("SELECT 'batch', BatchNo, BatchName, Format$(LastPost, 'yyyy-mm-dd') FROM Batches ORDER BY BatchNo"))
         + RefusedAfterWriteTest::rows(QStringLiteral("SELECT 'entry', BatchNo, TDetail, DocNo, TType, LidNr, Post "
                                                      "FROM BatchTransactions ORDER BY TDetail"))
         + RefusedAfterWriteTest::rows(QStringLiteral(
               "SELECT 'line', BatchTransactions.BatchNo, TDetail, TSeq, AccNo, Format$(Amount, '0.00') FROM BatchTransactions INNER JOIN "
               "BatchTLines ON BatchTransactions.TNo = BatchTLines.TNo ORDER BY TDetail, TSeq"))
         + RefusedAfterWriteTest::rows(QStringLiteral("SELECT 'posted', TDetail, DocNo FROM Transactions ORDER BY TDetail, TNo"));
}
QString field(const QString& row, int i)
{
    return row.section(u'|', i, i);
}
bool sameRows(QStringList a, QStringList b)
{
    a.sort();
    b.sort();
    return a == b;
}
void expectBooks(RefusedAfterWriteTest& t, const QStringList& orElse)
{
    EXPECT_TRUE(t.m_books == t.m_afterWrite || sameRows(t.m_books, orElse))
        << "shown: " << t.m_shown.toStdString() << "\nafter the write:\n" << t.m_afterWrite.join(u'\n').toStdString()
        << "\nnow:\n" << t.m_books.join(u'\n').toStdString();
}
// The next delete took at most the batch shown, with its transactions.
void atMostTheShownBatchGone(RefusedAfterWriteTest& t)
{
    QStringList gone = t.m_afterWrite;
    gone.removeIf([&](const QString& r) { return !r.startsWith(QLatin1String("posted")) && field(r, 1) == t.m_shown; });
    expectBooks(t, t.m_shown.isEmpty() ? t.m_afterWrite : gone);
}
// The next delete took at most the transaction shown.
void atMostTheShownTransactionGone(RefusedAfterWriteTest& t)
{
    QStringList gone = t.m_afterWrite;
    gone.removeIf([&](const QString& r) {
        return (r.startsWith(QLatin1String("entry")) || r.startsWith(QLatin1String("line"))) && field(r, 2) == t.m_shown;
    });
    expectBooks(t, t.m_shown.isEmpty() ? t.m_afterWrite : gone);
}
// The next run posted at most the tagged transactions of the batch shown.
void atMostTheShownBatchPosted(RefusedAfterWriteTest& t)
{
    QStringList posted = t.m_afterWrite;
    for (const QString& r : t.m_afterWrite)
        if (r.startsWith(QLatin1String("entry")) && !t.m_shown.isEmpty() && field(r, 1) == t.m_shown
            && field(r, 6) == QLatin1String("true"))
            posted << QStringLiteral("posted|%1|%2").arg(field(r, 2), field(r, 3));
    expectBooks(t, posted);
}
// The next add stored at most the batch asked for, and nothing else changed.
void atMostTheNewBatchAdded(RefusedAfterWriteTest& t)
{
    const QStringList added = t.m_books.filter(QStringLiteral("|Again|"));
    QStringList without = t.m_books;
    without.removeIf([](const QString& r) { return r.contains(QLatin1String("|Again|")); });
    EXPECT_LE(added.size(), 1) << t.m_books.join(u'\n').toStdString();
    EXPECT_EQ(without, t.m_afterWrite);
}
Step noteShownBatch(void (*next)(RefusedAfterWriteTest&))
{
    return [next](RefusedAfterWriteTest& t) {
        t.m_shown = shownBatch(t);
        next(t);
    };
}
Step noteShownTransaction(void (*next)(RefusedAfterWriteTest&))
{
    return [next](RefusedAfterWriteTest& t) {
        t.m_shown = shownTransaction(t);
        next(t);
    };
}
Step addAgain = [](RefusedAfterWriteTest& t) { addBatch(t, "Again"); };
Step addFirst = [](RefusedAfterWriteTest& t) { addBatch(t, "Added"); };
// The budget dialog, on the offerings (income) of the books, and the system settings.
const QString Offerings = QStringLiteral("003.001");

// The offerings' budget for this, next and the previous year (income, stored negative).
void threeBudgetYears(RefusedAfterWriteTest&)
{
    for (const auto& [year, month] : {std::pair{0, -100}, {1, -200}, {2, -50}}) {
        QVariantList values{Offerings, year, 12 * month};
        for (int m = 1; m <= 12; ++m)
            values << month;
        MainDatabase->Execute(QStringLiteral("INSERT INTO Budgets (AccNo, [Year], Total, M1, M2, M3, M4, M5, M6, M7, M8, M9, "
                                             "M10, M11, M12) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                              values, dbFailOnError);
    }
}
QStringList budgets()
{
    // Amounts as text: an amount's own value prints as nothing.
    return RefusedAfterWriteTest::rows(
        QStringLiteral("SELECT AccNo, [Year], Total & '', M1 & '', M12 & '' FROM Budgets ORDER BY AccNo, [Year]"));
}
QWidget* chartOnOfferings(RefusedAfterWriteTest& t)
{
    QWidget* chart = t.child("Accounts");
    auto* tree = chart->findChild<QTreeWidget*>(QStringLiteral("tvTree"));
    for (QTreeWidgetItem* n : tree->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive))
        if (AccountTree::Key(n) == AccountTree::KeyOf(Offerings))
            tree->setCurrentItem(n);
    return chart;
}
Step budgetFromChart = [](RefusedAfterWriteTest& t) { t.trigger(chartOnOfferings(t), "Budget"); };
Step ledgerOfOfferings = [](RefusedAfterWriteTest& t) { t.trigger(chartOnOfferings(t), "Trans"); };
// The modal dialog up now (none once it closed).
QWidget* upNow(RefusedAfterWriteTest& t)
{
    return t.dialog() && t.dialog()->isVisible() ? t.dialog() : nullptr;
}
void clickInDialog(RefusedAfterWriteTest& t, const char* button)
{
    if (upNow(t))
        t.inDialog<QPushButton>(button)->click();
}
// Age, answered Yes. An engine error no window caught goes to the program's last-error guard,
// which tells it and leaves the dialog up.
void ageBudget(RefusedAfterWriteTest& t)
{
    t.answerMessage(BoxCodes::Yes);
    try {
        clickInDialog(t, "cmdAge");
    } catch (const DaoError& e) {
        WindowSteps::ShowEngineError(e);
    }
}
void saveAsShown(RefusedAfterWriteTest& t)
{
    clickInDialog(t, "cmdPost");
}
// The budget opened from the ledger view, typed into (nothing when typed is empty) and saved; the
// view reads its budget again once the dialog has closed.
Step saveBudgetInLedger(const char* typed)
{
    return [typed](RefusedAfterWriteTest& t) {
        t.whenModal([typed](QWidget* d) {
            if (*typed) {
                d->findChild<QRadioButton*>(QStringLiteral("optExpenditure"))->setChecked(true);
                auto* total = d->findChild<DDCalc*>(QStringLiteral("DDCAmount_0"));
                total->setText(QString::fromLatin1(typed));
                QTest::keyClick(total, Qt::Key_Return);
            }
            d->findChild<QPushButton*>(QStringLiteral("cmdPost"))->click();
        });
        t.trigger(t.m_menu.findChild<QWidget*>(QStringLiteral("frmTransactions")), "Budget");
    };
}

Step nothing = [](RefusedAfterWriteTest&) {};
Step openSettings = [](RefusedAfterWriteTest& t) { t.trigger(&t.m_menu, "mnuFileSettings"); };
QStringList departments()
{
    return RefusedAfterWriteTest::rows(QStringLiteral("SELECT Department, DepartmentID FROM Departments ORDER BY DepartmentID"));
}
void secondDepartment(RefusedAfterWriteTest&)
{
    MainDatabase->Execute(QStringLiteral("INSERT INTO Departments (Department) VALUES ('Youth')"), dbFailOnError);
}
// The department the settings show selected, or nothing once they closed.
QString shownDepartment(RefusedAfterWriteTest& t)
{
    QListWidgetItem* item = upNow(t) ? t.inDialog<QListWidget>("lstDept")->currentItem() : nullptr;
    return item ? item->text() : QString();
}
// On the departments' tab: the button, with its question answered when the dialog is up.
void onDepartments(RefusedAfterWriteTest& t, const char* button, const std::function<void()>& answer)
{
    if (!upNow(t))
        return;
    t.inDialog<QTabWidget>("SSTab")->setCurrentIndex(3);
    answer();
    clickInDialog(t, button);
}
Step addDepartment(const char* name)
{
    return [name](RefusedAfterWriteTest& t) {
        onDepartments(t, "cmdAddDept", [&] { t.m_dialogs.answerInput(QString::fromLatin1(name)); });
    };
}
void renameFirstDepartment(RefusedAfterWriteTest& t)
{
    onDepartments(t, "cmdEditDept", [&] { t.m_dialogs.answerInput(QStringLiteral("Renamed")); });
}
// Rename, taking the name the list shows as offered.
void renameAsShown(RefusedAfterWriteTest& t)
{
    t.m_shown = shownDepartment(t);
    onDepartments(t, "cmdEditDept", [&] { t.m_dialogs.answerInput(t.m_shown); });
}
void deleteShownDepartment(RefusedAfterWriteTest& t)
{
    t.m_shown = shownDepartment(t);
    onDepartments(t, "cmdDelDept", [&] { t.answerMessage(BoxCodes::Yes); });
}
// The add again added at most its own department.
void atMostChoirAdded(RefusedAfterWriteTest& t)
{
    const QStringList added = t.m_books.mid(t.m_afterWrite.size());
    EXPECT_TRUE(t.m_books == t.m_afterWrite
                || (t.m_books.first(t.m_afterWrite.size()) == t.m_afterWrite && added.size() == 1
                    && added.first().startsWith(QLatin1String("Choir|"))))
        << "after the write:\n" << t.m_afterWrite.join(u'\n').toStdString() << "\nnow:\n" << t.m_books.join(u'\n').toStdString();
}
void atMostTheShownDepartmentGone(RefusedAfterWriteTest& t)
{
    EXPECT_TRUE(t.m_books == t.m_afterWrite || t.m_books == withoutRow(t.m_afterWrite, t.m_shown))
        << "shown: " << t.m_shown.toStdString() << "\nnow:\n" << t.m_books.join(u'\n').toStdString();
}
QStringList headings()
{
    return RefusedAfterWriteTest::rows(QStringLiteral("SELECT GroupNo, GroupName, [Position] FROM BalanceGroups ORDER BY GroupNo"));
}
void chooseLiabilities(RefusedAfterWriteTest& t)
{
    if (upNow(t))
        t.inDialog<QRadioButton>("optLiabilities")->setChecked(true);
}
// A heading added to the assets, stored by choosing the liabilities.
void addHeadingAndChooseLiabilities(RefusedAfterWriteTest& t)
{
    t.m_dialogs.answerInput(QStringLiteral("Reserves"));
    clickInDialog(t, "cmdAdd");
    chooseLiabilities(t);
}

// The member register and the pledges: three members by name Adams, Botha and Cronje, Botha with
// a pledge this year; the register open on Botha.
DataGrid* registerGrid(RefusedAfterWriteTest& t)
{
    return t.child("Members")->findChild<DataGrid*>(QStringLiteral("TDBGrid"));
}
QString shownMember(RefusedAfterWriteTest& t)
{
    DataGrid* grid = registerGrid(t);
    return grid->model()->index(grid->Row(), MemberListGrid::MemberNoColumn).data().toString();
}
void registerOnBotha(RefusedAfterWriteTest& t)
{
    TestBooks()
        .addMember({.memberNo = "M002", .name = "Cronje", .ward = "W2"})
        .addMember({.memberNo = "M003", .name = "Adams", .ward = "W3"})
        .addPledge({.memberNo = "M001", .accNo = Offerings, .months = TestBooks::everyMonth("10"), .special = "0"});
    registerGrid(t)->setCurrentCell(1, MemberListGrid::MemberNoColumn);
    ASSERT_EQ(shownMember(t), QStringLiteral("M001"));
}
QStringList wards()
{
    return RefusedAfterWriteTest::rows(QStringLiteral("SELECT MemberNo, Wyk FROM Members ORDER BY MemberNo"));
}
QStringList pledges()
{
    return RefusedAfterWriteTest::rows(QStringLiteral("SELECT MemberNo, Year, AccNo, M1, M12, Special FROM Promises "
                                                      "ORDER BY MemberNo, Year, AccNo"));
}
// A right-click on the current member, the ward answered.
void changeWard(RefusedAfterWriteTest& t, const QString& ward)
{
    DataGrid* grid = registerGrid(t);
    ASSERT_GE(grid->Row(), 0);
    t.m_dialogs.answerInput(ward);
    const QRect row = grid->visualRect(grid->model()->index(grid->Row(), MemberListGrid::RegisterNameColumn));
    QTest::mouseClick(grid->viewport(), Qt::RightButton, {}, row.center());
}
void wardToW7(RefusedAfterWriteTest& t)
{
    changeWard(t, QStringLiteral("W7"));
}
void wardOfTheShownToW8(RefusedAfterWriteTest& t)
{
    t.m_shown = shownMember(t);
    changeWard(t, QStringLiteral("W8"));
}
// The register's Promises, with step done in the pledges once they are up.
void inPledges(RefusedAfterWriteTest& t, const std::function<void(frmPromises&)>& step)
{
    bool up = false;
    auto* poll = new QTimer(&t.m_menu);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, step, &up] {
        if (auto* pledges = qobject_cast<frmPromises*>(QApplication::activeModalWidget())) {
            poll->stop();
            up = true;
            step(*pledges);
        }
    });
    poll->start();
    t.trigger(t.child("Members"), "Promises");
    delete poll;
    EXPECT_TRUE(up) << "the pledges never came up";
}
void savePledges(frmPromises& pledges)
{
    pledges.findChild<QPushButton*>(QStringLiteral("cmdPost"))->click();
}
// Botha's first month raised to 20 and saved.
void raiseBothasPledge(RefusedAfterWriteTest& t)
{
    inPledges(t, [](frmPromises& pledges) {
        pledges.Array()->setValue(0, 3, QStringLiteral("20"));
        savePledges(pledges);
    });
}
// Save with nothing typed, on the member the pledges show: this year's, or after another year
// was chosen, that year's.
void pledgesSavedAsShown(RefusedAfterWriteTest& t)
{
    inPledges(t, [&t](frmPromises& pledges) {
        t.m_shown = pledges.findChild<QLineEdit*>(QStringLiteral("txtMemNo"))->text();
        savePledges(pledges);
    });
}
void otherYearSavedAsShown(RefusedAfterWriteTest& t)
{
    inPledges(t, [&t](frmPromises& pledges) {
        t.m_shown = pledges.findChild<QLineEdit*>(QStringLiteral("txtMemNo"))->text();
        pledges.findChild<QRadioButton*>(QStringLiteral("optYear1"))->click();
        savePledges(pledges);
    });
}

// The rows of every member but the one shown stay as they were after the write.
void atMostTheShownMemberChanged(RefusedAfterWriteTest& t)
{
    const auto others = [&t](QStringList list) {
        list.removeIf([&](const QString& r) { return r.section(u'|', 0, 0) == t.m_shown; });
        return list;
    };
    EXPECT_EQ(others(t.m_books), others(t.m_afterWrite)) << "shown: " << t.m_shown.toStdString();
    EXPECT_EQ(t.m_books.size(), t.m_afterWrite.size());
}

// The chart of accounts: an expense group of two accounts beside the books' income group.
const QString Expenses = QStringLiteral("004.000");
const QString Salaries = QStringLiteral("004.001");
const QString Stationery = QStringLiteral("004.002"); // no lines: it may be deleted

QStringList accounts()
{
    return RefusedAfterWriteTest::rows(QStringLiteral("SELECT AccNo, AccName, AccType, AssetGroup, LiabilityGroup, "
                                                      "DepartmentID, BankName FROM Accounts ORDER BY AccNo"));
}
// The chart, when it is open.
QWidget* openChart(RefusedAfterWriteTest& t)
{
    for (QMdiSubWindow* sub : t.m_menu.ChildArea()->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == QLatin1String("frmAccounts"))
            return sub->widget();
    return nullptr;
}
template <class T>
T* inChart(RefusedAfterWriteTest& t, const char* name)
{
    QWidget* chart = openChart(t);
    return chart ? chart->findChild<T*>(QString::fromLatin1(name)) : nullptr;
}
// The number the chart's pane shows (the group pane lies over the account pane), or nothing once
// the chart closed.
QString chartShows(RefusedAfterWriteTest& t)
{
    if (auto* group = inChart<QGroupBox>(t, "fraGroup"); group && group->isVisible())
        return inChart<QLineEdit>(t, "txtGroupNo")->text();
    if (auto* account = inChart<QGroupBox>(t, "fraAccount"); account && account->isVisible())
        return inChart<QLineEdit>(t, "txtAccno")->text();
    return {};
}
// The Save of the pane the chart shows.
QPushButton* chartSave(RefusedAfterWriteTest& t)
{
    if (auto* group = inChart<QGroupBox>(t, "fraGroup"); group && group->isVisible())
        return inChart<QPushButton>(t, "cmdSaveGroup");
    return inChart<QPushButton>(t, "cmdSaveAccount");
}
void chooseInChart(RefusedAfterWriteTest& t, const QString& accNo)
{
    auto* tree = inChart<QTreeWidget>(t, "tvTree");
    ASSERT_NE(tree, nullptr);
    for (QTreeWidgetItem* n : tree->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive))
        if (AccountTree::Key(n) == AccountTree::KeyOf(accNo))
            tree->setCurrentItem(n);
    ASSERT_EQ(chartShows(t), accNo);
}
// A press in the chart as the program's event loop runs it: an engine error no window caught is
// shown there, and the program goes on.
void pressInChart(RefusedAfterWriteTest& t, const std::function<void(QWidget*)>& press)
{
    QWidget* chart = openChart(t);
    if (!chart)
        return;
    try {
        press(chart);
    } catch (const DaoError& e) {
        WindowSteps::ShowEngineError(e);
    }
}
void typeInChart(RefusedAfterWriteTest& t, const char* box, const char* text)
{
    if (auto* edit = inChart<QLineEdit>(t, box))
        edit->setText(QString::fromLatin1(text));
}
void clickSave(RefusedAfterWriteTest& t)
{
    pressInChart(t, [&](QWidget*) {
        if (QPushButton* save = chartSave(t); save && save->isEnabled())
            save->click();
    });
}

// The expense group with its accounts, the chart open on the account or group given.
Step chartOn(const QString& accNo)
{
    return [accNo](RefusedAfterWriteTest& t) {
        {
            TestBooks books;
            books.addAccount(TestBooks::charted({.accNo = Expenses, .name = "Expenses"}));
            books.addAccount(TestBooks::charted({.accNo = Salaries, .name = "Salaries"}));
            books.addAccount(TestBooks::charted({.accNo = Stationery, .name = "Stationery"}));
        }
        t.child("Accounts");
        chooseInChart(t, accNo);
    };
}
Step chartPress(const char* key)
{
    return [key](RefusedAfterWriteTest& t) {
        pressInChart(t, [key](QWidget* chart) { RefusedAfterWriteTest::trigger(chart, key); });
    };
}
// An account named Printing added under the group shown, or a group named Projects.
void addAccount(RefusedAfterWriteTest& t)
{
    chartPress("AddAccount")(t);
    typeInChart(t, "txtAccname", "Printing");
    clickSave(t);
}
void addGroup(RefusedAfterWriteTest& t)
{
    chartPress("AddGroup")(t);
    typeInChart(t, "txtGroupName", "Projects");
    clickSave(t);
}
// The shown account or group renamed.
Step renameShown(const char* name)
{
    return [name](RefusedAfterWriteTest& t) {
        chartPress("Edit")(t);
        typeInChart(t, "txtAccname", name);
        typeInChart(t, "txtGroupName", name);
        clickSave(t);
    };
}
void deleteShown(RefusedAfterWriteTest& t)
{
    t.answerMessage(BoxCodes::Yes);
    chartPress("Delete")(t);
}
// What the clerk does next, on what the chart shows.
Step chartNext(Step step)
{
    return [step](RefusedAfterWriteTest& t) {
        t.m_shown = chartShows(t);
        step(t);
    };
}
void editAndSaveInChart(RefusedAfterWriteTest& t)
{
    chartPress("Edit")(t);
    clickSave(t);
}

// The rows changed from after the write to now, each as it was and as it is.
QStringList changedRows(const QStringList& before, const QStringList& after)
{
    QStringList changed;
    for (const QString& r : before)
        if (!after.contains(r))
            changed << "- " + r;
    for (const QString& r : after)
        if (!before.contains(r))
            changed << "+ " + r;
    return changed;
}
QString accNoOf(const QString& row)
{
    return row.section(u'|', 0, 0);
}
// Whatever the clerk did next, an open chart shows its tree and follows a click on it.
void chartStillAnswers(RefusedAfterWriteTest& t)
{
    if (!openChart(t))
        return;
    EXPECT_TRUE(inChart<QTreeWidget>(t, "tvTree")->isVisible()) << "the tree left hidden";
    chooseInChart(t, QStringLiteral("003.001"));
}
// What next changed of the accounts: nothing, or what `allowed` lets it change of the record the
// chart showed.
using Allowed = std::function<bool(const QString& shown, const QStringList& changed)>;
std::function<void(RefusedAfterWriteTest&)> onlyTheShownRecord(Allowed allowed)
{
    return [allowed](RefusedAfterWriteTest& t) {
        const QStringList changed = changedRows(t.m_afterWrite, t.m_books);
        EXPECT_TRUE(changed.isEmpty() || allowed(t.m_shown, changed))
            << "the chart showed " << t.m_shown.toStdString() << "; changed:\n" << changed.join(u'\n').toStdString();
        chartStillAnswers(t);
    };
}
const auto chartUnchanged = onlyTheShownRecord([](const QString&, const QStringList&) { return false; });
// Gone: the record shown, nothing else.
const auto atMostTheShownAccountGone = onlyTheShownRecord([](const QString& shown, const QStringList& changed) {
    return changed.size() == 1 && changed[0].startsWith(u'-') && accNoOf(changed[0].mid(2)) == shown;
});
// Its name only, of the record shown.
const auto atMostTheShownRenamed = onlyTheShownRecord([](const QString& shown, const QStringList& changed) {
    return changed.size() == 2 && accNoOf(changed[0].mid(2)) == shown && accNoOf(changed[1].mid(2)) == shown
           && changed[1].section(u'|', 1, 1) == QLatin1String("Renamed again");
});
// One account more, under the group shown.
const auto atMostOneAccountUnderTheShownGroup =
    onlyTheShownRecord([](const QString& shown, const QStringList& changed) {
        return changed.size() == 1 && changed[0].startsWith(u'+') && shown.endsWith(QLatin1String(".000"))
               && accNoOf(changed[0].mid(2)).left(3) == shown.left(3);
    });

const WriteCase Cases[] = {
    // The users window.
    {.name = "UsersDeleteThenDelete", .setUp = fourUsers, .write = deleteSecondUser, .next = deleteAgain,
     .books = users, .check = atMostTheShownRowGone, .inDialog = openUsers},
    {.name = "UsersDeleteThenEditAndSave", .setUp = fourUsers, .write = deleteSecondUser, .next = editAndSave,
     .books = users, .check = nothingChanged, .inDialog = openUsers},
    {.name = "UsersSaveThenEditAndSave", .setUp = fourUsers, .write = saveSecondUser, .next = editAndSave,
     .books = users, .check = nothingChanged, .inDialog = openUsers},

    // The batch manager.
    {.name = "BatchesAddThenAdd", .setUp = batchesOn("Weekly"), .write = addFirst, .next = addAgain, .books = batchBooks,
     .check = atMostTheNewBatchAdded},
    {.name = "BatchesAddThenDelete", .setUp = batchesOn("Weekly"), .write = addFirst, .next = noteShownBatch(deleteBatch),
     .books = batchBooks, .check = atMostTheShownBatchGone},
    {.name = "BatchesDeleteThenDelete", .setUp = batchesOn("Monthly"), .write = deleteBatch,
     .next = noteShownBatch(deleteBatch), .books = batchBooks, .check = atMostTheShownBatchGone},
    {.name = "BatchesDeleteThenRun", .setUp = batchesOn("Monthly"), .write = deleteBatch, .next = noteShownBatch(runBatch),
     .books = batchBooks, .check = atMostTheShownBatchPosted},
    {.name = "BatchesDeleteTransactionThenDelete", .setUp = batchesOn("Monthly", 1), .write = deleteTransaction,
     .next = noteShownTransaction(deleteTransaction), .books = batchBooks, .check = atMostTheShownTransactionGone},
    {.name = "BatchesDeleteTransactionThenEditAndSave", .setUp = batchesOn("Monthly", 1), .write = deleteTransaction,
     .next = noteShownTransaction(editAndSaveTransaction), .books = batchBooks, .check = nothingChanged},
    {.name = "BatchesEditAndSaveThenDelete", .setUp = batchesOn("Monthly", 1), .write = editAndSaveTransaction,
     .next = noteShownTransaction(deleteTransaction), .books = batchBooks, .check = atMostTheShownTransactionGone},
    {.name = "BatchesUntagThenRun", .setUp = batchesOn("Monthly"), .write = untagAll, .next = noteShownBatch(runBatch),
     .books = batchBooks, .check = atMostTheShownBatchPosted},
    {.name = "BatchesRunThenRun", .setUp = batchesOn("Monthly"), .write = runBatch, .next = noteShownBatch(runBatch),
     .books = batchBooks, .check = atMostTheShownBatchPosted},
    // The budget dialog: aged, it shows the aged year or nothing at all; saved, it has closed.
    {.name = "BudgetAgeThenSaveAsShown", .setUp = threeBudgetYears, .write = ageBudget, .next = saveAsShown,
     .books = budgets, .check = nothingChanged, .inDialog = budgetFromChart},
    {.name = "BudgetSaveThenSaveAsShown", .setUp = ledgerOfOfferings, .write = saveBudgetInLedger("1200"),
     .next = saveBudgetInLedger(""), .books = budgets, .check = nothingChanged},
    // The system settings: departments are written at once, headings when the other side is chosen.
    {.name = "DepartmentAddThenAdd", .setUp = nothing, .write = addDepartment("Youth"), .next = addDepartment("Choir"),
     .books = departments, .check = atMostChoirAdded, .inDialog = openSettings},
    {.name = "DepartmentRenameThenRenameAsShown", .setUp = nothing, .write = renameFirstDepartment, .next = renameAsShown,
     .books = departments, .check = nothingChanged, .inDialog = openSettings},
    {.name = "DepartmentDeleteThenDelete", .setUp = secondDepartment, .write = deleteShownDepartment,
     .next = deleteShownDepartment, .books = departments, .check = atMostTheShownDepartmentGone, .inDialog = openSettings},
    {.name = "HeadingStoredThenOtherSideAgain", .setUp = nothing, .write = addHeadingAndChooseLiabilities,
     .next = chooseLiabilities, .books = headings, .check = nothingChanged, .inDialog = openSettings},
    // The member register and the pledges it opens.
    {.name = "RegisterWardThenWard", .setUp = registerOnBotha, .write = wardToW7, .next = wardOfTheShownToW8,
     .books = wards, .check = atMostTheShownMemberChanged},
    {.name = "PledgesSaveThenSaveWithNothingTyped", .setUp = registerOnBotha, .write = raiseBothasPledge,
     .next = pledgesSavedAsShown, .books = pledges, .check = nothingChanged},
    {.name = "PledgesSaveThenOtherYearSaved", .setUp = registerOnBotha, .write = raiseBothasPledge,
     .next = otherYearSavedAsShown, .books = pledges, .check = nothingChanged},

    // The chart of accounts. Edit and Save with nothing typed changes nothing; the group an
    // account was added to keeps its name.
    {.name = "ChartAddAccountThenEditAndSave", .setUp = chartOn(Expenses), .write = addAccount,
     .next = chartNext(editAndSaveInChart), .books = accounts, .check = chartUnchanged},
    {.name = "ChartAddAccountThenAddAccount", .setUp = chartOn(Expenses), .write = addAccount,
     .next = chartNext(addAccount), .books = accounts, .check = atMostOneAccountUnderTheShownGroup},
    {.name = "ChartAddAccountThenDelete", .setUp = chartOn(Expenses), .write = addAccount,
     .next = chartNext(deleteShown), .books = accounts, .check = atMostTheShownAccountGone},
    // A group added while an account that may be deleted is shown: neither Edit and Save nor
    // Delete reaches that account.
    {.name = "ChartAddGroupThenEditAndSave", .setUp = chartOn(Stationery), .write = addGroup,
     .next = chartNext(editAndSaveInChart), .books = accounts, .check = chartUnchanged},
    {.name = "ChartAddGroupThenDelete", .setUp = chartOn(Stationery), .write = addGroup,
     .next = chartNext(deleteShown), .books = accounts, .check = atMostTheShownAccountGone},
    {.name = "ChartSaveAccountThenEditAndSave", .setUp = chartOn(Salaries), .write = renameShown("Renamed"),
     .next = chartNext(editAndSaveInChart), .books = accounts, .check = chartUnchanged},
    {.name = "ChartSaveAccountThenSaveAgain", .setUp = chartOn(Salaries), .write = renameShown("Renamed"),
     .next = chartNext(renameShown("Renamed again")), .books = accounts, .check = atMostTheShownRenamed},
    {.name = "ChartSaveGroupThenEditAndSave", .setUp = chartOn(Expenses), .write = renameShown("Renamed"),
     .next = chartNext(editAndSaveInChart), .books = accounts, .check = chartUnchanged},
    {.name = "ChartSaveGroupThenSaveAgain", .setUp = chartOn(Expenses), .write = renameShown("Renamed"),
     .next = chartNext(renameShown("Renamed again")), .books = accounts, .check = atMostTheShownRenamed},
    {.name = "ChartDeleteThenEditAndSave", .setUp = chartOn(Stationery), .write = deleteShown,
     .next = chartNext(editAndSaveInChart), .books = accounts, .check = chartUnchanged},
    {.name = "ChartDeleteThenDelete", .setUp = chartOn(Stationery), .write = deleteShown,
     .next = chartNext(deleteShown), .books = accounts, .check = atMostTheShownAccountGone},
};

INSTANTIATE_TEST_SUITE_P(Writes, RefusedAfterWriteTest, testing::Combine(testing::ValuesIn(Cases), testing::Range(1, 5)),
                         caseName);

// The ledger view of the bank, with the entries, the detail and the list of last year's items it
// opens, and the reconciliation.
const QString LedgerBank = QStringLiteral("002.001");

// Receipts R1 to R3 of 10, 20 and 30 on the bank over the days before today.
void bankWithReceipts(RefusedAfterWriteTest&)
{
    TestBooks books;
    const QDate first = ProgramServices::now().date().addDays(-10);
    for (int i = 1; i <= 3; ++i) {
        const QByteArray plus = QByteArray::number(10 * i), minus = '-' + plus;
        books.addTransaction({.tNo = QString::number(900 + i), .date = first.addDays(i), .type = "R",
                              .docNo = QStringLiteral("R%1").arg(i), .detail = QStringLiteral("Receipt %1").arg(i),
                              .lines = {{LedgerBank, plus.constData()}, {Offerings, minus.constData()}}});
    }
}
frmTransactions* ledgerView(RefusedAfterWriteTest& t)
{
    for (QMdiSubWindow* sub : t.m_menu.ChildArea()->subWindowList())
        if (auto* view = qobject_cast<frmTransactions*>(sub->widget()))
            return view;
    return nullptr;
}
void openBankLedger(RefusedAfterWriteTest& t)
{
    bankWithReceipts(t);
    t.m_menu.ShowLedgerView(LedgerBank);
    ASSERT_NE(ledgerView(t), nullptr);
}
// The document number of the line the view stands on.
QString shownLine(RefusedAfterWriteTest& t)
{
    frmTransactions* view = ledgerView(t);
    auto* grid = view ? view->findChild<DataGrid*>(QStringLiteral("tdbGrid")) : nullptr;
    return grid && grid->Row() >= 0 ? grid->Text(LedgerViewRules::DocNoColumn) : QString();
}
// A journal of 7.00 from the view, the bank debited and the income credited, saved and the entry
// closed: the view reads its lines again.
Step journalFromTheView(const char* detail)
{
    return [detail](RefusedAfterWriteTest& t) {
        t.whenModal([detail](QWidget* w) {
            auto* entry = qobject_cast<frmTransactionNew*>(w);
            ASSERT_NE(entry, nullptr);
            entry->findChild<QLineEdit*>(QStringLiteral("txtDetail"))->setText(QString::fromLatin1(detail));
            entry->findChild<QRadioButton*>(QStringLiteral("optDR"))->setChecked(true);
            entry->Entry().MainLine()->setValue(0, 2, QStringLiteral("7"));
            GridArray& splits = *entry->Entry().Splits();
            splits.ReDim(1, 3);
            splits.setValue(0, 0, Offerings);
            splits.setValue(0, 2, QStringLiteral("7"));
            entry->findChild<UnboundGrid*>(QStringLiteral("TDBGSplits"))->ReBind();
            entry->findChild<QPushButton*>(QStringLiteral("cmdPost"))->click();
            entry->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        });
        t.trigger(ledgerView(t), "Journal");
    };
}
// The detail of the line the view stands on, written back.
void writeBackTheShownLine(RefusedAfterWriteTest& t)
{
    t.m_shown = shownLine(t);
    if (t.m_shown.isEmpty())
        return;
    t.answerMessage(BoxCodes::Yes);
    t.m_dialogs.answerInput(QStringLiteral("Wrong amount"));
    t.whenModal([](QWidget* w) { w->findChild<QPushButton*>(QStringLiteral("cmdWriteBack"))->click(); });
    Q_EMIT ledgerView(t)->findChild<DataGrid*>(QStringLiteral("tdbGrid"))->DblClick();
}
// Every line of the books: "TNo|DocNo|TDetail|AccNo|Amount".
QStringList ledgerLines()
{
    return RefusedAfterWriteTest::rows(QStringLiteral(
        "SELECT Transactions.TNo, DocNo, TDetail, AccNo, Format$(Amount, '0.00') FROM Transactions INNER JOIN TLines "
        "ON Transactions.TNo = TLines.TNo ORDER BY Transactions.TNo, TSeq"));
}
QStringList without(const QStringList& list, const QStringList& taken)
{
    QStringList rest = list;
    for (const QString& r : taken)
        rest.removeOne(r);
    return rest;
}
// "AccNo|Amount" of the lines of the document, in order, the amounts turned round when asked.
QStringList linesOf(const QStringList& books, const QString& docNo, bool turned)
{
    QStringList out;
    for (const QString& line : books) {
        if (line.section(u'|', 1, 1) != docNo)
            continue;
        QString amount = line.section(u'|', 4, 4);
        if (turned)
            amount = amount.startsWith(u'-') ? amount.mid(1) : u'-' + amount;
        out << line.section(u'|', 3, 3) + u'|' + amount;
    }
    out.sort();
    return out;
}
// The next write-back reversed the line the view showed, or nothing.
void atMostTheShownLineReversed(RefusedAfterWriteTest& t)
{
    EXPECT_TRUE(without(t.m_afterWrite, t.m_books).isEmpty()) << t.m_books.join(u'\n').toStdString();
    const QStringList added = without(t.m_books, t.m_afterWrite);
    if (added.isEmpty())
        return;
    EXPECT_EQ(linesOf(added, t.m_shown + u'*', false), linesOf(t.m_afterWrite, t.m_shown, true))
        << "shown: " << t.m_shown.toStdString() << "\nadded:\n" << added.join(u'\n').toStdString();
    EXPECT_EQ(linesOf(added, t.m_shown + u'*', false).size(), added.size()) << added.join(u'\n').toStdString();
}
// The first journal stood once, and the second went in once, as typed.
void theSecondJournalOnce(RefusedAfterWriteTest& t)
{
    EXPECT_EQ(t.m_books.filter(QStringLiteral("|First journal|")).size(), 2) << t.m_books.join(u'\n').toStdString();
    const QStringList added = without(t.m_books, t.m_afterWrite);
    EXPECT_EQ(added.size(), 2) << added.join(u'\n').toStdString();
    EXPECT_EQ(added.filter(QStringLiteral("|Second journal|")), added);
    EXPECT_TRUE(without(t.m_afterWrite, t.m_books).isEmpty());
}

// The bank's ledger with last year's items P1 to P3.
void openLedgerWithItems(RefusedAfterWriteTest& t)
{
    for (int i = 1; i <= 3; ++i)
        MainDatabase->Execute(QStringLiteral("INSERT INTO PrevTransactions (AccNo, DocNo, TType, TDetail, Amount) "
                                             "VALUES (?, ?, 'PT', 'Item', ?)"),
                              {LedgerBank, QStringLiteral("P%1").arg(i), 5 * i}, dbFailOnError);
    openBankLedger(t);
}
// Last year's items, from the view's button.
Step openPrevItems = [](RefusedAfterWriteTest& t) { t.trigger(ledgerView(t), "PrevTrans"); };
QStringList prevItems()
{
    return RefusedAfterWriteTest::rows(QStringLiteral("SELECT DocNo, Format$(Amount, '0.00') FROM PrevTransactions ORDER BY DocNo"));
}
void deletePrevItem(RefusedAfterWriteTest& t)
{
    auto* grid = t.inDialog<DataGrid>("tdbGrid");
    if (!grid || grid->Row() < 0)
        return;
    t.m_shown = grid->Text(0);
    t.trigger(t.dialog(), "Delete");
}
// An item P9 of 9.00 added through the item dialog; the list reads its items again.
void addPrevItem(RefusedAfterWriteTest& t)
{
    t.whenModal([](QWidget* w) {
        w->findChild<QLineEdit*>(QStringLiteral("txtDocNo"))->setText(QStringLiteral("P9"));
        w->findChild<DDCalc*>(QStringLiteral("DDCAmount"))->setValue(Currency::fromWhole(9));
        w->findChild<QPushButton*>(QStringLiteral("cmdPost"))->click();
    });
    t.trigger(t.dialog(), "Add");
}
// The second item deleted.
void deleteSecondPrevItem(RefusedAfterWriteTest& t)
{
    t.inDialog<DataControl>("datTrans")->setCurrentRow(1);
    deletePrevItem(t);
    ASSERT_EQ(t.m_shown, QStringLiteral("P2"));
}
// The bank's reconciliation on the ticking page: a closing balance of nought, so with nothing
// ticked the books agree with the statement.
void reconcileTheBank(RefusedAfterWriteTest& t)
{
    bankWithReceipts(t);
    t.answerMessage(BoxCodes::Yes);
    frmRecon* recon = frmRecon::Open(LedgerBank, &t.m_menu);
    recon->activateWindow();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    recon->findChild<QPushButton*>(QStringLiteral("cmdNext"))->click();
    ASSERT_EQ(recon->findChild<QPushButton*>(QStringLiteral("cmdNext"))->text(), QStringLiteral("Complete"));
}
// R2 ticked: the books and the statement now differ by 20.
void tickR2(RefusedAfterWriteTest&)
{
    auto* grid = frmRecon::Instance()->findChild<DataGrid*>(QStringLiteral("TDBGMark"));
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        if (grid->model()->index(row, 2).data().toString() == QLatin1String("R2"))
            grid->setCurrentCell(row, 2);
    ASSERT_EQ(grid->Text(2), QStringLiteral("R2"));
    Q_EMIT grid->DblClick();
}
void pressComplete(RefusedAfterWriteTest& t)
{
    if (frmRecon* recon = frmRecon::Instance()) {
        t.m_shown = recon->findChild<QLineEdit*>(QStringLiteral("txtDifference"))->text();
        recon->findChild<QPushButton*>(QStringLiteral("cmdNext"))->click();
    }
}
QStringList reconBooks()
{
    return RefusedAfterWriteTest::rows(QStringLiteral("SELECT TNo, Status FROM Transactions ORDER BY TNo"))
           + RefusedAfterWriteTest::rows(QStringLiteral("SELECT DocNo FROM PrevTransactions ORDER BY DocNo"))
           + RefusedAfterWriteTest::rows(QStringLiteral("SELECT Format$(ClosingBalance, '0.00'), LastStatementNo FROM Accounts WHERE AccNo = '002.001'"));
}
// The next press completed nothing: after a tick the statement no longer agrees with the books,
// and a completed reconciliation is done.
void nothingCompleted(RefusedAfterWriteTest& t)
{
    EXPECT_EQ(t.m_books, t.m_afterWrite) << "difference shown: " << t.m_shown.toStdString();
}

const WriteCase LedgerCases[] = {
    {.name = "LedgerJournalThenWriteBackOfTheShownLine", .setUp = openBankLedger,
     .write = journalFromTheView("First journal"), .next = writeBackTheShownLine, .books = ledgerLines,
     .check = atMostTheShownLineReversed},
    {.name = "LedgerJournalThenJournal", .setUp = openBankLedger, .write = journalFromTheView("First journal"),
     .next = journalFromTheView("Second journal"), .books = ledgerLines, .check = theSecondJournalOnce},
    {.name = "LedgerWriteBackThenWriteBack", .setUp = openBankLedger, .write = writeBackTheShownLine,
     .next = writeBackTheShownLine, .books = ledgerLines, .check = atMostTheShownLineReversed},
    {.name = "PrevItemDeleteThenDelete", .setUp = openLedgerWithItems, .write = deleteSecondPrevItem,
     .next = deletePrevItem, .books = prevItems, .check = atMostTheShownRowGone, .inDialog = openPrevItems},
    {.name = "PrevItemAddThenDelete", .setUp = openLedgerWithItems, .write = addPrevItem, .next = deletePrevItem,
     .books = prevItems, .check = atMostTheShownRowGone, .inDialog = openPrevItems},
    {.name = "ReconCompleteThenComplete", .setUp = reconcileTheBank, .write = pressComplete, .next = pressComplete,
     .books = reconBooks, .check = nothingCompleted},
    {.name = "ReconTickThenComplete", .setUp = reconcileTheBank, .write = tickR2, .next = pressComplete,
     .books = reconBooks, .check = nothingCompleted},
};

INSTANTIATE_TEST_SUITE_P(LedgerWrites, RefusedAfterWriteTest,
                         testing::Combine(testing::ValuesIn(LedgerCases), testing::Range(1, 5)), caseName);

} // namespace
