#pragma once

#include <QDate>

// Today's date as the backup tool sees it, replaceable so tests can fix it.
class ToolClock
{
public:
    virtual ~ToolClock() = default;
    virtual QDate today() = 0;

    static ToolClock& current();
    // Installs a replacement (not owned); nullptr restores the system clock.
    static void install(ToolClock* clock);
};
