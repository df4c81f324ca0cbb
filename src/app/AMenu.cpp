#include "app/AMenu.h"

#include "app/ContextIDs.h"
#include "app/OpenConfiguredDatabase.h"
#include "app/SingleInstance.h"
#include "batches/PendingBankFiles.h"
#include "batches/ui/frmBatches.h"
#include "batches/ui/frmBatchesDO.h"
#include "entry/ReconRecovery.h"
#include "entry/ui/frmTransactions.h"
#include "foundation/Dialogue.h"
#include "foundation/EngineError.h"
#include "foundation/Globals.h"
#include "foundation/SureQuestion.h"
#include "foundation/admin/frmOptions.h"
#include "foundation/admin/frmUsers.h"
#include "foundation/forms/FormServices.h"
#include "foundation/forms/ImageList.h"
#include "foundation/forms/Toolbar.h"
#include "foundation/forms/WindowSteps.h"
#include "foundation/login/frmAbout.h"
#include "foundation/modCommon.h"
#include "ledger/budget/BudgetYears.h"
#include "ledger/ui/BudgetYearCommands.h"
#include "ledger/ui/LedgerViewHook.h"
#include "ledger/ui/frmAccounts.h"
#include "ledger/yearend/ui/frmYearEnd.h"
#include "members/ui/frmMembers.h"
#include "platform/core/BoxCodes.h"
#include "platform/core/ProgramServices.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/WholeFile.h"
#include "platform/db/DaoError.h"
#include "platform/db/Database.h"
#include "reports/ui/frmReportsMenu.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>
#include <limits>

namespace {

// Each button opens its window; Exit closes the program.
const ToolButton MainButtons[] = {{"Accounts", "Rekeninge|Accounts", "RedBook"},
                                  {"Members", "Lidmate|Members", "Users"},
                                  {"Batches", "Bondels|Batches", "Batches"},
                                  {"DebitOrders", "Debietorders|Debit Orders", "Bondel"},
                                  {"Reports", "Verslae|Reports", "Printer"},
                                  {"Exit", "Staak|Exit", "Door"}};

QString shortDate(const QDate& d)
{
    return QLocale::system().toString(d, QLocale::ShortFormat);
}

QString databaseFilter()
{
    return txt("Databases") + QStringLiteral(" (*.mdb)");
}

// A twip count or pixel count that a 16-bit help call can carry.
short toShort(int v)
{
    return static_cast<short>(std::clamp(v, int(std::numeric_limits<short>::min()),
                                         int(std::numeric_limits<short>::max())));
}


struct MenuItem
{
    const char* name;
    const char* caption; // empty for a separator
};

} // namespace

AMenu::AMenu(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("AMenu"));
    setWindowTitle(ProgramTitle());
    setWindowIcon(ImageList::ProgramIcon());
    resize(10800 / 15, 7080 / 15);

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    m_mdi->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(m_mdi);
    modCommon::SetMainWindow(this, m_mdi);

    buildMenus();
    buildToolbar();
    buildStatusBar();

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(1000);
    connect(m_timer1, &QTimer::timeout, this, &AMenu::showClock);

    // The hooks the lower layers call back through; tests may set their own afterwards.
    modCommon::InstallLoginDialog();
    clsOptions::setOpenAnotherDatabase([this] { mnuFileOpen_Click(); });
    LedgerViewHook::setHooks([this](const QString& accNo) { ShowLedgerView(accNo); },
                             [this] {
                                 QWidget* view = m_openChildren.value(QStringLiteral("Transactions"));
                                 if (!view)
                                     return;
                                 auto* sub = qobject_cast<QMdiSubWindow*>(view->parentWidget());
                                 (sub ? static_cast<QWidget*>(sub) : view)->close();
                             });

    m_childForms.insert(QStringLiteral("Accounts"), [] { return new frmAccounts; });
    m_childForms.insert(QStringLiteral("Members"), [] { return new frmMembers; });
    m_childForms.insert(QStringLiteral("Batches"), [] { return new frmBatches; });
    m_childForms.insert(QStringLiteral("DebitOrders"), [] { return new frmBatchesDO; });
    m_childForms.insert(QStringLiteral("Reports"), [] { return new frmReportsMenu; });
    m_childForms.insert(QStringLiteral("Transactions"), [] { return new frmTransactions; });
}

AMenu::~AMenu()
{
    if (modCommon::MainWindow() == this)
        modCommon::SetMainWindow(nullptr, nullptr);
    clsOptions::setOpenAnotherDatabase({});
    LedgerViewHook::setHooks({}, {});
}

