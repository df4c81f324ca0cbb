#pragma once

#include <QString>

// What a reconciliation cut off by the end of the program leaves behind, cleared as soon as it
// safely can be. Each call gives the message to show, or an empty text when all went well.
namespace ReconRecovery {

enum OnRefusal { TellRefusal, RaiseRefusal };

// The saved reports of completed reconciliations that are not in the program folder yet are
// put there; the message names each that still cannot be written, with the reason. RaiseRefusal
// lets a refusal of the file (a lock, a full disk, a disk error) and a damaged file go to the
// caller instead, for a window's load that closes on it with one box.
QString PutReportsInPlace(OnRefusal onRefusal = TellRefusal);

// At the start of the program: the placeholders go when no reconciliation runs on the file
// anywhere (otherwise they wait, left out of every balance), then the reports as above.
QString AtStartUp();

} // namespace ReconRecovery
