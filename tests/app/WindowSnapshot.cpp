/*
 * Turns the program's open windows into plain text lines that a test can compare. Of writes the
 * child windows' stacking order, the active one, and the main window's own actions. It then has
 * describeWindow list every visible named top-level window and each child window. describeWindow
 * walks a window's named descendants, using ownedBy to skip those that belong to a nested dialog,
 * and writes one line per action, button, pane, field, choice, label, tree or grid.
 * insideChildWindow keeps a child window's actions out of the main window's list. With a name
 * given, only the child window of that name is described.
 */
#include "WindowSnapshot.h"

#include "app/AMenu.h"
#include "ledger/ui/AccountTree.h"
#include "platform/widgets/data/DataControl.h"
#include "platform/widgets/grid/GridBase.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>
#include <set>

namespace {

// Of the window itself, not of a dialog it opened (described as a window of its own).
bool ownedBy(const QObject* o, const QWidget* window)
{
    // Walks up from o itself. Any widget met before reaching window that is a window of its own,
    // such as a dialog parented to it, means o belongs to that dialog instead. For example, a line
    // edit inside a QDialog whose parent is window yields false.
    for (; o && o != window; o = o->parent()) {
        const auto* w = qobject_cast<const QWidget*>(o);
        if (w && w->isWindow())
            return false;
    }
    // False as well when the chain runs out without meeting window, so objects outside it are
    // never counted.
    return o == window;
}

// One line per thing the user sees of a window; lines of unnamed objects are left out.
void describeWindow(QWidget* window, const QString& name, QStringList& lines)
{
    lines << name + QStringLiteral(" caption: ") + window->windowTitle();
    // Prefixes the object's name with its nearest named ancestor below window, skipping unnamed
    // layout widgets. A button cmdOk in an unnamed frame inside pane fraA of frmX becomes
    // frmX/fraA/cmdOk. Only one ancestor level is kept.
    const auto path = [&](const QObject* o) {
        const QObject* p = o->parent();
        while (p && p != window && p->objectName().isEmpty())
            p = p->parent();
        return name + u'/' + (p && p != window ? p->objectName() + u'/' : QString()) + o->objectName();
    };
    for (QObject* o : window->findChildren<QObject*>()) {
        // Names starting with qt_ are skipped because Qt gives them to its internal helpers.
        if (o->objectName().isEmpty() || o->objectName().startsWith(QLatin1String("qt_")) || !ownedBy(o, window))
            continue;
        if (auto* a = qobject_cast<QAction*>(o)) {
            lines << path(a) + QStringLiteral(" action enabled=%1 visible=%2").arg(a->isEnabled()).arg(a->isVisible());
            continue;
        }
        auto* w = qobject_cast<QWidget*>(o);
        if (!w)
            continue;
        // Data controls report their row and count whether shown or not, before the visibility
        // test below.
        if (auto* d = qobject_cast<DataControl*>(w)) {
            lines << path(d) + QStringLiteral(" data row: %1 of %2").arg(d->currentRow()).arg(d->RecordCount());
            continue;
        }
        // isVisibleTo ignores whether window itself is shown, so a snapshot of a hidden child
        // window still gives its widgets' own visibility.
        const bool seen = w->isVisibleTo(window);
        // Buttons and panes are always listed with their visibility as a flag. Fields, choices and
        // labels are listed only when they are seen.
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            lines << path(b) + QStringLiteral(" button enabled=%1 visible=%2 checked=%3")
                                   .arg(b->isEnabled())
                                   .arg(seen)
                                   .arg(b->isChecked());
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            lines << path(g) + QStringLiteral(" pane visible=%1 enabled=%2").arg(seen).arg(g->isEnabled());
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (seen)
                lines << path(e) + QStringLiteral(" text: ") + e->text();
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            if (seen)
                lines << path(c) + QStringLiteral(" choice: ") + c->currentText()
                             + QStringLiteral(" enabled=%1").arg(c->isEnabled());
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (seen)
                lines << path(l) + QStringLiteral(" label: ") + l->text();
        } else if (auto* t = qobject_cast<QTreeWidget*>(w)) {
            QStringList selected;
            for (const QTreeWidgetItem* n : t->selectedItems())
                selected << AccountTree::Key(n);
            lines << path(t) + QStringLiteral(" current node: ")
                         + (t->currentItem() ? AccountTree::Key(t->currentItem()) : QStringLiteral("none"));
            lines << path(t) + QStringLiteral(" highlighted: ") + selected.join(u',');
            // Counts the items at every depth that match the wildcard, not only the top-level
            // ones.
            lines << path(t) + QStringLiteral(" nodes: %1").arg(t->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive).size());
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            QAbstractItemModel* m = v->model();
            if (!m)
                continue;
            // selectedIndexes gives one index per selected cell, so the set reduces them to
            // distinct rows in ascending order. A whole selected row of 5 columns becomes one
            // number.
            std::set<int> selected;
            if (v->selectionModel())
                for (const QModelIndex& i : v->selectionModel()->selectedIndexes())
                    selected.insert(i.row());
            QStringList rows;
            for (int r : selected)
                rows << QString::number(r);
            // GridBase keeps its own current row in Row(), which is preferred over the view's
            // current index.
            auto* grid = qobject_cast<GridBase*>(v);
            lines << path(v) + QStringLiteral(" rows: %1 current row: %2 selected: %3")
                                   .arg(m->rowCount())
                                   .arg(grid ? grid->Row() : v->currentIndex().row())
                                   .arg(rows.join(u','));
            // Only the first 8 rows are written out, so large grids keep snapshots short.
            for (int r = 0; r < std::min(m->rowCount(), 8); ++r) {
                QStringList cells;
                for (int c = 0; c < m->columnCount(); ++c)
                    cells << m->index(r, c).data().toString();
                lines << path(v) + QStringLiteral(" row %1: ").arg(r) + cells.join(QStringLiteral(" | "));
            }
        }
    }
}