void AMenu::buildMenus()
{
    auto addMenu = [this](const char* name, const char* caption, std::initializer_list<MenuItem> items) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(caption));
        menu->setObjectName(QString::fromUtf8(name));
        for (const MenuItem& item : items) {
            QAction* a = item.caption[0] ? menu->addAction(QString::fromUtf8(item.caption)) : menu->addSeparator();
            a->setObjectName(QString::fromUtf8(item.name));
        }
        return menu;
    };
    // Each caption carries the access key of each language ("&" before its letter): Alt and
    // the letter open a menu, the letter alone chooses an item of the open menu.
    addMenu("mnuFile", "&Hoof|&File",
            {{"mnuFileNew", "&Nuwe databasis ...|&New database ..."},
             {"mnuFileOpen", "&Maak ander databasis oop ...|&Open another database ..."},
             {"mnuFileS1", ""},
             {"mnuFileSettings", "Stelsel &parameters ...|&System Settings ..."},
             {"mnuFileUsers", "&Gebruikers ...|&Users ..."},
             {"mnuFileS2", ""},
             {"mnuFileExit", "&Staak|E&xit"}});
    addMenu("mnuProc", "&Prosedures|&Procedures",
            {{"mnuProcSalaries", "&Salarisse en Lone|&Salaries and Wages"},
             {"mnuProcYearEnd", "&Jaar einde|&Year end"},
             {"mnuProcCopy", "&Kopieer begroting na volgende jaar|&Copy budget to next year"},
             {"mnuProcAge", "&Verouder begroting|&Age budet"},
             {"mnuPromCopy", "Kopieer &beloftes na volgende jaar|Copy &promises to next year"},
             {"mnuPromAge", "Verouder be&loftes|Age p&romises"}});
    addMenu("mnuHelp", "H&ulp|&Help",
            {{"mnuHelpContents", "&Inhoud|&Contents"},
             {"mnuHelpSearch", "&Soek ...|&Search"},
             {"mnuHelpSep", ""},
             {"mnuFileAbout", "&Meer omtrent ...|&About ..."}});

    auto action = [this](const char* name) { return findChild<QAction*>(QString::fromUtf8(name)); };
    for (const char* hidden : {"mnuProcSalaries", "mnuPromCopy", "mnuPromAge"})
        action(hidden)->setVisible(false);
    connect(action("mnuFileNew"), &QAction::triggered, this, &AMenu::mnuFileNew_Click);
    connect(action("mnuFileOpen"), &QAction::triggered, this, &AMenu::mnuFileOpen_Click);
    connect(action("mnuFileExit"), &QAction::triggered, this, &QWidget::close);
    connect(action("mnuFileSettings"), &QAction::triggered, this, [this] { frmOptions::ShowModal(this); });
    connect(action("mnuFileUsers"), &QAction::triggered, this, [this] { frmUsers::ShowModal(this); });
    connect(action("mnuProcYearEnd"), &QAction::triggered, this, [this] { frmYearEnd::ShowYearEnd(this); });
    connect(action("mnuProcCopy"), &QAction::triggered, this, [] { BudgetYearCommands::Copy(); });
    connect(action("mnuProcAge"), &QAction::triggered, this, [] { BudgetYearCommands::Age(); });
    connect(action("mnuPromCopy"), &QAction::triggered, this, [] { BudgetYearCommands::Copy(); });
    connect(action("mnuHelpContents"), &QAction::triggered, this, &AMenu::mnuHelpContents_Click);
    connect(action("mnuHelpSearch"), &QAction::triggered, this, [] { ContextIDs::HelpSearch(); });
    connect(action("mnuFileAbout"), &QAction::triggered, this, [this] {
        frmAbout about(this);
        about.setMode(1);
        about.exec();
    });
}

void AMenu::buildToolbar()
{
    m_toolbar = FormToolbar::New(this, MainButtons, [this](const QString& key) {
        if (key == QLatin1String("Exit"))
            close();
        else
            ShowChildWindow(key);
    });
    m_toolbar->setWindowTitle(QStringLiteral("Toolbar"));
    m_toolbar->setMovable(false);
    // The main window's buttons carry their captions under the pictures.
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    addToolBar(m_toolbar);
}

void AMenu::buildStatusBar()
{
    const int widths[4] = {120, 100, 190, 200};
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        m_panels[i]->setMinimumWidth(widths[i]);
        m_panels[i]->setFrameShape(QFrame::StyledPanel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        statusBar()->addWidget(m_panels[i], i == 3 ? 1 : 0);
    }
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->setSizeGripEnabled(true);
}

const ImageList& AMenu::ilSmallIcons()
{
    return ::ilSmallIcons();
}

QLabel* AMenu::Panel(int index) const
{
    return (index >= 1 && index <= 4) ? m_panels[index - 1] : nullptr;
}

