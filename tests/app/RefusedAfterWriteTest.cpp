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
#include "entry/ui/frmRecon.h"
#include "entry/ui/frmTransactionNew.h"
#include "entry/ui/frmTransactions.h"
#include "foundation/Globals.h"
#include "foundation/clsUser.h"
#include "platform/core/BoxCodes.h"
#include "platform/core/ProgramServices.h"
#include "platform/db/DaoError.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/core/GridArray.h"
#include "platform/widgets/amount/DDCalc.h"
#include "platform/widgets/data/DataControl.h"
#include "platform/widgets/grid/DataGrid.h"
#include "platform/widgets/grid/UnboundGrid.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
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
    using AMenuDatabaseTest::whenModal;
    ScriptedDialogue& dialogs() { return m_dialogs; }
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
    if (t.dialog())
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

const WriteCase Cases[] = {
    // The users window.
    {.name = "UsersDeleteThenDelete", .setUp = fourUsers, .write = deleteSecondUser, .next = deleteAgain,
     .books = users, .check = atMostTheShownUserGone, .inDialog = openUsers},
    {.name = "UsersDeleteThenEditAndSave", .setUp = fourUsers, .write = deleteSecondUser, .next = editAndSave,
     .books = users, .check = nothingChanged, .inDialog = openUsers},
    {.name = "UsersSaveThenEditAndSave", .setUp = fourUsers, .write = saveSecondUser, .next = editAndSave,
     .books = users, .check = nothingChanged, .inDialog = openUsers},
};

INSTANTIATE_TEST_SUITE_P(Writes, RefusedAfterWriteTest, testing::Combine(testing::ValuesIn(Cases), testing::Range(1, 5)),
                         caseName);

// The ledger view of the bank, with the entries, the detail and the list of last year's items it
// opens, and the reconciliation.
const QString LedgerBank = QStringLiteral("002.001");
const QString LedgerIncome = QStringLiteral("003.001");

// Receipts R1 to R3 of 10, 20 and 30 on the bank over the days before today.
void bankWithReceipts(RefusedAfterWriteTest&)
{
    TestBooks books;
    const QDate first = ProgramServices::now().date().addDays(-10);
    for (int i = 1; i <= 3; ++i) {
        const QByteArray plus = QByteArray::number(10 * i), minus = '-' + plus;
        books.addTransaction({.tNo = QString::number(900 + i), .date = first.addDays(i), .type = "R",
                              .docNo = QStringLiteral("R%1").arg(i), .detail = QStringLiteral("Receipt %1").arg(i),
                              .lines = {{LedgerBank, plus.constData()}, {LedgerIncome, minus.constData()}}});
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
            splits.setValue(0, 0, LedgerIncome);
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
    t.dialogs().answerMsgBox(BoxCodes::Yes);
    t.dialogs().answerInput(QStringLiteral("Wrong amount"));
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
    t.dialogs().answerMsgBox(BoxCodes::Yes);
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
     .next = deletePrevItem, .books = prevItems, .check = atMostTheShownUserGone, .inDialog = openPrevItems},
    {.name = "PrevItemAddThenDelete", .setUp = openLedgerWithItems, .write = addPrevItem, .next = deletePrevItem,
     .books = prevItems, .check = atMostTheShownUserGone, .inDialog = openPrevItems},
    {.name = "ReconCompleteThenComplete", .setUp = reconcileTheBank, .write = pressComplete, .next = pressComplete,
     .books = reconBooks, .check = nothingCompleted},
    {.name = "ReconTickThenComplete", .setUp = reconcileTheBank, .write = tickR2, .next = pressComplete,
     .books = reconBooks, .check = nothingCompleted},
};

INSTANTIATE_TEST_SUITE_P(LedgerWrites, RefusedAfterWriteTest,
                         testing::Combine(testing::ValuesIn(LedgerCases), testing::Range(1, 5)), caseName);

} // namespace
