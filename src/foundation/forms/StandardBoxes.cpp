/*
 * Passes each platform box to whichever StdDialogs is current, so tests can answer every one of
 * them through a scripted instance.
 */
#include "foundation/forms/StandardBoxes.h"

#include "platform/widgets/StdDialogs.h"

namespace StandardBoxes {

int Message(const QString& prompt, int style, const QString& title)
{
    return StdDialogs::current().msgBox(prompt, style, title);
}

std::optional<QString> Input(const QString& prompt, const QString& title, const QString& defaultText, int maxLength)
{
    return StdDialogs::current().inputBox(prompt, title, defaultText, maxLength);
}

} // namespace StandardBoxes
