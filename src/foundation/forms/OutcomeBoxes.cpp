/*
 * Shows the notes a service hands back. A note marked standard goes to the platform's box through
 * StandardBoxes. Any other note goes to AppMessageBox, which is given the program's title when the
 * note has none. ProgramDialogue offers the same showing, plus a save-file dialog, as one
 * RunDialogue. EngineError::Show builds a Note from an error and shows it through the same path.
 */
#include "foundation/forms/OutcomeBoxes.h"

#include "foundation/Globals.h"
#include "foundation/RunDialogue.h"
#include "foundation/forms/StandardBoxes.h"
#include "platform/core/StdDialogs.h"

namespace {

class ProgramDialogue final : public RunDialogue
{
public:
    int Show(const Outcome::Note& note) override { return OutcomeBoxes::Show(note); }
    QString SaveFileName(QWidget* parent, const QString& caption, const QString& filter) override
    {
        return StdDialogs::current().getSaveFileName(parent, caption, QString(), filter);
    }
};

} // namespace

namespace OutcomeBoxes {

int Show(const Outcome::Note& note)
{
    if (note.standard)
        return StandardBoxes::Message(note.text, note.style, note.title);
    return AppMessageBox.Show(note.text, note.style, note.title.isEmpty() ? ProgramTitle() : note.title);
}

void Show(const Outcome& outcome)
{
    for (const Outcome::Note& note : outcome.messages())
        Show(note);
}

RunDialogue& Dialogue()
{
    // A function-local static, so every caller gets the same object for the whole run.
    static ProgramDialogue dialogue;
    return dialogue;
}

} // namespace OutcomeBoxes

namespace EngineError {

int Show(const DaoError& error, const Box& box)
{
    return OutcomeBoxes::Show(Note(error, box));
}

int Show(int number, const QString& description, const Box& box)
{
    return OutcomeBoxes::Show(Note(number, description, box));
}

} // namespace EngineError
