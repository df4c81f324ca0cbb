#include "foundation/EngineError.h"

#include "foundation/Globals.h"
#include "platform/db/DaoError.h"

namespace EngineError {

QString Text(int number, const QString& description, Form form)
{
    if (form == Form::Description)
        return description;
    return QStringLiteral("Error ") + QString::number(number) + QStringLiteral(" - ") + description;
}

Outcome::Note Note(int number, const QString& description, const Box& box)
{
    const QString title = box.title.isEmpty() ? ProgramTitle() : box.title;
    return Outcome::Note{box.lead + Text(number, description, box.form), box.style, title, box.captions};
}

Outcome::Note Note(const DaoError& error, const Box& box)
{
    return Note(error.number, error.description, box);
}

} // namespace EngineError
