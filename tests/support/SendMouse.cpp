#include "TestSeams.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

// Beside the GUI tests' main: the only seam that needs Widgets.
void sendMouse(QWidget* w, QEvent::Type type, QPoint local, QPoint screen, quint64 at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, local, screen, Qt::LeftButton, held, Qt::NoModifier);
    e.setTimestamp(at);
    QApplication::sendEvent(w, &e);
}
