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
#include "entry/ui/EntryServices.h"
#include "foundation/Globals.h"
#include "foundation/clsUser.h"
#include "platform/core/BoxCodes.h"
#include "platform/core/ProgramServices.h"
#include "platform/db/DaoError.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/widgets/data/DataControl.h"
#include "platform/widgets/data/RecordsetModel.h"
#include "platform/widgets/grid/DataGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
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
    // The answers to the boxes the row's steps meet.
    ScriptedDialogue& dialogs() { return m_dialogs; }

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

QStringList withoutUser(QStringList list, const QString& name)
{
    list.removeIf([&](const QString& r) { return r.section(u'|', 0, 0) == name; });
    return list;
}

// The next Delete took at most the user the window showed.
void atMostTheShownUserGone(RefusedAfterWriteTest& t)
{
    EXPECT_TRUE(t.m_books == t.m_afterWrite || t.m_books == withoutUser(t.m_afterWrite, t.m_shown))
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
    t.dialogs().answerInput(QString::fromLatin1(name));
    pressInBatches(t, "BatchToolbar", "Add");
}
void deleteBatch(RefusedAfterWriteTest& t)
{
    t.dialogs().answerMsgBox(BoxCodes::Yes);
    pressInBatches(t, "BatchToolbar", "Delete");
}
void untagAll(RefusedAfterWriteTest& t)
{
    pressInBatches(t, "Toolbar", "untag");
}
void deleteTransaction(RefusedAfterWriteTest& t)
{
    t.dialogs().answerMsgBox(BoxCodes::Yes);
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

const WriteCase Cases[] = {
    // The users window.
    {.name = "UsersDeleteThenDelete", .setUp = fourUsers, .write = deleteSecondUser, .next = deleteAgain,
     .books = users, .check = atMostTheShownUserGone, .inDialog = openUsers},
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
};

INSTANTIATE_TEST_SUITE_P(Writes, RefusedAfterWriteTest, testing::Combine(testing::ValuesIn(Cases), testing::Range(1, 5)),
                         caseName);

} // namespace
