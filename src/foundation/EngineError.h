#pragma once

#include "foundation/Outcome.h"
#include "platform/core/BoxCodes.h"

#include <QString>

struct DaoError;

// The one way an engine error reaches the user, and the program's one rule for each kind of
// error (DaoError::Kind says which kind an error is):
// - a refusal (the file held by another program, a full disk, a disk or I/O error) and any other
//   error (a duplicate key, a record gone): the work is not done and nothing of it is kept; the
//   error is told once, in the box of the place that met it, and the window keeps what it shows
//   (a load closes its window; the start-up asks whether to try again);
// - damage: the program ends (modCommon::FatalError), never offered as something to try again,
//   and only once the work's transaction has let go of the file.
// Every box for an engine error is built by Note(const DaoError&), which keeps that rule itself.
// Most places show the description alone; a few (the reports, a settings save, the end of the
// program) show "Error <n> - <description>".
namespace EngineError {

enum class Form { Description, Numbered };

struct Box
{
    int style = BoxCodes::Critical;
    Form form = Form::Description;
    QString lead;          // shown before the error's text, as it stands
    QString title;         // empty: the program's title
    BoxCodes::Captions captions = BoxCodes::Captions::Program;
};

QString Text(int number, const QString& description, Form form);
// The box for the error, to hand back in an Outcome (a window shows it at once with
// WindowSteps::ShowEngineError, foundation/forms/WindowSteps.h). A damaged file gets no box: the
// program ends here.
Outcome::Note Note(const DaoError& error, const Box& box = {});
// The box for an error known only by its number and text (the end of the program's own box).
Outcome::Note Note(int number, const QString& description, const Box& box = {});
// The rule for a place that hands the error back: a refusal with its box, for the window to
// show (an error of the work itself, not of the file's passing state, is also logged under
// ProcName); a damaged file ends the program here, logged under ProcName.
[[nodiscard]] Outcome Refused(const QString& ProcName, const DaoError& error, const Box& box = {});
// The rule's end for a place that decides the rest itself: a damaged file ends the program,
// logged under ProcName; any other error returns.
void EndIfDamaged(const QString& ProcName, const DaoError& error);

} // namespace EngineError
