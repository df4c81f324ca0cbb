/*
 * Builds Outcome values. Silent makes an outcome of the given kind with no messages, and each
 * named factory adds its one note to it.
 */
#include "foundation/Outcome.h"

Outcome Outcome::Refused(const QString& text, int style)
{
    return Refused(Note{text, style});
}

Outcome Outcome::Refused(const Note& note)
{
    Outcome outcome = Silent(Kind::Refused);
    // The note is added whole, so its title and captions are kept.
    outcome.add(note);
    return outcome;
}

Outcome Outcome::NothingToDo(const QString& text, int style)
{
    Outcome outcome = Silent(Kind::NothingToDo);
    outcome.addMessage(text, style);
    return outcome;
}

void Outcome::addMessages(const Outcome& other)
{
    // The other outcome's messages are appended after this outcome's own, in their original order,
    // while this outcome keeps its kind.
    m_messages.insert(m_messages.end(), other.m_messages.begin(), other.m_messages.end());
}

Outcome Outcome::Question(const QString& text, int style)
{
    Outcome outcome = Silent(Kind::Question);
    outcome.addMessage(text, style);
    return outcome;
}

Outcome Outcome::Silent(Kind kind)
{
    // The default-constructed outcome supplies everything except its kind.
    Outcome outcome;
    outcome.m_kind = kind;
    return outcome;
}
