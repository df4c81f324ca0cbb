/*
 * A help window that reads the HTML pages of a folder, lists them by title on a contents tab, and
 * searches their titles and plain text on a search tab. A chosen page shows in a browser pane.
 * Both show methods call loadPages first, which reads the folder once per folder name. Items in
 * either list carry the page's file name as user data, which openItem turns into a file under the
 * folder.
 */
#include "platform/widgets/help/HelpViewer.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QString titleOf(const QString& html, const QString& fallback)
{
    // Takes the first title element in any case and across lines, with its white space collapsed,
    // so a TITLE split over two lines becomes one line. An empty or missing title gives the
    // fallback.
    static const QRegularExpression re(QStringLiteral("<title>(.*?)</title>"),
                                       QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(html);
    const QString t = m.hasMatch() ? m.captured(1).simplified() : QString();
    return t.isEmpty() ? fallback : t;
}

} // namespace

HelpViewer::HelpViewer(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("HelpViewer"));
    m_tabs = new QTabWidget;
    m_contents = new QListWidget;
    m_contents->setObjectName(QStringLiteral("lstContents"));
    m_tabs->addTab(m_contents, QStringLiteral("Contents"));

    auto* searchPage = new QWidget;
    auto* searchLayout = new QVBoxLayout(searchPage);
    m_keywordLabel = new QLabel(QStringLiteral("Type a word to find:"));
    m_keyword = new QLineEdit;
    m_keyword->setObjectName(QStringLiteral("txtKeyword"));
    m_results = new QListWidget;
    m_results->setObjectName(QStringLiteral("lstResults"));
    searchLayout->addWidget(m_keywordLabel);
    searchLayout->addWidget(m_keyword);
    searchLayout->addWidget(m_results);
    m_tabs->addTab(searchPage, QStringLiteral("Search"));

    m_browser = new QTextBrowser;
    m_browser->setObjectName(QStringLiteral("txtPage"));
    m_browser->setOpenLinks(true);

    auto* split = new QSplitter;
    split->addWidget(m_tabs);
    split->addWidget(m_browser);
    split->setStretchFactor(1, 1);
    split->setSizes({180, 420});
    m_split = split;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(split);

    // Both activation and a single click open a page, so either a click or Enter on an item shows
    // it.
    connect(m_contents, &QListWidget::itemActivated, this, &HelpViewer::openItem);
    connect(m_contents, &QListWidget::itemClicked, this, &HelpViewer::openItem);
    connect(m_results, &QListWidget::itemActivated, this, &HelpViewer::openItem);
    connect(m_results, &QListWidget::itemClicked, this, &HelpViewer::openItem);
    connect(m_keyword, &QLineEdit::textChanged, this, &HelpViewer::runSearch);
    // The search page lists what its keyword finds also when reached through its tab.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 1)
            runSearch(m_keyword->text());
    });
    // The window title follows the page shown, taken from that page's own title.
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] { setWindowTitle(currentPageTitle()); });

    m_rect = QRect(256, 256, 512, 512);
}

void HelpViewer::setHelpFolder(const QString& folder)
{
    m_folder = folder;
}

void HelpViewer::setLabels(const QString& contentsTab, const QString& searchTab, const QString& keywordHint)
{
    // Tab 0 is the contents list and tab 1 the search page, in the order the constructor adds
    // them.
    m_tabs->setTabText(0, contentsTab);
    m_tabs->setTabText(1, searchTab);
    m_keywordLabel->setText(keywordHint);
}

void HelpViewer::loadPages()
{
    // The folder may change with the language; read it again only then.
    if (m_loadedFolder == m_folder && !m_pages.isEmpty())
        return;
    m_pages.clear();
    m_loadedFolder = m_folder;
    QDir dir(m_folder);
    const QStringList found = dir.entryList({QStringLiteral("*.html"), QStringLiteral("*.htm")}, QDir::Files, QDir::Name);
    // The index page leads the contents, then the pages in the order it links them, then any
    // page it does not link.
    QStringList files;
    if (found.contains(QStringLiteral("index.html"))) {
        files << QStringLiteral("index.html");
        QFile index(dir.filePath(QStringLiteral("index.html")));
        if (index.open(QIODevice::ReadOnly)) {
            // Only double-quoted href values without a fragment match. A link such as a.html#top
            // gives nothing, so that page falls among the unlinked ones unless it is linked
            // plainly elsewhere.
            static const QRegularExpression link(QStringLiteral("href\\s*=\\s*\"([^\"#]+)\""),
                                                 QRegularExpression::CaseInsensitiveOption);
            const QString html = QString::fromUtf8(index.readAll());
            for (auto it = link.globalMatch(html); it.hasNext();) {
                const QString target = it.next().captured(1);
                // A link counts only if it names a page of the folder exactly; repeats keep their
                // first place.
                if (found.contains(target) && !files.contains(target))
                    files << target;
            }
        }
    }
    for (const QString& f : found)
        if (!files.contains(f))
            files << f;
    for (const QString& f : files) {
        QFile file(dir.filePath(f));
        // An unreadable file is left out of both the contents and the search.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString html = QString::fromUtf8(file.readAll());
        QTextDocument doc;
        // The page's plain text, not its markup, is what the search looks in.
        doc.setHtml(html);
        m_pages.append({f, titleOf(html, f), doc.toPlainText()});
    }
    fillContents();
}

