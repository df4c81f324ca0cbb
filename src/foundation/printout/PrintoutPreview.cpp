/*
 * Holds one process-wide preview callback in a function-local static; Show does nothing while none
 * is set.
 */
#include "foundation/printout/PrintoutPreview.h"

namespace PrintoutPreview {

namespace {

Window& window()
{
    static Window w;
    return w;
}

} // namespace

void setWindow(Window w)
{
    window() = std::move(w);
}

void Show(PrintedReport printed)
{
    if (window())
        window()(std::move(printed));
}

} // namespace PrintoutPreview
