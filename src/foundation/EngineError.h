#pragma once

#include "foundation/Outcome.h"
#include "platform/core/BoxCodes.h"

#include <QString>

struct DaoError;

// The one way an engine error reaches the user. Most places show its description alone; a few
// (the reports, a settings save, the end of the program) show "Error <n> - <description>".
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
// WindowSteps::ShowEngineError, foundation/forms/WindowSteps.h).
Outcome::Note Note(int number, const QString& description, const Box& box = {});
Outcome::Note Note(const DaoError& error, const Box& box = {});

} // namespace EngineError
