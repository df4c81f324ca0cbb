#include "MainWindowStandIn.h"

#include "foundation/forms/FormServices.h"
#include "foundation/forms/ImageList.h"

#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

MainWindowStandIn::MainWindowStandIn(QSize size)
{
    m_area = new QMdiArea(this);
    setCentralWidget(m_area);
    for (const char* menu : {"File", "Edit", "Setup", "Window", "Help"})
        menuBar()->addMenu(QString::fromLatin1(menu));
    QToolBar* bar = addToolBar(QStringLiteral("Toolbar"));
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(24, 24));
    for (const char* button : {"Accounts", "Members", "Batches", "DebitOrders", "Reports", "Exit"})
        bar->addAction(ilSmallIcons().Icon(QStringLiteral("Ledger")), QString::fromLatin1(button));
    // Each value is the minimum width of one panel, left to right; all four panels read "Panel".
    for (int width : {120, 100, 190, 200}) {
        auto* panel = new QLabel(QStringLiteral("Panel"), this);
        panel->setMinimumWidth(width);
        panel->setFrameShape(QFrame::StyledPanel);
        statusBar()->addWidget(panel);
    }
    statusBar()->setSizeGripEnabled(true);
    resize(size);
    // The window registers itself only after it is fully built and sized, and before it is shown.
    modCommon::SetMainWindow(this, m_area);
    show();
    // Processes events for 20 ms so the shown window is laid out before the test goes on.
    QTest::qWait(20);
}

MainWindowStandIn::~MainWindowStandIn()
{
    // Null pointers undo the registration made in the constructor.
    modCommon::SetMainWindow(nullptr, nullptr);
}
