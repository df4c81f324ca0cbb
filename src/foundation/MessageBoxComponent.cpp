#include "foundation/MessageBoxComponent.h"

#include "foundation/Globals.h"
#include "platform/core/BoxCodes.h"


namespace {

MessageBoxComponent::Window& window()
{
    static MessageBoxComponent::Window w;
    return w;
}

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
    const int style = styleOf(Buttons);
    const QString title = Title.isNull() || Title.toString().isEmpty() ? ProgramTitle() : Title.toString();
    if (m_presenter)
        return m_presenter(Prompt, style, title);
    return window() ? window()(Prompt, style, title, m_language) : ClosedAnswer(style);
}

void MessageBoxComponent::setWindow(Window w)
{
    window() = std::move(w);
}

int MessageBoxComponent::ClosedAnswer(int style)
{
    return BoxCodes::closedAnswer(style);
}
