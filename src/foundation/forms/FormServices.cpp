#include "foundation/forms/FormServices.h"
#include "foundation/forms/FormLoad.h"

#include "foundation/Globals.h"
#include "foundation/modCommon.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>

namespace {

QPointer<QWidget>& mainWindowRef()
{
    static QPointer<QWidget> w;
    return w;
}

QPointer<QMdiArea>& childAreaRef()
{
    static QPointer<QMdiArea> a;
    return a;
}

void moveToCentre(QWidget* w)
{
    const QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect s = screen->geometry();
    const QSize size = w->frameGeometry().size();
    w->move(s.x() + (s.width() - size.width()) / 2, s.y() + (s.height() - size.height()) / 2);
}

// A form is placed before it is translated, and its layout shrinks or grows to the translated
// captions only when it is first shown; it is centred again then, by the size it really has.
class RecentreOnShow : public QObject
{
public:
    explicit RecentreOnShow(QWidget* form) : QObject(form), m_placedSize(form->frameGeometry().size())
    {
        setObjectName(QStringLiteral("vpRecentreOnShow"));
        form->installEventFilter(this);
    }
    void placed(QWidget* form) { m_placedSize = form->frameGeometry().size(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != parent())
            return false;
        auto* form = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && !m_shown) {
            m_shown = true;
            if (form->frameGeometry().size() != m_placedSize)
                moveToCentre(form);
            // Tab bars and grids settle their sizes in the events that follow the showing.
            QTimer::singleShot(0, this, [this, form] {
                form->removeEventFilter(this);
                deleteLater();
            });
        } else if (event->type() == QEvent::Resize && m_shown) {
            moveToCentre(form);
        }
        return false;
    }

private:
    QSize m_placedSize;
    bool m_shown = false;
};

void centreOnScreen(QWidget* w)
{
    moveToCentre(w);
    if (w->isVisible())
        return;
    if (QObject* pending = w->findChild<QObject*>(QStringLiteral("vpRecentreOnShow"), Qt::FindDirectChildrenOnly))
        static_cast<RecentreOnShow*>(pending)->placed(w);
    else
        new RecentreOnShow(w);
}

void translateAction(QAction* a)
{
    if (a->isSeparator())
        return;
    // Tool tip first, then caption, as for a toolbar button.
    if (a->toolTip().contains(u'|'))
        a->setToolTip(txt(a->toolTip()));
    a->setText(txt(a->text()));
}

void translateGrid(QTableView* grid)
{
    QAbstractItemModel* model = grid->model();
    if (!model)
        return;
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString caption = model->headerData(c, Qt::Horizontal).toString();
        if (caption.contains(u'|'))
            model->setHeaderData(c, Qt::Horizontal, txt(caption));
    }
}

void translateTabs(QTabBar* bar)
{
    for (int i = 0; i < bar->count(); ++i)
        bar->setTabText(i, txt(bar->tabText(i)));
}

// One control of the walk; kinds not listed (combo boxes, date pickers, status bars, ...) are
// left alone.
void translateControl(QObject* o, QSet<QObject*>& done)
{
    if (done.contains(o))
        return;
    done.insert(o);
    if (auto* a = qobject_cast<QAction*>(o)) {
        translateAction(a);
    } else if (auto* bar = qobject_cast<QToolBar*>(o)) {
        for (QAction* barAction : bar->actions()) {
            if (!done.contains(barAction)) {
                done.insert(barAction);
                translateAction(barAction);
            }
        }
    } else if (auto* b = qobject_cast<QAbstractButton*>(o)) {
        // A toolbar's own buttons show their action's texts.
        auto* tb = qobject_cast<QToolButton*>(b);
        if (!(tb && tb->defaultAction()))
            b->setText(txt(b->text()));
    } else if (auto* l = qobject_cast<QLabel*>(o)) {
        if (!l->pixmap().isNull())
            l->setToolTip(txt(l->toolTip()));
        else
            l->setText(txt(l->text()));
    } else if (auto* g = qobject_cast<QGroupBox*>(o)) {
        g->setTitle(txt(g->title()));
    } else if (auto* e = qobject_cast<QLineEdit*>(o)) {
        // The edit inside a combo box or a date picker is not a text box of the form.
        QObject* p = e->parent();
        if (!qobject_cast<QAbstractSpinBox*>(p) && !qobject_cast<QComboBox*>(p))
            e->setText(txt(e->text()));
    } else if (auto* t = qobject_cast<QTabWidget*>(o)) {
        translateTabs(t->tabBar());
        done.insert(t->tabBar());
    } else if (auto* tabBar = qobject_cast<QTabBar*>(o)) {
        translateTabs(tabBar);
    } else if (auto* grid = qobject_cast<QTableView*>(o)) {
        translateGrid(grid);
    }
}