// True when o or any of its ancestors is a child window frame.
bool insideChildWindow(const QObject* o)
{
    for (; o; o = o->parent())
        if (qobject_cast<const QMdiSubWindow*>(o))
            return true;
    return false;
}

} // namespace

namespace WindowSnapshot {

QStringList Of(const AMenu& menu, const char* only)
{
    QStringList lines;
    QMdiArea* area = menu.ChildArea();
    // The overview of order, front window, main actions and dialogs is written only for a full
    // snapshot.
    if (!only) {
        QStringList order;
        // StackingOrder lists the back window first. A hidden child window is kept in the list but
        // marked.
        for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::StackingOrder))
            order << sub->widget()->objectName() + (sub->isVisible() ? QString() : QStringLiteral(" (hidden)"));
        lines << QStringLiteral("child windows, back to front: ") + order.join(QStringLiteral(", "));
        lines << QStringLiteral("in front: ")
                     + (area->activeSubWindow() ? area->activeSubWindow()->widget()->objectName() : QStringLiteral("none"));
        // Actions inside a child window are left out here because describeWindow lists them under
        // that window.
        for (QAction* a : menu.findChildren<QAction*>())
            if (!a->objectName().isEmpty() && !insideChildWindow(a))
                lines << QStringLiteral("AMenu/") + a->objectName()
                             + QStringLiteral(" action enabled=%1 visible=%2").arg(a->isEnabled()).arg(a->isVisible());
        // The remaining visible named top-level windows are the dialogs open on top of the
        // program, each described as a window of its own.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &menu && top->isVisible() && !top->objectName().isEmpty()
                && !top->objectName().startsWith(QLatin1String("qt_")))
                describeWindow(top, top->objectName(), lines);
    }
    // Child windows come in the area's default order. When only is given, the one whose widget has
    // that name is described whether or not it is visible.
    for (QMdiSubWindow* sub : area->subWindowList()) {
        QWidget* w = sub->widget();
        if (!only || w->objectName() == QLatin1String(only))
            describeWindow(w, w->objectName(), lines);
    }
    return lines;
}

} // namespace WindowSnapshot
