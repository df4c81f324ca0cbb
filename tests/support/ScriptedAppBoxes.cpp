/*
 * Sets the presenters of AppMessageBox and AppInputBox to lambdas that record each box and answer
 * it from this object's queues, through takeMsgBoxAnswer and takeInputAnswer.
 */
#include "ScriptedAppBoxes.h"

#include "TestSeams.h"
#include "foundation/Globals.h"

ScriptedAppBoxes::ScriptedAppBoxes()
{
    // The lambdas capture this, which is why the destructor clears both presenters.
    AppMessageBox.setPresenter([this](const QString& prompt, int style, const QString& title) {
        m_shown.push_back({QStringLiteral("msgbox"), prompt, title, style, 0, QString()});
        // The hook runs before the answer is taken, so it can still queue an answer for this box.
        if (m_onMsgBox)
            m_onMsgBox();
        return takeMsgBoxAnswer(m_msg, prompt, style);
    });
    AppInputBox.setPresenter([this](const QString& prompt, int maxLength, const QString& defaultText,
                                    const QString& title) -> std::optional<QString> {
        m_shown.push_back({QStringLiteral("inputbox"), prompt, title, 0, maxLength, defaultText});
        return takeInputAnswer(m_input, prompt);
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
