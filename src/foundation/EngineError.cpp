/*
 * Turns engine errors into message-box notes and refusals. Every path that takes a DaoError first
 * passes it through EndIfDamaged, so a damaged file ends the program before any box is built.
 */
#include "foundation/EngineError.h"

#include "foundation/Globals.h"
#include "foundation/modCommon.h"
#include "platform/db/DaoError.h"

namespace EngineError {

QString Text(int number, const QString& description, Form form)
{
    if (form == Form::Description)
        return description;
    // For example, number 42 with "locked" gives "Error 42 - locked".
    return QStringLiteral("Error ") + QString::number(number) + QStringLiteral(" - ") + description;
}

Outcome::Note Note(int number, const QString& description, const Box& box)
{
    // An empty box title falls back to the program's title.
    const QString title = box.title.isEmpty() ? ProgramTitle() : box.title;
    return Outcome::Note{box.lead + Text(number, description, box.form), box.style, title, box.captions};
}

Outcome::Note Note(const DaoError& error, const Box& box)
{
    // Checked before building the note, so a damaged file never gets a box.
    EndIfDamaged(QStringLiteral("EngineError"), error);
    return Note(error.number, error.description, box);
}

Outcome Refused(const QString& ProcName, const DaoError& error, const Box& box)
{
    // Damage ends the program here. Of the errors that remain, only Kind::Other is logged, and
    // every error is returned as a refusal with its note.
    EndIfDamaged(ProcName, error);
    // Not the file's passing state but the work itself: kept in the log for whoever looks into it.
    if (error.kind() == DaoError::Kind::Other)
        modCommon::LogError(ProcName, error.number, error.description);
    return Outcome::Refused(Note(error, box));
}

void EndIfDamaged(const QString& ProcName, const DaoError& error)
{
    if (error.kind() == DaoError::Kind::Damage)
        modCommon::FatalError(ProcName, error);
}

} // namespace EngineError
