/*
 * Builds and indexes the account tree widget. Add creates a node under a parent that it finds by
 * key in m_nodes, stores the node's key and picture key in its data roles, and records the node so
 * later Adds and Node can find it. Because of this, parents must be added before their children.
 * LoadByRecords rebuilds the whole tree from account records. Clear empties the widget and the
 * index together.
 */
#include "ledger/ui/AccountTree.h"

#include "foundation/Globals.h"
#include "foundation/forms/ImageList.h"
#include "ledger/AccountTypes.h"
#include "ledger/ChartRules.h"
#include "ledger/clsAccount.h"

#include <QTreeWidget>

AccountTree::AccountTree(QTreeWidget* tree) : m_tree(tree)
{
}

QString AccountTree::PictureOf(bool group, long accType)
{
    // Only groups get a picture that depends on their type; the root and every account show Ledger
    // whatever accType holds.
    if (!group)
        return QStringLiteral("Ledger");
    return accType == AccountType::BalanceSheet ? QStringLiteral("Asset") : QStringLiteral("Money");
}

QString AccountTree::Key(const QTreeWidgetItem* node)
{
    return node ? node->data(0, KeyRole).toString() : QString();
}

void AccountTree::Clear()
{
    m_tree->clear();
    // Emptied together with the widget: QTreeWidget::clear deletes its items, so any pointer kept
    // here would dangle.
    m_nodes.clear();
}

QTreeWidgetItem* AccountTree::Add(const QString& parentKey, const QString& accNo, const QString& text,
                                  const QString& picture)
{
    QTreeWidgetItem* parent = nullptr;
    if (!parentKey.isEmpty()) {
        // A parent key that has not been added yet gives null, and no node is made, so a child
        // offered before its parent is left out.
        parent = m_nodes.value(parentKey);
        if (!parent)
            return nullptr;
    }
    const QString key = KeyOf(accNo);
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_tree);
    node->setText(0, text);
    node->setData(0, KeyRole, key);
    node->setData(0, PictureRole, picture);
    node->setIcon(0, ilSmallIcons().Icon(picture));
    // Keys are unique in the table; the first node of a key is the one found.
    if (!m_nodes.contains(key))
        m_nodes.insert(key, node);
    return node;
}

QTreeWidgetItem* AccountTree::Node(const QString& key) const
{
    return m_nodes.value(key);
}

void AccountTree::LoadByRecords()
{
    Clear();
    clsAccount work;
    // Without a root account (the chart makes it) the tree starts with the groups.
    if (work.TFetch(QStringLiteral("001.000")))
        Add(QString(), work.AccNo(), work.AccName(), QStringLiteral("Ledger"))->setExpanded(true);

    for (const QString& groupNo : ChartRules::GroupNumbers()) {
        clsAccount group;
        group.TFetch(groupNo);
        Add(QString(), group.AccNo(), group.AccName(), PictureOf(true, group.AccType()))->setExpanded(true);
        for (const QString& accNo : ChartRules::AccountNumbersOf(KeyOf(group.AccNo()))) {
            clsAccount account;
            account.TFetch(accNo);
            // The parent key comes from ParentOf; when that parent has no node, Add returns null
            // and the account gets no node and no expansion.
            if (QTreeWidgetItem* node = Add(KeyOf(account.ParentOf(account.AccNo())), account.AccNo(), account.AccName(),
                                            QStringLiteral("Ledger")))
                node->setExpanded(true);
        }
    }
}
