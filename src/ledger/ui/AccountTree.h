#pragma once

#include <QHash>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

// The chart of accounts as a tree, shared by the chart window and the account picker. A node's
// key is the account number and "."; its account number is the key's first seven characters;
// its picture comes by key from the main window's image list.
class AccountTree
{
public:
    // Data roles of a node: its key, and the key of its picture.
    static constexpr int KeyRole = 0x0100;     // Qt::UserRole
    static constexpr int PictureRole = 0x0101; // Qt::UserRole + 1

    explicit AccountTree(QTreeWidget* tree);

    static QString KeyOf(const QString& accNo) { return accNo + QLatin1Char('.'); }
    static QString AccNoOf(const QString& key) { return key.left(7); }
    // "Ledger" for the root and every account, "Asset" for a group of type 2, "Money" for
    // any other group.
    static QString PictureOf(bool group, long accType);
    static QString Key(const QTreeWidgetItem* node);

    // Removes every node.
    void Clear();
    // A node under the node of parentKey, or at the top level when parentKey is empty. Null
    // when the parent is not in the tree.
    QTreeWidgetItem* Add(const QString& parentKey, const QString& accNo, const QString& text, const QString& picture);
    QTreeWidgetItem* Node(const QString& key) const;

    // Fills the tree by reading every row through an account record: the root account first,
    // then each group in name order with its accounts in name order beneath it (under the key
    // of the account's parent). Every node is expanded.
    void LoadByRecords();

private:
    QTreeWidget* m_tree;
    QHash<QString, QTreeWidgetItem*> m_nodes;
};
