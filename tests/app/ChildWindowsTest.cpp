// The child windows work on the open books: before File > New database or Open another
// database changes them, every window the program opened closes, and one that refuses (typing
// not to be lost) keeps the books as they are.
#include "AMenuDatabaseFixture.h"
#include "CaseName.h"
#include "FileSizeLimit.h"
#include "TemplateDatabase.h"

#include "app/AMenu.h"
#include "entry/ui/EntryServices.h"
#include "entry/ui/frmRecon.h"
#include "foundation/Globals.h"
#include "ledger/ui/AccountTree.h"
#include "ledger/ui/frmAccounts.h"
#include "platform/core/BoxCodes.h"
#include "platform/core/SettingsStore.h"
#include "platform/db/Database.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <optional>
#include <ostream>

namespace {

QString storedDatabase()
{
    return SettingsStore::getSetting(QStringLiteral("VarnholPlus"), QStringLiteral("Settings"),
                                     QStringLiteral("Database"), QStringLiteral("<none>"));
}

frmAccounts* chartAt(AMenu& menu, const QString& accNo)
{
    auto* chart = qobject_cast<frmAccounts*>(menu.ShowChildWindow(QStringLiteral("Accounts")));
    auto* tree = chart->findChild<QTreeWidget*>(QStringLiteral("tvTree"));
    for (QTreeWidgetItem* n : tree->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive))
        if (AccountTree::Key(n) == AccountTree::KeyOf(accNo))
            tree->setCurrentItem(n);
    EXPECT_EQ(AccountTree::Key(tree->currentItem()), AccountTree::KeyOf(accNo));
    return chart;
}

// Windows of the program other than the main window that are still up.
int openWindows(const AMenu& menu)
{
    int n = 0;
    for (const QMdiSubWindow* sub : menu.ChildArea()->subWindowList())
        n += sub->isVisible() ? 1 : 0;
    for (const QWidget* w : QApplication::topLevelWidgets())
        n += w != &menu && w->isVisible() && w->windowType() != Qt::Popup ? 1 : 0;
    return n;
}

struct OpenWindowsCase
{
    friend void PrintTo(const OpenWindowsCase& c, std::ostream* out) { *out << c.name; }

    const char* name;
    std::function<void(AMenu&)> open;
    int windows;
    // The window holds typing: it asks first (answered Yes here).
    bool asks = false;
};

const QString DiscardQuestion = QStringLiteral("What you typed has not been saved. Discard it?");

class ChildWindowsTest : public AMenuDatabaseTest, public testing::WithParamInterface<OpenWindowsCase>
{
protected:
    ~ChildWindowsTest() override { EntryServices::setModalRunner({}); }
};

// Each kind of child window, then a new database: the windows close before the books change,
// so nothing typed on the old books reaches the new file, and the program runs on the new one.
TEST_P(ChildWindowsTest, NewDatabaseClosesTheChildWindowsFirst)
{
    const OpenWindowsCase& c = GetParam();
    AMenu menu;
    start(menu);
    writeBooks();
    c.open(menu);
    ASSERT_EQ(openWindows(menu), c.windows);

    const QString target = m_folder.filePath(QStringLiteral("Tweede.mdb"));
    m_dialogs.answerFile(target);
    if (c.asks)
        answerMessage(BoxCodes::Yes);
    typeLogins({TemplateDatabase::adminPassword()});
    menu.mnuFileNew_Click();
    EXPECT_EQ(openWindows(menu), 0);
    EXPECT_TRUE(menu.ChildArea()->subWindowList().isEmpty());
    EXPECT_EQ(menu.Panel(1)->text(), QStringLiteral("Tweede"));
    EXPECT_EQ(TemplateDatabase::rows(QStringLiteral("SELECT AccNo FROM Accounts")), QStringList())
        << "the new file holds the template's rows only";
    EXPECT_EQ(messageTexts(), c.asks ? QStringList{DiscardQuestion} : QStringList());

    // The windows open again on the new books.
    menu.ShowChildWindow(QStringLiteral("Members"));
    EXPECT_EQ(menu.ChildArea()->subWindowList().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    EachKindOfWindow, ChildWindowsTest,
    testing::Values(
        OpenWindowsCase{"Register", [](AMenu& m) { m.ShowChildWindow(QStringLiteral("Members")); }, 1},
        OpenWindowsCase{"ChartWithAPendingAdd",
                        [](AMenu& m) {
                            frmAccounts* chart = chartAt(m, QStringLiteral("002.000"));
                            chart->AddNewAccount();
                            chart->findChild<QLineEdit*>(QStringLiteral("txtAccname"))->setText(QStringLiteral("Safe"));
                            ASSERT_EQ(chart->Mode(), 2);
                        },
                        1, true},
        OpenWindowsCase{"ChartWithAPendingEdit",
                        [](AMenu& m) {
                            frmAccounts* chart = chartAt(m, QStringLiteral("002.001"));
                            chart->EditAccount();
                            chart->findChild<QLineEdit*>(QStringLiteral("txtAccname"))->setText(QStringLiteral("Main"));
                            ASSERT_EQ(chart->Mode(), 1);
                        },
                        1, true},
        OpenWindowsCase{"ChartWithAnEditNotTyped",
                        [](AMenu& m) {
                            chartAt(m, QStringLiteral("002.001"))->EditAccount();
                        },
                        1},
        OpenWindowsCase{"LedgerView", [](AMenu& m) { m.ShowLedgerView(QStringLiteral("002.001")); }, 1},
        OpenWindowsCase{"EveryOneAtOnce",
                        [](AMenu& m) {
                            for (const char* key : {"Members", "Accounts", "Batches", "DebitOrders", "Reports"})
                                m.ShowChildWindow(QString::fromLatin1(key));
                            m.ShowLedgerView(QStringLiteral("002.001"));
                        },
                        6}),
    CaseName());

// A window holding typing that is not stored, and where it shows.
struct TypedWindowCase
{
    friend void PrintTo(const TypedWindowCase& c, std::ostream* out) { *out << c.name; }

    const char* name;
    // Opens the window and types into it, answering what opening it asks; returns the box typed
    // into.
    std::function<QLineEdit*(AMenu&, ScriptedDialogue&)> type;
};

QLineEdit* typeInto(QWidget* window, const char* box, const QString& text)
{
    auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(box));
    EXPECT_NE(edit, nullptr) << box;
    if (edit)
        edit->setText(text);
    return edit;
}