// Tells its form each time the form becomes the active child window, or the active window
// when it stands alone.
class ActivationWatcher : public QObject
{
public:
    ActivationWatcher(QWidget* form, std::function<void()> onActivate, bool firstShowing)
        : QObject(form), m_form(form), m_onActivate(std::move(onActivate))
    {
        setObjectName(QStringLiteral("vpActivationWatcher"));
        auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        if (sub && sub->mdiArea()) {
            m_previousActive = sub->mdiArea()->activeSubWindow();
            // Watched before its first showing: the activation that comes with it is no return.
            if (!sub->isVisible() && !firstShowing)
                m_previousActive = sub;
            connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* active) {
                if (!active)
                    return;
                const bool returned = active == sub && m_previousActive != sub;
                m_previousActive = active;
                if (returned)
                    m_onActivate();
            });
            // The area activates a new child window as it adds it, before the form shows.
            if (firstShowing && m_previousActive == sub)
                QTimer::singleShot(0, this, [this] { m_onActivate(); });
        } else {
            form->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_form && event->type() == QEvent::ActivationChange && m_form->isWindow()
            && m_form->isActiveWindow())
            m_onActivate();
        return false;
    }

private:
    QWidget* m_form;
    std::function<void()> m_onActivate;
    QPointer<QMdiSubWindow> m_previousActive;
};

// Child windows fill the main window's client area when they open; those that still fill it
// follow it when the main window is resized, so that nothing of them lies out of reach (a
// panel too tall for the smaller room scrolls instead).
class FillFollower : public QObject
{
public:
    explicit FillFollower(QMdiArea* area) : QObject(area), m_area(area), m_viewport(area->viewport())
    {
        setObjectName(QStringLiteral("vpFillFollower"));
        m_viewport->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The viewport's last events come while the area is being destroyed, when it is no
        // longer a scroll area: nothing of it is called until the event is a resize.
        if (event->type() == QEvent::Resize && watched == m_viewport) {
            const auto* resize = static_cast<QResizeEvent*>(event);
            const QRect filled(QPoint(0, 0), resize->oldSize());
            for (QMdiSubWindow* sub : m_area->subWindowList()) {
                if (sub->geometry() == filled && !sub->isMaximized() && !sub->isMinimized())
                    sub->setGeometry(QRect(QPoint(0, 0), resize->size()));
            }
        }
        return false;
    }

private:
    QMdiArea* m_area;
    QWidget* m_viewport;
};

} // namespace