void AMenu::Load()
{
    if (!SingleInstance::Acquire())
        ProgramServices::endProgram(0);
    ContextIDs::HelpInit(this);
    modCommon::PositionForm(this);
    QApplication::processEvents();

    const QString path = SettingsStore::getSetting(QStringLiteral("VarnholPlus"), QStringLiteral("Settings"),
                                                   QStringLiteral("Database"), modCommon::DefaultDatabasePath());
    if (!QFile::exists(path)) {
        AppMessageBox.Show(txt("Databasis nie gevind - kies ander een|Database not found - choose another"),
                           BoxCodes::Exclamation, ProgramTitle());
        mnuFileOpen_Click();
    }
    modCommon::OpenConfiguredDatabase();
    // Only this copy of the program runs here, but others may have the file open elsewhere.
    const QString recovery = ReconRecovery::AtStartUp();
    if (!recovery.isEmpty())
        AppMessageBox.Show(recovery, BoxCodes::Exclamation, ProgramTitle());
    // Its questions are asked as it goes, through the program's boxes, with no transaction open.
    ShowOutcome(PendingBankFiles::AtStartUp(Dialogue::current()));
    modCommon::TranslateForm(this);
    SetupToolbar();
    SetupStatusBar();
    m_timer1->start();
}

void AMenu::SetupToolbar()
{
    FormToolbar::SetPictures(m_toolbar, MainButtons);
    FormToolbar::Enable(m_toolbar, QStringLiteral("Accounts"), CurrentUser.Accounts());
    FormToolbar::Enable(m_toolbar, QStringLiteral("Members"), CurrentUser.Members());
    findChild<QAction*>(QStringLiteral("mnuFileSettings"))->setEnabled(CurrentUser.Settings());
    findChild<QAction*>(QStringLiteral("mnuProcYearEnd"))->setEnabled(CurrentUser.YearEnd());
    findChild<QAction*>(QStringLiteral("mnuFileUsers"))->setEnabled(CurrentUser.Users());
    // Budget years change every account's budget: only for users who may change budgets.
    for (const char* budget : {"mnuProcAge", "mnuProcCopy", "mnuPromCopy"})
        findChild<QAction*>(QString::fromUtf8(budget))->setEnabled(BudgetYears::MayChangeBudgets());
}

void AMenu::SetupStatusBar()
{
    m_panels[0]->setText(MainDatabase ? modCommon::FileTitle(MainDatabase->Name()) : QString());
    m_panels[1]->setText(CurrentUser.UserName());
    showClock();
    m_panels[3]->setText(shortDate(WorkCalendar.StartOfThisYear()) + QStringLiteral(" - ") +
                         shortDate(WorkCalendar.EndOfThisYear()));
}

void AMenu::showClock()
{
    // The work date stays the one chosen at login; only the time runs.
    m_panels[2]->setText(shortDate(WorkCalendar.CurrentDate()) +
                         ProgramServices::now().toString(QStringLiteral("  HH:mm:ss")));
}

QWidget* AMenu::ShowChildWindow(const QString& key)
{
    QPointer<QWidget>& open = m_openChildren[key];
    if (!open) {
        const auto factory = m_childForms.value(key);
        if (!factory)
            return nullptr;
        open = factory();
    }
    return showOpen(open);
}

QWidget* AMenu::showOpen(QPointer<QWidget>& open)
{
    // A window whose load failed is gone: the next showing builds and loads it afresh.
    try {
        if (modCommon::ShowChild(open))
            return open;
    } catch (...) {
        open = nullptr;
        throw;
    }
    open = nullptr;
    return nullptr;
}

void AMenu::ShowLedgerView(const QString& accNo)
{
    const QString key = QStringLiteral("Transactions");
    QPointer<QWidget>& open = m_openChildren[key];
    if (!open) {
        open = m_childForms.value(key)();
        // Set before the view loads; an open view keeps the account it loaded.
        if (auto* view = qobject_cast<frmTransactions*>(open.data()))
            view->setAccNo(accNo);
    }
    showOpen(open);
}

void AMenu::mnuHelpContents_Click()
{
    const QRect g = geometry();
    short x = toShort(g.x()), y = toShort(g.y()), dx = toShort(g.width()), dy = toShort(g.height());
    ContextIDs::HelpSetPosition(x, y, dx, dy);
    ContextIDs::HelpContents();
}