class TypedWindowsTest : public AMenuDatabaseTest, public testing::WithParamInterface<TypedWindowCase>
{
};

// Each window that holds typing asks before New database and Open another database close it;
// No keeps the window with its typing, the books open, the chosen file unmade and the settings
// as they were.
TEST_P(TypedWindowsTest, NewAndOpenAnotherDatabaseAskAndANoKeepsEverything)
{
    AMenu menu;
    start(menu);
    writeBooks();
    QPointer<QLineEdit> typed = GetParam().type(menu, m_dialogs);
    ASSERT_TRUE(typed);
    const QString text = typed->text();
    const auto database = MainDatabase;
    const QString target = m_folder.filePath(QStringLiteral("Tweede.mdb"));
    const size_t shown = messages().size();

    // Open another database first: a window that let its typing go would end the program there.
    const std::function<void()> commands[] = {[&] { menu.mnuFileOpen_Click(); }, [&] { menu.mnuFileNew_Click(); }};
    for (const auto& command : commands) {
        m_dialogs.answerFile(target);
        answerMessage(BoxCodes::No); // keep what was typed
        command();
        ASSERT_TRUE(typed);
        EXPECT_TRUE(typed->isVisible());
        EXPECT_EQ(typed->text(), text);
    }
    EXPECT_EQ(messagesSince(shown), QStringList(2, DiscardQuestion));
    EXPECT_EQ(MainDatabase, database);
    EXPECT_TRUE(MainDatabase->isOpen());
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(storedDatabase(), QStringLiteral("<none>"));
    EXPECT_EQ(menu.Panel(1)->text(), QStringLiteral("Dirazuz"));

    // Yes lets the typing go.
    answerMessage(BoxCodes::Yes);
    EXPECT_TRUE(menu.CloseChildWindows());
    EXPECT_EQ(openWindows(menu), 0);
}

INSTANTIATE_TEST_SUITE_P(
    EachWindowWithTyping, TypedWindowsTest,
    testing::Values(
        TypedWindowCase{"ChartGroupNameEdited",
                        [](AMenu& m, ScriptedDialogue&) {
                            frmAccounts* chart = chartAt(m, QStringLiteral("002.000"));
                            chart->EditAccount();
                            return typeInto(chart, "txtGroupName", QStringLiteral("Banks"));
                        }},
        TypedWindowCase{"ChartAccountAdded",
                        [](AMenu& m, ScriptedDialogue&) {
                            frmAccounts* chart = chartAt(m, QStringLiteral("002.000"));
                            chart->AddNewAccount();
                            return typeInto(chart, "txtAccname", QStringLiteral("Safe"));
                        }},
        TypedWindowCase{"ReconciliationStatementNumber",
                        [](AMenu& m, ScriptedDialogue& boxes) {
                            // As the ledger view opens it; its question answered Yes goes on.
                            boxes.answerMsgBox(BoxCodes::Yes);
                            QWidget* recon = frmRecon::Open(QStringLiteral("002.001"), &m);
                            for (int i = 0; i < 3; ++i)
                                QApplication::processEvents();
                            return typeInto(recon, "txtStatementNo", QStringLiteral("17"));
                        }}),
    CaseName());

