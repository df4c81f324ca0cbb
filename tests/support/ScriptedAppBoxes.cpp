#include "ScriptedAppBoxes.h"

#include "foundation/Globals.h"

#include <gtest/gtest.h>

ScriptedAppBoxes::ScriptedAppBoxes()
{
    AppMessageBox.setPresenter([this](const QString& prompt, int style, const QString& title) {
        m_shown.push_back({QStringLiteral("msgbox"), prompt, title, style, 0, QString()});
        if (m_msg.empty()) {
            if ((style & 0x0F) == 0)
                return 1;
            ADD_FAILURE() << "unexpected message box: " << prompt.toStdString();
            return 2;
        }
        const int r = m_msg.front();
        m_msg.pop_front();
        return r;
    });
    AppInputBox.setPresenter([this](const QString& prompt, int maxLength, const QString& defaultText,
                                    const QString& title) -> std::optional<QString> {
        m_shown.push_back({QStringLiteral("inputbox"), prompt, title, 0, maxLength, defaultText});
        if (m_input.empty()) {
            ADD_FAILURE() << "unexpected input box: " << prompt.toStdString();
            return std::nullopt;
        }
        const auto [answered, text] = m_input.front();
        m_input.pop_front();
        if (!answered)
            return std::nullopt;
        return text;
    });
}

ScriptedAppBoxes::~ScriptedAppBoxes()
{
    AppMessageBox.setPresenter({});
    AppInputBox.setPresenter({});
}

QStringList ScriptedAppBoxes::prompts() const
{
    QStringList out;
    for (const Shown& s : m_shown)
        out << s.prompt;
    return out;
}
