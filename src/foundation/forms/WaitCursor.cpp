/*
 * Shows the hourglass for one scope: over the program through a held BusyCursor, or on one window.
 * The window's cursor is unset at destruction unless the window is gone.
 */
#include "foundation/forms/WaitCursor.h"

#include <QApplication>
#include <QCursor>
#include <QWidget>

WaitCursor::WaitCursor()
{
    m_program.emplace();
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
    if (m_window)
        m_window->unsetCursor();
}