void HelpViewer::fillContents()
{
    m_contents->clear();
    for (const Page& p : m_pages) {
        auto* item = new QListWidgetItem(p.title, m_contents);
        item->setData(Qt::UserRole, p.file);
    }
}

void HelpViewer::runSearch(const QString& keyword)
{
    m_results->clear();
    const QString k = keyword.trimmed();
    for (const Page& p : m_pages) {
        // An empty or blank keyword lists every page; otherwise a page matches on its title or its
        // text, ignoring case.
        if (k.isEmpty() || p.title.contains(k, Qt::CaseInsensitive) || p.text.contains(k, Qt::CaseInsensitive)) {
            auto* item = new QListWidgetItem(p.title, m_results);
            item->setData(Qt::UserRole, p.file);
        }
    }
}

void HelpViewer::openPage(const QString& file)
{
    m_browser->setSource(QUrl::fromLocalFile(QDir(m_folder).filePath(file)));
}

void HelpViewer::openItem(QListWidgetItem* item)
{
    if (item)
        openPage(item->data(Qt::UserRole).toString());
}

void HelpViewer::showContents()
{
    loadPages();
    m_tabs->setCurrentIndex(0);
    if (!m_pages.isEmpty()) {
        m_contents->setCurrentRow(0);
        openPage(m_pages.first().file);
    } else {
        // A missing help folder is told by the viewer itself.
        m_browser->setHtml(QStringLiteral("<p>%1</p>").arg(m_folder.toHtmlEscaped()));
    }
    placeWindow();
    show();
    raise();
    activateWindow();
}

void HelpViewer::showSearch(const QString& keyword)
{
    loadPages();
    m_tabs->setCurrentIndex(1);
    // setText fires textChanged, which runs the search. The direct call also covers a keyword
    // equal to the current text, for which no signal comes.
    m_keyword->setText(keyword);
    runSearch(keyword);
    placeWindow();
    show();
    raise();
    activateWindow();
    m_keyword->setFocus();
}

void HelpViewer::setWindowRect(const QRect& rect)
{
    m_rect = rect;
    // A hidden window takes the new rectangle the next time it is shown.
    if (isVisible())
        placeWindow();
}

void HelpViewer::placeWindow()
{
    QRect r = m_rect;
    // Keep the window on a screen whatever the caller passed.
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect avail = s->availableGeometry();
        // The size is held between 200x150 and the available screen size, so a width of 5000 on a
        // screen 1920 wide becomes 1920. A window clear of the screen area moves to its top-left.
        r.setWidth(std::clamp(r.width(), 200, std::max(200, avail.width())));
        r.setHeight(std::clamp(r.height(), 150, std::max(150, avail.height())));
        if (!avail.intersects(r))
            r.moveTopLeft(avail.topLeft());
    }
    setGeometry(r);
    // Room for the longest page title, but never more than half the window.
    const int titles = m_contents->sizeHintForColumn(0) + 2 * m_contents->frameWidth() + 24;
    // The contents pane gets at least 160 pixels and at most half the width, so titles needing 300
    // in a 500-wide window get 250, leaving 250 for the page.
    const int left = std::clamp(titles, 160, std::max(160, r.width() / 2));
    m_split->setSizes({left, std::max(1, r.width() - left)});
}

QStringList HelpViewer::contentTitles() const
{
    QStringList out;
    for (int i = 0; i < m_contents->count(); ++i)
        out << m_contents->item(i)->text();
    return out;
}

QStringList HelpViewer::searchResultTitles() const
{
    QStringList out;
    for (int i = 0; i < m_results->count(); ++i)
        out << m_results->item(i)->text();
    return out;
}

QString HelpViewer::currentPageTitle() const
{
    return m_browser->documentTitle();
}
