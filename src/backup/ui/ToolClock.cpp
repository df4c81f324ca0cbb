/*
 * Provides today's date through a replaceable object: current() returns an installed clock if
 * there is one, or else a static clock that reads QDate::currentDate.
 */
#include "backup/ui/ToolClock.h"

namespace {

class SystemToolClock final : public ToolClock
{
public:
    QDate today() override { return QDate::currentDate(); }
};

SystemToolClock g_real;
ToolClock* g_current = nullptr;

} // namespace

ToolClock& ToolClock::current()
{
    return g_current ? *g_current : g_real;
}

void ToolClock::install(ToolClock* clock)
{
    g_current = clock;
}
