/*
 * Keeps one process-wide Dialogue pointer that windows or tests install. Every call reaches it
 * through current(), which falls back to a built-in Closed dialogue when none is installed.
 */
#include "foundation/Dialogue.h"

#include "foundation/Globals.h"

namespace {

// Nobody to ask: every box closed at once, no file chosen.
class Closed final : public Dialogue
{
public:
    // Each box gets the answer BoxCodes gives for closing a box of that style.
    int ShowNote(const Outcome::Note& note) override { return BoxCodes::closedAnswer(note.style); }
    std::optional<QString> Ask(const Input&) override { return std::nullopt; }
    QString Choose(const FileChoice&) override { return {}; }
};

// A function-local static, so the pointer starts as nullptr before any install.
Dialogue*& installed()
{
    static Dialogue* dialogue = nullptr;
    return dialogue;
}

} // namespace

int Dialogue::Show(const Outcome::Note& note)
{
    // Only a program-captioned note with an empty title is copied and given the program's title;
    // any other note goes through unchanged.
    if (note.captions != BoxCodes::Captions::Program || !note.title.isEmpty())
        return ShowNote(note);
    Outcome::Note titled = note;
    titled.title = ProgramTitle();
    return ShowNote(titled);
}

Dialogue& Dialogue::current()
{
    static Closed closed;
    return installed() ? *installed() : closed;
}

Dialogue* Dialogue::install(Dialogue* dialogue)
{
    Dialogue* before = installed();
    installed() = dialogue;
    return before;
}

bool ShowOutcome(const Outcome& outcome)
{
    // Each note is shown in order, and the pressed buttons are ignored; only done() decides the
    // result.
    for (const Outcome::Note& note : outcome.messages())
        Dialogue::current().Show(note);
    return outcome.done();
}