namespace modCommon {

void SetMainWindow(QWidget* mainWindow, QMdiArea* childArea)
{
    mainWindowRef() = mainWindow;
    childAreaRef() = childArea;
    if (childArea && !childArea->findChild<FillFollower*>(QStringLiteral("vpFillFollower"), Qt::FindDirectChildrenOnly))
        new FillFollower(childArea);
}

QWidget* MainWindow()
{
    return mainWindowRef();
}

QMdiArea* ChildArea()
{
    return childAreaRef();
}

void PositionForm(QWidget* Frm)
{
    if (!Frm)
        return;
    QWidget* main = MainWindow();
    if (Frm == main) {
        centreOnScreen(Frm);
        return;
    }
    if (auto* sub = qobject_cast<QMdiSubWindow*>(Frm->parentWidget())) {
        if (QMdiArea* area = sub->mdiArea())
            sub->setGeometry(QRect(QPoint(0, 0), area->viewport()->size()));
    } else {
        centreOnScreen(Frm);
    }
    if (main)
        Frm->setWindowIcon(main->windowIcon());
}

void FixSize(QWidget* Frm)
{
    if (!Frm)
        return;
    const QSize size = Frm->size().expandedTo(Frm->minimumSizeHint());
    // A layout left to its default would lower the minimum again when a caption changes.
    if (QLayout* layout = Frm->layout())
        layout->setSizeConstraint(QLayout::SetNoConstraint);
    Frm->setFixedSize(size);
}

void TranslateForm(QWidget* Frm)
{
    if (!Frm)
        return;
    Frm->setWindowTitle(txt(Frm->windowTitle()));
    QSet<QObject*> done;
    // Menus and toolbars of a main window hold actions that other widgets own; the walk in
    // creation order reaches the menus through their actions.
    const QList<QObject*> all = Frm->findChildren<QObject*>();
    for (QObject* o : all) {
        if (auto* menu = qobject_cast<QMenu*>(o)) {
            translateControl(menu->menuAction(), done);
            for (QAction* a : menu->actions())
                translateControl(a, done);
            continue;
        }
        translateControl(o, done);
    }
}

namespace {

// Styled and laid out at its place as a showing would, so a load that reads where its controls
// stand finds them there.
void settleUnshown(QMdiSubWindow* sub, QWidget* form)
{
    sub->ensurePolished();
    for (QWidget* w : {static_cast<QWidget*>(sub), form})
        if (QLayout* layout = w->layout())
            layout->activate();
}

// A child window whose load failed leaves the area before it goes: closed inside it, the area
// would activate another window and change which one is in front. Not one of its windows
// any more, it goes at the next turn of the event loop.
void dropUnshown(QMdiArea* area, QMdiSubWindow* sub)
{
    if (sub->isVisible())
        return;
    area->removeSubWindow(sub);
    sub->deleteLater();
}

} // namespace

QMdiSubWindow* ShowChild(QWidget* Frm)
{
    QMdiArea* area = ChildArea();
    if (!Frm || !area)
        return nullptr;
    auto* sub = qobject_cast<QMdiSubWindow*>(Frm->parentWidget());
    if (!sub) {
        sub = area->addSubWindow(Frm);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowIcon(Frm->windowIcon());
        PositionForm(Frm);
    }
    // Loaded before it is shown: a load the file refuses has told so and closes the window,
    // which is never seen half built nor takes the front from the window the user was in.
    if (auto* form = dynamic_cast<LoadsBeforeShowing*>(Frm)) {
        settleUnshown(sub, Frm);
        bool loaded = false;
        try {
            loaded = form->LoadBeforeShowing();
        } catch (...) {
            dropUnshown(area, sub);
            throw;
        }
        if (!loaded) {
            dropUnshown(area, sub);
            return nullptr;
        }
    }
    sub->show();
    Frm->show();
    area->setActiveSubWindow(sub);
    sub->raise();
    return sub;
}

void WatchActivation(QWidget* Frm, std::function<void()> onActivate, bool firstShowing)
{
    if (!Frm || Frm->findChild<ActivationWatcher*>(QStringLiteral("vpActivationWatcher"), Qt::FindDirectChildrenOnly))
        return;
    new ActivationWatcher(Frm, std::move(onActivate), firstShowing);
}

void FitToColumn(QLineEdit* Box, const QString& Table, const QString& Column)
{
    // A box that feeds two columns takes the narrower.
    const int width = ColumnWidth(Table, Column);
    if (width > 0 && width < Box->maxLength())
        Box->setMaxLength(width);
}

} // namespace modCommon