bool AMenu::CloseChildWindows()
{
    // The windows the child windows opened of their own (a reconciliation, an entry dialog) go
    // first, the one the user works in before the others: each may ask about its typing, and
    // one that stays keeps everything as it is.
    for (;;) {
        QPointer<QWidget> next = nextOwnedWindow();
        if (!next)
            break;
        if (!next->close() || (next && next->isVisible()))
            return false;
    }
    m_mdi->closeAllSubWindows();
    const QList<QMdiSubWindow*> children = m_mdi->subWindowList();
    if (std::any_of(children.begin(), children.end(), [](const QMdiSubWindow* w) { return w->isVisible(); }))
        return false;
    // Gone now rather than at the next turn of the event loop: none of them reaches the next books.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

QWidget* AMenu::nextOwnedWindow() const
{
    const auto owned = [this](QWidget* w) {
        if (!w || w == this || !w->isVisible() || w->windowType() == Qt::Popup || w->windowType() == Qt::ToolTip)
            return false;
        for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
            if (p == this)
                return true;
        return false;
    };
    if (QWidget* modal = QApplication::activeModalWidget(); owned(modal))
        return modal;
    const QWidgetList windows = QApplication::topLevelWidgets();
    const auto found = std::find_if(windows.begin(), windows.end(), owned);
    return found == windows.end() ? nullptr : *found;
}

void AMenu::mnuFileOpen_Click()
{
    const QString file = Dialogue::current().Choose({Dialogue::FileKind::Open, txt("Kies databasis|Open database"),
                                                      ProgramServices::programFolder(), databaseFilter(), this});
    if (file.isEmpty())
        return;
    // The open windows work on the books being closed; one that refuses keeps them.
    if (!CloseChildWindows())
        return;
    try {
        if (MainDatabase)
            MainDatabase->Close();
    } catch (...) {
        // Closing may fail; the program ends anyway.
    }
    try {
        MainDatabase.reset();
        SettingsStore::saveSetting(QStringLiteral("VarnholPlus"), QStringLiteral("Settings"),
                                   QStringLiteral("Database"), file);
        Dialogue::current().Show({txt("Varnhol moet gesluit en weer begin word|Varnhol must be restarted"),
                                  BoxCodes::Information, ProgramTitle(), BoxCodes::Captions::Platform});
    } catch (const DaoError& e) {
        if (e.number != 91)
            WindowSteps::ShowEngineError(e);
        return;
    }
    ProgramServices::endProgram(0);
}

void AMenu::mnuFileNew_Click()
{
    const QString folder = ProgramServices::programFolder();
    QString file = Dialogue::current().Choose(
        {Dialogue::FileKind::Save, txt("Nuwe databasis|New database"), folder, databaseFilter(), this});
    if (file.isEmpty())
        return;
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".mdb");
    // Copying the template over the open file would destroy the books being kept in it.
    if (MainDatabase && QFileInfo(file).absoluteFilePath() == QFileInfo(MainDatabase->Name()).absoluteFilePath()) {
        AppMessageBox.Show(txt("Die oop databasis kan nie oorskryf word nie|The open database cannot be overwritten"),
                           BoxCodes::Exclamation, ProgramTitle());
        return;
    }
    // The file dialog leaves the question to us; No keeps the file as it is.
    if (QFileInfo::exists(file) && !SureQuestion::MayReplace(file))
        return;
    // The open windows work on the books being closed; one that refuses keeps them, and the
    // chosen file stays as it is.
    if (!CloseChildWindows())
        return;
    // Whole or not at all, readable by its owner only as every database file; a failure keeps
    // the open books and says why.
    QString error;
    if (!WholeFile::Copy(QDir(folder).filePath(QStringLiteral("DirAzuz.mty")), file, error)) {
        AppMessageBox.Show(txt("Die nuwe databasis kon nie gemaak word nie|The new database could not be made")
                               + QStringLiteral("\n") + error,
                           BoxCodes::Critical, ProgramTitle());
        return;
    }
    try {
        if (MainDatabase)
            MainDatabase->Close();
        MainDatabase.reset();
        modCommon::OpenDatabases(QFileInfo(file).absoluteFilePath());
        SettingsStore::saveSetting(QStringLiteral("VarnholPlus"), QStringLiteral("Settings"),
                                   QStringLiteral("Database"), MainDatabase->Name());
        modCommon::SetYearStartAndRowColours();
        SetupStatusBar();
    } catch (const DaoError& e) {
        WindowSteps::ShowEngineError(e);
    }
}

void AMenu::closeEvent(QCloseEvent* event)
{
    if (!SureQuestion::Ask(SureQuestion::AreYouSureUnmarked)) {
        event->ignore();
        return;
    }
    // The child windows close first; one that refuses keeps the program running.
    if (!CloseChildWindows()) {
        event->ignore();
        return;
    }
    ContextIDs::HelpQuit();
    if (MainDatabase)
        SettingsStore::saveSetting(QStringLiteral("VarnholPlus"), QStringLiteral("Settings"),
                                   QStringLiteral("Database"), MainDatabase->Name());
    event->accept();
}
