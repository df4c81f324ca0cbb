#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QSplitter;
class QTabWidget;
class QTextBrowser;

// A help window over a folder of HTML pages: a contents list, a keyword search and the page.
// It knows nothing of the program; the caller names the folder and places the window.
class HelpViewer : public QWidget
{
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* owner = nullptr);

    // The folder that holds the pages; index.html is the first page of the contents.
    void setHelpFolder(const QString& folder);
    QString helpFolder() const { return m_folder; }

    // Shows the window with the contents and the first page.
    void showContents();
    // Shows the window with the search page; an empty keyword lists every page.
    void showSearch(const QString& keyword);
    // The captions of the two tabs and of the search box, in the caller's language.
    void setLabels(const QString& contentsTab, const QString& searchTab, const QString& keywordHint);
    // Where the window appears, in the owner's pixels on the screen.
    void setWindowRect(const QRect& rect);

    // For tests: what the window lists and shows.
    QStringList contentTitles() const;
    QStringList searchResultTitles() const;
    QString currentPageTitle() const;

private:
    struct Page
    {
        QString file;
        QString title;
        QString text; // plain text, for the search
    };

    void loadPages();
    void fillContents();
    void runSearch(const QString& keyword);
    void openPage(const QString& file);
    void openItem(QListWidgetItem* item);
    void placeWindow();

    QString m_folder;
    QString m_loadedFolder;
    QList<Page> m_pages;
    QRect m_rect;
    QLabel* m_keywordLabel = nullptr;
    QSplitter* m_split = nullptr;
    QTabWidget* m_tabs = nullptr;
    QListWidget* m_contents = nullptr;
    QLineEdit* m_keyword = nullptr;
    QListWidget* m_results = nullptr;
    QTextBrowser* m_browser = nullptr;
};
