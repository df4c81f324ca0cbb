#pragma once

#include <QObject>
#include <QPointF>
#include <QTimer>

class QMouseEvent;

// Keeps the rest of a mouse click from the windows below once the window that took the click
// has closed: a picker that closes on a click must not hand the second click of the user's
// double-click, or the release of its own click, to the window underneath. Armed with the
// place and time of the closing mouse event, it swallows what the platform would count as the
// rest of that double-click (a press within the double-click time and distance, with its
// double-click and release) and lets any other click through.
class ClickThroughGuard : public QObject
{
public:
    // After the closing event; arming again replaces the closing event.
    static void Arm(const QMouseEvent& closing);
    static bool Armed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ClickThroughGuard();
    static ClickThroughGuard& instance();
    bool inTime(const QMouseEvent& event) const;
    bool partOfTheDoubleClick(const QMouseEvent& event) const;
    void disarm();

    QTimer m_timer;
    QPointF m_at;
    quint64 m_time = 0;
    bool m_armed = false;
    bool m_pressSeen = false; // a press came after the closing event
    bool m_holding = false;   // that press was swallowed: its release goes too
};
