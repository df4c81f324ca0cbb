#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// While alive, AppMessageBox and AppInputBox answer from a script instead of showing windows.
// Every box shown is recorded. A message box with OK only needs no answer; any other box
// without a queued answer fails the test.
class ScriptedAppBoxes
{
public:
    struct Shown
    {
        QString kind; // "msgbox" or "inputbox"
        QString prompt;
        QString title;
        int style = 0;       // message box
        int maxLength = 0;   // input box
        QString defaultText; // input box
    };

    ScriptedAppBoxes();
    ~ScriptedAppBoxes();
    ScriptedAppBoxes(const ScriptedAppBoxes&) = delete;
    ScriptedAppBoxes& operator=(const ScriptedAppBoxes&) = delete;

    void answerMsgBox(int result) { m_msg.push_back(result); }
    // An empty optional answers Cancel.
    void answerInput(const std::optional<QString>& text) { m_input.push_back({text.has_value(), text.value_or(QString())}); }

    const std::vector<Shown>& shown() const { return m_shown; }
    QStringList prompts() const;
    bool allAnswersUsed() const { return m_msg.empty() && m_input.empty(); }
    // Called as each message box is shown, before it is answered.
    void setOnMsgBox(std::function<void()> onShow) { m_onMsgBox = std::move(onShow); }

private:
    std::deque<int> m_msg;
    std::deque<std::pair<bool, QString>> m_input; // (answered, text)
    std::vector<Shown> m_shown;
    std::function<void()> m_onMsgBox;
};
