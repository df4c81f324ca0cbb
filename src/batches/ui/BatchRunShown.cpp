/*
 * Shows a run's messages in order and hands the report to the viewer just before message number
 * reportAfter.
 */
#include "batches/ui/BatchRunShown.h"
#include "foundation/Dialogue.h"


#include <utility>

namespace BatchRunShown {

void Show(BatchRun::Result result, const ReportViewer& viewer)
{
    const auto& messages = result.outcome.messages();
    // Going one step past the last message lets a report placed after every message still show.
    for (std::size_t i = 0; i <= messages.size(); ++i) {
        if (i == result.reportAfter && result.report && viewer)
            viewer(std::move(*std::exchange(result.report, std::nullopt)));
        if (i < messages.size())
            Dialogue::current().Show(messages[i]);
    }
}

} // namespace BatchRunShown
