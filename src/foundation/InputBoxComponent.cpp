/*
 * Asks for one line of text through the dialogue in use, applying the length cap and the program
 * title, and records whether the user cancelled.
 */
#include "foundation/InputBoxComponent.h"

#include "foundation/Dialogue.h"
#include "foundation/Globals.h"

QString InputBoxComponent::Show(const QString& Prompt, int MaxLength, const QVariant& Default, const QVariant& Title)
{
    // A MaxLength of 0 or below becomes 32767; with 5, a default of "abcdefg" is offered as
    // "abcde".
    const int maxLength = MaxLength > 0 ? MaxLength : 32767;
    const QString title = Title.isNull() || Title.toString().isEmpty() ? ProgramTitle() : Title.toString();
    const std::optional<QString> answer =
        Dialogue::current().Ask({Prompt, title, Default.toString().left(maxLength), maxLength});
    m_cancelled = !answer.has_value();
    // The answer is cut to the cap again, since the dialogue may return more.
    return answer ? answer->left(maxLength) : QString();
}
