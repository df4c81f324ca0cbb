#include "members/ui/MemberSync.h"

#include "foundation/forms/OutcomeBoxes.h"
#include "foundation/forms/WaitCursor.h"
#include "members/sync/MemberImport.h"
#include "platform/core/BoxCodes.h"

namespace MemberSync {

void Run(const QString& question, const std::function<Outcome()>& import)
{
    if (OutcomeBoxes::Show(Outcome::Note{question, BoxCodes::YesNoQuestion, false, {}}) == BoxCodes::No)
        return;
    // The closing message shows under the hourglass, as the import left it.
    WaitCursor wait;
    OutcomeBoxes::Show(import());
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
