#pragma once

#include "foundation/Outcome.h"

#include <QStringList>

// The texts of an outcome's messages, in order.
inline QStringList Texts(const Outcome& outcome)
{
    QStringList texts;
    for (const Outcome::Note& note : outcome.messages())
        texts << note.text;
    return texts;
}
