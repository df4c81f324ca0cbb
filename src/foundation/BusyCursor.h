#pragma once

// The hourglass over the whole program while a long step runs, and the pointer as it was after
// it, however the step ends; nothing where the program has no screen (a test without windows).
// Needs no Widgets, so steps below the windows can show it; a window's own hourglass is
// WaitCursor's (foundation/forms).
class BusyCursor
{
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool m_overridden = false;
};
