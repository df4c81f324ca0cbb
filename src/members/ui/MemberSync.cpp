#include "members/ui/MemberSync.h"

#include "foundation/Dialogue.h"
#include "foundation/Globals.h"
#include "foundation/forms/WaitCursor.h"
#include "members/sync/MemberImport.h"
#include "platform/core/BoxCodes.h"

namespace MemberSync {

void Run(const QString& question, const std::function<Outcome()>& import)
{
    // Only Yes runs it: a box closed without an answer replaces no member either.
    if (AppMessageBox.Show(question, BoxCodes::YesNoQuestion) != BoxCodes::Yes)
        return;
    // The closing message shows under the hourglass, as the import left it.
    WaitCursor wait;
    ShowOutcome(import());
}

void Full()
{
    Run(MemberImport::FullSyncQuestion(), [] { return MemberImport().FullSync(); });
}

void Part()
{
    Run(MemberImport::PartSyncQuestion(), [] { return MemberImport().PartSync(); });
}

} // namespace MemberSync
