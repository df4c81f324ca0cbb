#include "foundation/InputBoxComponent.h"

#include "foundation/Globals.h"

namespace {

InputBoxComponent::Window& window()
{
    static InputBoxComponent::Window w;
    return w;
}

} // namespace

QString InputBoxComponent::Show(const QString& Prompt, int MaxLength, const QVariant& Default, const QVariant& Title)
{
    const int maxLength = MaxLength > 0 ? MaxLength : 32767;
    const QString title = Title.isNull() || Title.toString().isEmpty() ? ProgramTitle() : Title.toString();
    const QString defaultText = Default.toString().left(maxLength);
    const std::optional<QString> answer = m_presenter ? m_presenter(Prompt, maxLength, defaultText, title)
                                                      : window() ? window()(Prompt, maxLength, defaultText, title, m_language)
                                                                 : std::nullopt;
    m_cancelled = !answer.has_value();
    return answer ? answer->left(maxLength) : QString();
}

void InputBoxComponent::setWindow(Window w)
{
    window() = std::move(w);
}
