#pragma once

#include <QString>
#include <functional>

struct DaoError;

// What windows do with the engine's errors and a refused amount: shown at once, in the
// program's boxes, with the window left as it was.
namespace modCommon {

// A refusal (RefusedUnlessBroken: a lock, a full disk, an I/O error): its message is shown
// (critical, program title) and the caller goes on to report a failure, the window kept as it
// is. Any other error ends the program through FatalError.
void FatalUnlessRefusal(const QString& ProcName, const DaoError& error);
// Runs work in one workspace transaction (TransactionOutcome) and shows a refusal; True when
// it was committed.
bool InOneTransaction(const std::function<void()>& work);
// Runs a step of a window that reads or writes the file: a database error stops it there, is
// shown (critical, program title) and gives False, so the window stays with what was typed.
// Nothing is rolled back here; work that writes more than once belongs in InOneTransaction.
bool ShowsEngineErrors(const std::function<void()>& work);
// The warning for a typed text that is not an amount (InvalidAmount; style 48, the program's
// title). Every amount field of the program (DDCalc) refuses a text this way.
void RefuseAmount(const QString& typed);

} // namespace modCommon
