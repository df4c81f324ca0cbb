#include "ledger/ui/frmPickAccount.h"

#include "foundation/Globals.h"
#include "foundation/login/ClickThroughGuard.h"
#include "foundation/login/FormServices.h"
#include "foundation/modCommon.h"
#include "ledger/clsAccount.h"
#include "ledger/ui/AccountTree.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShowEvent>
#include <QTreeWidget>

namespace {

QString& lastAccNo()
{
    static QString s;
    return s;
}

QString& lastAccName()
{
    static QString s;
    return s;
}

std::function<void()>& beeperRef()
{
    static std::function<void()> b;
    return b;
}

} // namespace

frmPickAccount::frmPickAccount(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPickAccount"));
    setWindowTitle(QStringLiteral("Kies rekening|Pick account"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    resize(259, 365);
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("tvTree"));
    m_tree->setHeaderHidden(true);
    m_tree->setUniformRowHeights(true);
    m_tree->installEventFilter(this);
    m_nodes = new AccountTree(m_tree);
    m_tree->viewport()->installEventFilter(this);
    connect(m_tree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) {
        pick(node);
        // The second click of the user's double-click must not reach the window the picker
        // leaves.
        if (m_picked && m_click)
            ClickThroughGuard::Arm(*m_click);
    });
}

frmPickAccount::~frmPickAccount()
{
    delete m_nodes;
}

QString frmPickAccount::AccNo()
{
    return lastAccNo();
}

QString frmPickAccount::AccName()
{
    return lastAccName();
}

void frmPickAccount::setBeeper(std::function<void()> beeper)
{
    beeperRef() = std::move(beeper);
}

bool frmPickAccount::Pick(QWidget* parent)
{
    frmPickAccount picker(parent);
    picker.exec();
    return picker.Picked();
}

void frmPickAccount::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Each showing loads anew, so accounts added meanwhile are offered; a window restored
    // by the system is not a new showing.
    if (event->spontaneous())
        return;
    m_picked = false;
    modCommon::PositionForm(this);
    modCommon::TranslateForm(this);
    LoadAccounts();
    modCommon::FixSize(this);
}

void frmPickAccount::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    m_tree->setGeometry(rect());
}

void frmPickAccount::LoadAccounts()
{
    m_nodes->LoadByRecords();
    if (m_tree->topLevelItemCount() > 0)
        m_tree->setCurrentItem(m_tree->topLevelItem(0));
}

void frmPickAccount::pick(QTreeWidgetItem* node)
{
    if (!node)
        return;
    clsAccount account;
    // A node whose row went away since the tree was filled cannot be picked.
    if (!account.TFetch(AccountTree::AccNoOf(AccountTree::Key(node))))
        return;
    if (account.Group()) {
        if (beeperRef())
            beeperRef()();
        else
            QApplication::beep();
        return;
    }
    lastAccNo() = account.AccNo();
    lastAccName() = account.AccName();
    m_picked = true;
    accept();
}

bool frmPickAccount::eventFilter(QObject* watched, QEvent* event)
{
    // The release that makes a click, for the guard that follows a pick.
    if (watched == m_tree->viewport() && event->type() == QEvent::MouseButtonRelease) {
        m_click.reset(static_cast<QMouseEvent*>(event)->clone());
        return QDialog::eventFilter(watched, event);
    }
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter picks like a click and goes no further (not to the dialog's default button).
            pick(m_tree->currentItem());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
