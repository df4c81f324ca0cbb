/*
 * Filters the whole application's mouse events for a short time after a closing click. Arm
 * installs the single guard as an application-wide event filter and records where and when the
 * closing event happened. eventFilter swallows a press close enough in time and place, together
 * with its release, and then removes itself. Any other press removes the filter at once and goes
 * through. A timer of the double-click interval plus 200 ms removes the filter if no matching
 * press has begun.
 */
#include "foundation/login/ClickThroughGuard.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyleHints>

ClickThroughGuard::ClickThroughGuard()
{
    // Once the double-click time has passed in the room too, nothing more can belong to it.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (!m_holding)
            disarm();
    });
}

ClickThroughGuard& ClickThroughGuard::instance()
{
    // Created once on the heap and never deleted in this code, so the same guard serves every
    // arming until exit.
    static ClickThroughGuard* guard = new ClickThroughGuard;
    return *guard;
}

void ClickThroughGuard::Arm(const QMouseEvent& closing)
{
    ClickThroughGuard& g = instance();
    // Installed only when not already armed, so arming twice never adds the filter twice.
    if (!g.m_armed)
        qApp->installEventFilter(&g);
    g.m_armed = true;
    g.m_at = closing.globalPosition();
    g.m_time = closing.timestamp();
    g.m_pressSeen = false;
    g.m_holding = false;
    g.m_timer.start(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 200);
}

bool ClickThroughGuard::Armed()
{
    return instance().m_armed;
}

void ClickThroughGuard::disarm()
{
    m_armed = false;
    m_holding = false;
    m_timer.stop();
    qApp->removeEventFilter(this);
}

bool ClickThroughGuard::inTime(const QMouseEvent& event) const
{
    // The first test keeps an event older than the closing one from wrapping round in the unsigned
    // subtraction. With a 400 ms interval, a press 399 ms later is in time, and one 400 ms later
    // is not.
    return event.timestamp() >= m_time
           && event.timestamp() - m_time < quint64(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

bool ClickThroughGuard::partOfTheDoubleClick(const QMouseEvent& event) const
{
    const int distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    const QPointF moved = event.globalPosition() - m_at;
    return inTime(event) && qAbs(moved.x()) <= distance && qAbs(moved.y()) <= distance;
}

bool ClickThroughGuard::eventFilter(QObject*, QEvent* event)
{
    if (!m_armed)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        m_pressSeen = true;
        if (m_holding || partOfTheDoubleClick(mouse)) {
            m_holding = true;
            return true;
        }
        // A click of its own.
        disarm();
        return false;
    }
    case QEvent::MouseButtonRelease: {
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        if (m_holding) {
            disarm();
            return true;
        }
        // The release of the closing click itself, when the window closed on its press.
        return !m_pressSeen && inTime(mouse);
    }
    default:
        return false;
    }
}
