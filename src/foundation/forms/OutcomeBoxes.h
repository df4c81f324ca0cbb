#pragma once

#include "foundation/EngineError.h"
#include "foundation/Outcome.h"

class RunDialogue;

// Shows what a service handed back, in the boxes the service named, for the window that called
// it; and the dialogue a running service holds with the user through its window.
namespace OutcomeBoxes {

// The button pressed.
int Show(const Outcome::Note& note);
// Every message, in order.
void Show(const Outcome& outcome);
// The program's boxes and file dialogs, for a window to hand to a service that asks mid-run.
RunDialogue& Dialogue();

} // namespace OutcomeBoxes

// An engine error shown at once by a window, as EngineError::Note describes it; the button
// pressed.
namespace EngineError {

int Show(const DaoError& error, const Box& box = {});
int Show(int number, const QString& description, const Box& box = {});

} // namespace EngineError
