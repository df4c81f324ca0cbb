/*
 * Tests the help viewer that ContextIDs opens, over help pages written for each test into
 * VarnholPlus.HLP in the test's folder: two English pages and one Afrikaans page, so the titles
 * listed show which language was read. SetUp writes the pages and starts the help with a main
 * window as owner, and TearDown quits it. The checks cover the contents and their order, search,
 * the placing of the window, the language chosen, a missing help folder, and, apart from the
 * fixture, the shipped pages themselves.
 */
#include "AppTestFixture.h"

#include "app/ContextIDs.h"
#include "foundation/Globals.h"
#include "platform/widgets/help/HelpViewer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QRegularExpression>
#include <QTabWidget>

namespace {

// Each page carries a title, which is what the viewer's lists of contents and search results show.
void writePage(const QString& folder, const QString& name, const QString& title, const QString& body)
{
    QDir().mkpath(folder);
    QFile f(QDir(folder).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("<html><head><title>%1</title></head><body>%2</body></html>").arg(title, body).toUtf8());
}

} // namespace

class HelpTest : public AppTest
{
protected:
    void SetUp() override
    {
        // English has index and batches pages and Afrikaans only index, so two titles mean English
        // and one "Inhoud" means Afrikaans.
        const QString help = m_folder.filePath(QStringLiteral("VarnholPlus.HLP"));
        writePage(help + QStringLiteral("/en"), QStringLiteral("index.html"), QStringLiteral("Contents"), QStringLiteral("start"));
        writePage(help + QStringLiteral("/en"), QStringLiteral("batches.html"), QStringLiteral("Batches"), QStringLiteral("run a batch"));
        writePage(help + QStringLiteral("/af"), QStringLiteral("index.html"), QStringLiteral("Inhoud"), QStringLiteral("begin"));
        ContextIDs::HelpInit(&m_owner);
    }
    // Quitting here keeps a viewer from one test out of the next.
    void TearDown() override { ContextIDs::HelpQuit(); }

    // Gives null before the help has opened, and may give null after HelpQuit, as the check after
    // quitting allows.
    HelpViewer* viewer() const { return qobject_cast<HelpViewer*>(ContextIDs::HelpWindow()); }

    QMainWindow m_owner;
};

TEST_F(HelpTest, ContentsOpenOverTheMainWindowInTheDatabasesLanguage)
{
    AppLanguage.setLanguage(1);
    m_owner.setGeometry(40, 50, 700, 460);
    short x = 40, y = 50, dx = 700, dy = 460;
    ContextIDs::HelpSetPosition(x, y, dx, dy);
    ContextIDs::HelpContents();
    ASSERT_NE(viewer(), nullptr);
    EXPECT_TRUE(viewer()->isVisible());
    // The index page comes first, then the one other English page.
    EXPECT_EQ(viewer()->contentTitles(), (QStringList{QStringLiteral("Contents"), QStringLiteral("Batches")}));
    EXPECT_EQ(viewer()->currentPageTitle(), QStringLiteral("Contents"));
    // The viewer takes exactly the position and size handed to HelpSetPosition.
    EXPECT_EQ(viewer()->geometry(), QRect(40, 50, 700, 460));

    ContextIDs::HelpQuit();
    QApplication::processEvents();
    // After quitting, the viewer is either gone or hidden.
    EXPECT_TRUE(!viewer() || !viewer()->isVisible());
}

TEST_F(HelpTest, SearchWithAnEmptyKeywordListsEveryPageAndAWordNarrowsIt)
{
    AppLanguage.setLanguage(1);
    ContextIDs::HelpSearch();
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(viewer()->searchResultTitles().size(), 2);
    // "BATCH" in capitals still finds "Batches", so the search is expected to ignore case.
    viewer()->showSearch(QStringLiteral("BATCH"));
    EXPECT_EQ(viewer()->searchResultTitles(), QStringList{QStringLiteral("Batches")});
}

TEST_F(HelpTest, AfrikaansPagesBeforeEnglishAndDefaultsBeforeThePlacing)
{
    // Before anything has placed the help, the window info holds these defaults.
    EXPECT_EQ(ContextIDs::WindowInfo().x, 256);
    EXPECT_EQ(ContextIDs::WindowInfo().dx, 512);
    ContextIDs::HelpContents();
    // With no language set in this test, the Afrikaans pages are the ones read.
    EXPECT_EQ(viewer()->contentTitles(), QStringList{QStringLiteral("Inhoud")});
}

TEST_F(HelpTest, MissingHelpFolderShowsAnEmptyViewerWithoutEnding)
{
    // The help is quit first, so the next opening reads the folder again after it has been
    // removed.
    ContextIDs::HelpQuit();
    QApplication::processEvents();
    QDir(m_folder.filePath(QStringLiteral("VarnholPlus.HLP"))).removeRecursively();
    ContextIDs::HelpContents();
    ASSERT_NE(viewer(), nullptr);
    EXPECT_TRUE(viewer()->contentTitles().isEmpty());
}

// The shipped pages: each page exists in both languages and has a title.
TEST(HelpPages, EveryPageExistsInBothLanguagesWithATitle)
{
    const QDir root(QStringLiteral(VP_HELP_SOURCE_DIR));
    const QStringList en = QDir(root.filePath(QStringLiteral("en"))).entryList({QStringLiteral("*.html")});
    const QStringList af = QDir(root.filePath(QStringLiteral("af"))).entryList({QStringLiteral("*.html")});
    ASSERT_FALSE(en.isEmpty());
    // entryList sorts by name, so equal lists mean the same file names in both languages.
    EXPECT_EQ(en, af);
    EXPECT_TRUE(en.contains(QStringLiteral("index.html")));
    // A title needs at least one character between its tags.
    static const QRegularExpression title(QStringLiteral("<title>[^<]+</title>"));
    for (const QString& lang : {QStringLiteral("en"), QStringLiteral("af")})
        for (const QString& page : en) {
            QFile f(root.filePath(lang + u'/' + page));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(f.fileName());
            EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(title)) << qPrintable(f.fileName());
        }
}

// The contents follow the links of the index page; pages it does not link come last. The search
// tab, reached by its tab, lists every page for its empty keyword.
TEST_F(HelpTest, ContentsFollowTheIndexLinksAndTheSearchTabListsEveryPage)
{
    AppLanguage.setLanguage(1);
    const QString en = m_folder.filePath(QStringLiteral("VarnholPlus.HLP/en"));
    writePage(en, QStringLiteral("index.html"), QStringLiteral("Contents"),
              QStringLiteral("<a href=\"zebra.html\">Z</a> <a href=\"batches.html\">B</a> <a href=\"gone.html\">G</a>"));
    writePage(en, QStringLiteral("zebra.html"), QStringLiteral("Zebra"), QStringLiteral("z"));
    writePage(en, QStringLiteral("alpha.html"), QStringLiteral("Alpha"), QStringLiteral("a"));
    ContextIDs::HelpContents();
    ASSERT_NE(viewer(), nullptr);
    EXPECT_EQ(viewer()->contentTitles(), (QStringList{QStringLiteral("Contents"), QStringLiteral("Zebra"),
                                                      QStringLiteral("Batches"), QStringLiteral("Alpha")}));
    auto* tabs = viewer()->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    // Tab 1 is the search tab; all four English pages are listed: Contents, Zebra, Batches and
    // Alpha.
    tabs->setCurrentIndex(1);
    EXPECT_EQ(viewer()->searchResultTitles().size(), 4);
}
