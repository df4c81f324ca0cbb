#pragma once

#include "foundation/BusyCursor.h"

#include <QPointer>
#include <optional>

class QWidget;

// The hourglass while a long step runs, and the pointer as it was after it, however the step
// ends. Over the whole program (a BusyCursor), or over one window only; nothing where the
// program has no screen (a test without windows).
class WaitCursor
{
public:
    // Over the whole program.
    WaitCursor();
    // Over the window only (none: no hourglass); the window repaints first, so the hourglass
    // shows before the step takes the thread.
    explicit WaitCursor(QWidget* window);
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    QPointer<QWidget> m_window;
    std::optional<BusyCursor> m_program;
};
