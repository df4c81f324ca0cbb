#include "foundation/forms/WaitCursor.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

WaitCursor::WaitCursor()
    : m_overridden(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
{
    if (m_overridden)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::WaitCursor(QWidget* window)
    : m_window(window)
{
    if (m_window)
        m_window->setCursor(Qt::WaitCursor);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

WaitCursor::~WaitCursor()
{
    if (m_overridden)
        QGuiApplication::restoreOverrideCursor();
    if (m_window)
        m_window->unsetCursor();
}
