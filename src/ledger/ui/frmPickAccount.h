#pragma once

#include <QDialog>
#include <functional>
#include <memory>

class AccountTree;
class QMouseEvent;
class QTreeWidget;
class QTreeWidgetItem;

// Picks one account of the chart from a tree. The last pick stays readable for the whole run
// of the program (AccNo, AccName); exec() returns Accepted only when the user picked, so a
// caller acts on a pick and never on a close.
class frmPickAccount : public QDialog
{
    Q_OBJECT
public:
    explicit frmPickAccount(QWidget* parent = nullptr);
    ~frmPickAccount() override;

    // The account picked last in this run; empty before the first pick.
    static QString AccNo();
    static QString AccName();
    // Whether this showing ended with a pick.
    bool Picked() const { return m_picked; }

    void LoadAccounts();

    // Shows the picker modally; True when an account was picked.
    static bool Pick(QWidget* parent = nullptr);

    // For tests: what sounds when a group header is picked (the system beep by default).
    static void setBeeper(std::function<void()> beeper);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pick(QTreeWidgetItem* node);

    QTreeWidget* m_tree = nullptr;
    AccountTree* m_nodes = nullptr;
    bool m_picked = false;
    std::unique_ptr<QMouseEvent> m_click; // the last mouse release in the tree
};
