#pragma once

#include "foundation/Dialogue.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

// While alive, the program tells and asks through this script instead of its windows. Every
// box, question and file choice is recorded in the order shown; the answers come from one
// queue, in that order. A message box with OK only needs no answer; any other box, an input
// box or a file choice without its answer next in the queue fails the test.
class ScriptedDialogue final : public Dialogue
{
public:
    struct Shown
    {
        QString kind; // "msgbox", "inputbox", "open", "save", "folder"
        QString prompt; // the box's text, or the file dialog's caption
        QString title;
        int style = 0;        // message box
        int maxLength = 0;    // input box
        QString defaultText;  // input box
        BoxCodes::Captions captions = BoxCodes::Captions::Program;
    };

    ScriptedDialogue();
    ~ScriptedDialogue() override;
    ScriptedDialogue(const ScriptedDialogue&) = delete;
    ScriptedDialogue& operator=(const ScriptedDialogue&) = delete;

    // The next message box's button.
    void answerMsgBox(int button);
    // The next input box's text; an empty optional answers Cancel.
    void answerInput(const std::optional<QString>& text);
    // The next file or folder chosen; empty: cancelled.
    void answerFile(const QString& path);

    const std::vector<Shown>& shown() const { return m_shown; }
    // The text of everything shown, in order.
    QStringList prompts() const;
    // The text of what was shown of one kind ("msgbox", "inputbox", "open", "save", "folder").
    QStringList prompts(const QString& kind) const;
    bool allAnswersUsed() const { return m_answers.empty(); }
    // Called as each message box is shown, before it is answered.
    void setOnMsgBox(std::function<void()> onShow) { m_onMsgBox = std::move(onShow); }
    // Answers a message box whose answer is not next in the queue, instead of failing the test:
    // for a program that answers whatever it is asked.
    void answerOthersWith(std::function<int(const Shown&)> answer) { m_others = std::move(answer); }

    int ShowNote(const Outcome::Note& note) override;
    // A scripted answer is cut to the box's length, as typing into the box would.
    std::optional<QString> Ask(const Input& input) override;
    QString Choose(const FileChoice& choice) override;

private:
    struct Answer
    {
        QString kind; // as Shown::kind, "file" for any file choice
        int button = 0;
        bool cancelled = false;
        QString text;
    };
    // Takes the next answer into answer when it is of that kind; else the test fails.
    bool take(const QString& kind, const QString& prompt, Answer& answer);

    Dialogue* m_before = nullptr;
    std::deque<Answer> m_answers;
    std::vector<Shown> m_shown;
    std::function<void()> m_onMsgBox;
    std::function<int(const Shown&)> m_others;
};