// The register open, Open another database: the register closes with the database, and the
// program ends for its restart on the chosen file.
TEST_F(AMenuDatabaseTest, OpenAnotherDatabaseClosesTheChildWindows)
{
    AMenu menu;
    start(menu);
    writeBooks();
    menu.ShowChildWindow(QStringLiteral("Members"));
    const QPointer<QMdiSubWindow> register_ = menu.ChildArea()->subWindowList().value(0);
    ASSERT_TRUE(register_);
    const QString other = m_folder.filePath(QStringLiteral("Ander.mdb"));
    m_dialogs.answerFile(other);
    EXPECT_THROW(menu.mnuFileOpen_Click(), ProgramEnded);
    EXPECT_TRUE(!register_ || !register_->isVisible());
    EXPECT_EQ(openWindows(menu), 0);
    EXPECT_EQ(storedDatabase(), other);
}

// An entry dialog with typing asks before it lets its typing go; No keeps it, the books open and
// the chosen file unwritten, for New database and Open another database alike.
TEST_F(AMenuDatabaseTest, AnEntryDialogThatKeepsItsTypingKeepsTheBooks)
{
    AMenu menu;
    start(menu);
    writeBooks();
    menu.ShowLedgerView(QStringLiteral("002.001"));
    QWidget* view = menu.ChildArea()->subWindowList().value(0)->widget();
    const QString target = m_folder.filePath(QStringLiteral("Tweede.mdb"));
    const auto database = MainDatabase;

    struct Seen
    {
        bool dialogOpen = false;
        QString typed;
        int children = 0;
    };
    std::vector<Seen> seen;
    EntryServices::setModalRunner([&](QDialog& dialog) {
        QTimer::singleShot(0, &dialog, [&] {
            dialog.findChild<QLineEdit*>(QStringLiteral("txtDetail"))->setText(QStringLiteral("Rent, March"));
            const std::function<void()> commands[] = {[&] { menu.mnuFileNew_Click(); },
                                                      [&] { menu.mnuFileOpen_Click(); }};
            for (const auto& command : commands) {
                m_dialogs.answerFile(target);
                answerMessage(BoxCodes::No); // keep what was typed
                command();
                seen.push_back({dialog.isVisible(), dialog.findChild<QLineEdit*>(QStringLiteral("txtDetail"))->text(),
                                int(menu.ChildArea()->subWindowList().size())});
            }
            answerMessage(BoxCodes::Yes);
            dialog.reject();
        });
        return dialog.exec();
    });
    view->findChild<QAction*>(QStringLiteral("Journal"))->trigger();

    ASSERT_EQ(seen.size(), 2u);
    for (const Seen& s : seen) {
        EXPECT_TRUE(s.dialogOpen);
        EXPECT_EQ(s.typed, QStringLiteral("Rent, March"));
        EXPECT_EQ(s.children, 1);
    }
    EXPECT_EQ(messageTexts().count(QStringLiteral("What you typed has not been saved. Discard it?")), 3);
    EXPECT_EQ(MainDatabase, database);
    EXPECT_TRUE(MainDatabase->isOpen());
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(storedDatabase(), QStringLiteral("<none>"));
    EXPECT_EQ(menu.Panel(1)->text(), QStringLiteral("Dirazuz"));
}

// A template that cannot be copied (missing, or the disk full) is named with the reason, the
// open books stay open and a file that stood under the chosen name is kept as it was.
TEST_F(AMenuDatabaseTest, NewDatabaseThatCannotBeCopiedSaysWhyAndKeepsTheBooks)
{
    AMenu menu;
    start(menu);
    const struct
    {
        const char* name;
        bool templateThere;
        qint64 limit; // 0: none
        QString cause;
    } cases[] = {
        {"TemplateMissing", false, 0, QStringLiteral("DirAzuz.mty: No such file or directory")},
        {"DiskFull", true, 8192, QStringLiteral("Ander.mdb: ") + FileSizeLimit::Reason()},
    };
    const QString target = m_folder.filePath(QStringLiteral("Ander.mdb"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString templ = m_folder.filePath(QStringLiteral("DirAzuz.mty"));
        if (c.templateThere)
            TemplateDatabase::copyTemplate(templ);
        else
            QFile::remove(templ);
        {
            QFile before(target);
            ASSERT_TRUE(before.open(QIODevice::WriteOnly));
            before.write("last year's books");
        }
        const size_t shown = messages().size();
        m_dialogs.answerFile(target);
        answerMessage(BoxCodes::Yes); // replace the file there
        {
            std::optional<FileSizeLimit> full;
            if (c.limit)
                full.emplace(c.limit);
            menu.mnuFileNew_Click();
        }
        ASSERT_EQ(messages().size(), shown + 2);
        const Message failed = messages().back();
        EXPECT_TRUE(failed.text.startsWith(QStringLiteral("The new database could not be made\n"))) << failed.text.toStdString();
        EXPECT_TRUE(failed.text.endsWith(c.cause)) << failed.text.toStdString();
        EXPECT_EQ(failed.style, BoxCodes::Critical);
        EXPECT_EQ(menu.Panel(1)->text(), QStringLiteral("Dirazuz"));
        EXPECT_TRUE(MainDatabase->isOpen());
        EXPECT_EQ(MainDatabase->Name(), m_database);
        QFile kept(target);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.readAll(), QByteArray("last year's books"));
    }
}

} // namespace
