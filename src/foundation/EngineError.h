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
    bool standard = false; // the platform's own box (StandardBoxes) instead of the program's
    QString title;         // empty: the program's title
};

QString Text(int number, const QString& description, Form form);
// The box for the error, to hand back in an Outcome (a window shows it with EngineError::Show,
// foundation/forms/OutcomeBoxes.h).
Outcome::Note Note(int number, const QString& description, const Box& box = {});
Outcome::Note Note(const DaoError& error, const Box& box = {});

} // namespace EngineError
