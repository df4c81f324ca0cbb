#pragma once

#include "foundation/EngineError.h"

#include <QString>
#include <functional>

struct DaoError;

// What windows do with the engine's errors and a refused amount: shown at once through the
// dialogue in use, with the window left as it was.
namespace WindowSteps {

// An engine error as EngineError::Note describes it; the button pressed.
int ShowEngineError(const DaoError& error, const EngineError::Box& box = {});
int ShowEngineError(int number, const QString& description, const EngineError::Box& box = {});
// An error the file gave a window's step. A refusal (modCommon::RefusedUnlessBroken: a lock, a
// full disk, an I/O error) is shown (critical, program title) and the caller goes on to report a
// failure, the window kept as it is; a database that cannot be used ends the program.
void ShowUnlessBroken(const QString& ProcName, const DaoError& error);
// Runs a step of a window that reads or writes the file: a database error stops it there, is
// shown (critical, program title) and gives False, so the window stays with what was typed; a
// damaged file ends the program instead. Nothing is rolled back here; work that writes more
// than once belongs in modCommon::TransactionOutcome.
bool ShowsEngineErrors(const std::function<void()>& work);
// The warning for a typed text that is not an amount (InvalidAmount; style 48, the program's
// title). Every amount field of the program (DDCalc) refuses a text this way.
void RefuseAmount(const QString& typed);

} // namespace WindowSteps
