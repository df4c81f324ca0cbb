#pragma once

#include <QString>

// How the report menu's options panel is set up for one report of its tree: which period is
// set, which controls are enabled and what the sort options and check boxes are captioned.
// Applied after the reset (period 0, every option disabled, opt1 chosen, captions and ticks
// kept).
struct ReportSetup
{
    // A check box or sort option of an entry: its caption (nullptr leaves the one it has) and
    // whether it is enabled.
    struct Control
    {
        const char* caption = nullptr;
        bool enabled = false;
    };
    enum Dates { NoDates = 0, DateFrom = 1, DateTo = 2, BothDates = DateFrom | DateTo };

    const char* key;
    int period = 0;
    bool periodEnabled = false; // cboPeriod
    int dates = NoDates;        // pickers enabled after the period is set
    Control opt1, opt2, opt3;   // opt3 is shown only when enabled
    Control pageBreaks, level, summary, summary2;
    bool filter = false;        // fraFilter shown
    bool accounts = false;      // cmdAccount enabled
    bool report = true;         // false: Print stays disabled
    bool exportDialog = false;  // the export dialog opens
};

namespace ReportSetups {
// The entry of a tree key, or nullptr for a group node (or no node).
const ReportSetup* Find(const QString& key);
} // namespace ReportSetups
