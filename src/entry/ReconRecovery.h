#pragma once

#include <QString>

// What a reconciliation cut off by the end of the program leaves behind, cleared as soon as it
// safely can be. Each call gives the message to show, or an empty text when all went well. A
// damaged file ends the program.
namespace ReconRecovery {

enum OnError { TellError, RaiseError };

// The saved reports of completed reconciliations that are not in the program folder yet are
// put there; the message names each that still cannot be written, with the reason, or the
// engine's error. RaiseError lets the engine's error go to the caller instead, for a window's
// load that closes on it with one box.
QString PutReportsInPlace(OnError onError = TellError);

// At the start of the program: the placeholders go when no reconciliation runs on the file
// anywhere (otherwise they wait, left out of every balance), then the reports as above.
QString AtStartUp();

} // namespace ReconRecovery
