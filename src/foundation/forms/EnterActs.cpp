/*
 * Lets Return or keypad Enter on an item view run a given action by installing a key filter on the
 * view, and stops the key there.
 */
#include "foundation/forms/EnterActs.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QKeyEvent>

namespace {

class EnterFilter : public QObject
{
public:
    // Parented to the view, so the filter is deleted along with the view.
    EnterFilter(QAbstractItemView* view, std::function<void()> action)
        : QObject(view)
        , m_view(view)
        , m_action(std::move(action))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Keys typed into a cell's editor go to the editor, not to the view.
        if (watched != m_view || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        m_action();
        // Returning true keeps the key from reaching the view and its parents.
        return true;
    }

private:
    QAbstractItemView* m_view;
    std::function<void()> m_action;
};

} // namespace

namespace EnterActs {

void AsDoubleClick(QAbstractItemView* view, std::function<void()> action)
{
    view->installEventFilter(new EnterFilter(view, std::move(action)));
}

} // namespace EnterActs
