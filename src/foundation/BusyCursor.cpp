/*
 * Puts up the wait cursor for the lifetime of a BusyCursor and takes it down in the destructor,
 * only where the running application is a QGuiApplication.
 */
#include "foundation/BusyCursor.h"

#include <QCursor>
#include <QGuiApplication>

// A plain QCoreApplication has no cursor, so the flag is false there and both constructor and
// destructor do nothing.
BusyCursor::BusyCursor()
    : m_overridden(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
{
    if (m_overridden)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor()
{
    // Restores only what this object set, so Qt's stack of override cursors stays balanced.
    if (m_overridden)
        QGuiApplication::restoreOverrideCursor();
}
