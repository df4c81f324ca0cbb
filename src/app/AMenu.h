#pragma once

#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <functional>

class ImageList;
class QLabel;
class QMdiArea;
class QTimer;
class QToolBar;

// The main window: runs the start-up, holds the child windows between its toolbar and its
// status bar, and asks before the program closes.
class AMenu : public QMainWindow
{
    Q_OBJECT
public:
    explicit AMenu(QWidget* parent = nullptr);
    ~AMenu() override;

    // The start-up. Returns when the main window may be shown; every other outcome ends the
    // program (a second copy, a new database chosen, a cancelled or failed login).
    void Load();

    void SetupStatusBar();
    void SetupToolbar();
    // Open another database: closes the child windows, stores the chosen path and ends the
    // program for a restart.
    void mnuFileOpen_Click();
    // New database from the template, then a login to it; the child windows close first.
    void mnuFileNew_Click();
    // Closes the child windows and the windows they opened, as before the books change or the
    // program ends. False when one refused (its typing kept): the books are then to stay.
    bool CloseChildWindows();

    // Shows the child window of a toolbar key ("Batches", "DebitOrders", "Reports", ...): one
    // instance, loaded when needed and brought to the front. Null for a key without a window,
    // or when the file refused its load (shown, the window closes unseen); any other failure of
    // its load is thrown on. A window whose load failed is never kept: the next call builds it.
    QWidget* ShowChildWindow(const QString& key);

    // The ledger view of one account, as the chart of accounts opens it.
    void ShowLedgerView(const QString& accNo);

    // The program's image list, whose pictures every toolbar and tree takes by key.
    static const ImageList& ilSmallIcons();

    QMdiArea* ChildArea() const { return m_mdi; }
    QLabel* Panel(int index) const; // 1 to 4

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildToolbar();
    void buildStatusBar();
    void showClock();
    void mnuHelpContents_Click();
    // Shows an open child window; one whose load failed (refused or not) is let go, and null.
    QWidget* showOpen(QPointer<QWidget>& open);
    // A window the program's windows opened that is still open: the active modal one first.
    QWidget* nextOwnedWindow() const;

    QMdiArea* m_mdi = nullptr;
    QToolBar* m_toolbar = nullptr;
    QTimer* m_timer1 = nullptr;
    QLabel* m_panels[4] = {};
    QMap<QString, std::function<QWidget*()>> m_childForms;
    QMap<QString, QPointer<QWidget>> m_openChildren;
};
