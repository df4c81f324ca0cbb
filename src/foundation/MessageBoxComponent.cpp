#include "foundation/MessageBoxComponent.h"

#include "foundation/Dialogue.h"

namespace {

int styleOf(const QVariant& buttons)
{
    // One caller passes the style as the text "048".
    if (buttons.typeId() == QMetaType::QString)
        return buttons.toString().trimmed().toInt();
    return buttons.toInt();
}

} // namespace

int MessageBoxComponent::Show(const QString& Prompt, const QVariant& Buttons, const QVariant& Title) const
{
    // An empty title is the program's (Dialogue::Show).
    return Dialogue::current().Show(Outcome::Note{Prompt, styleOf(Buttons), Title.toString()});
}
