/*
 * Shows an outcome's notes one by one, in the order they were added. A note marked standard goes
 * to the platform's box; any other goes to the program's box, titled with the program's title
 * unless the note gives one.
 */
#include "foundation/OutcomeBoxes.h"

#include "foundation/Globals.h"
#include "foundation/StandardBoxes.h"

namespace OutcomeBoxes {

int Show(const Outcome::Note& note)
{
    // The platform's box gets the title exactly as the note holds it, even when it is empty.
    if (note.standard)
        return StandardBoxes::Message(note.text, note.style, note.title);
    return AppMessageBox.Show(note.text, note.style, note.title.isEmpty() ? ProgramTitle() : note.title);
}

void Show(const Outcome& outcome)
{
    // Each note's pressed button is dropped, so this overload suits notices and not questions.
    for (const Outcome::Note& note : outcome.messages())
        Show(note);
}

} // namespace OutcomeBoxes
