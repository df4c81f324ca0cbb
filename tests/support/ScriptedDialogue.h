#pragma once

#include "foundation/Dialogue.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// While alive, the program tells and asks through this script instead of its windows. Every
// box, input box and file choice is recorded in the order shown and answered from one queue,
// in that order. The script is strict:
// - every question (a box with more than an OK button), input box and file choice needs its
//   answer next in the queue, and a box's answer must be one of its buttons (or Cancel, as
//   closed); one without it fails the test at once, naming it, and is answered as if closed
//   (Cancel where it has one, no text, no file), so the code goes on and never waits;
// - a box with OK only is recorded and needs no answer (a queued Ok next is taken by it);
//   ScriptedDialogue(OkOnlyBoxes::NeedAnAnswer) wants answerMsgBox(Ok) for those too;
// - answers left in the queue when the script ends fail the test, unless mayLeaveUnused()
//   was called (a test where a box may or may not be shown);
// - a failure names the caption set of each box and prints the whole record, in order.
// Outside a script every test runs under a guard (below): any box fails the test.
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
        QString answer; // what the script answered, as the record prints it
    };

    enum class OkOnlyBoxes { PassUnanswered, NeedAnAnswer };
    explicit ScriptedDialogue(OkOnlyBoxes okOnly = OkOnlyBoxes::PassUnanswered);
    // Fails the test (ADD_FAILURE) when answers are left unused, unless mayLeaveUnused().
    ~ScriptedDialogue() override;
    ScriptedDialogue(const ScriptedDialogue&) = delete;
    ScriptedDialogue& operator=(const ScriptedDialogue&) = delete;

    // The next message box's button (BoxCodes::Ok for a box that only tells).
    void answerMsgBox(int button);
    // The next input box's text; an empty optional answers Cancel.
    void answerInput(const std::optional<QString>& text);
    // The next file or folder chosen; empty: cancelled.
    void answerFile(const QString& path);
    // Answers left in the queue at the end do not fail the test: say so only where the test
    // does not decide whether the box is shown.
    void mayLeaveUnused() { m_mayLeaveUnused = true; }

    const std::vector<Shown>& shown() const { return m_shown; }
    // The text of everything shown, in order.
    QStringList prompts() const;
    // The text of what was shown of one kind ("msgbox", "inputbox", "open", "save", "folder").
    QStringList prompts(const QString& kind) const;
    bool allAnswersUsed() const { return m_answers.empty(); }
    // Everything shown, one line each, in order: kind, caption set, style, title, text, answer.
    std::string record() const;
    // Called as each message box is shown, before it is answered.
    void setOnMsgBox(std::function<void()> onShow) { m_onMsgBox = std::move(onShow); }
    // For a program that answers whatever it is asked (the child programs of the kill and
    // two-program tests), by explicit choice: a message box whose answer is not next in the
    // queue is answered by answer instead of failing the test.
    void answerEverythingWith(std::function<int(const Shown&)> answer) { m_everything = std::move(answer); }

    int ShowNote(const Outcome::Note& note) override;
    // A scripted answer is cut to the box's length, as typing into the box would.
    std::optional<QString> Ask(const Input& input) override;
    QString Choose(const FileChoice& choice) override;

    // How a failure names a box: "msgbox [Program] style 36 title "T": text".
    static std::string describe(const Shown& shown);

private:
    struct Answer
    {
        QString kind; // as Shown::kind, "file" for any file choice
        int button = 0;
        bool cancelled = false;
        QString text;
    };
    // Takes the next answer into answer when it is of that kind; else the test fails, naming
    // the box just recorded.
    bool take(const QString& kind, Answer& answer);

    Dialogue* m_before = nullptr;
    std::deque<Answer> m_answers;
    std::vector<Shown> m_shown;
    std::function<void()> m_onMsgBox;
    std::function<int(const Shown&)> m_everything;
    bool m_mayLeaveUnused = false;
    OkOnlyBoxes m_okOnly;
};

// Installed by the test support around every test, over the program's windows where a window
// test installed them (vp_test_program_windows): a box (one with OK only too), input box or file
// choice shown while no script is alive fails the test at once, naming it, and is answered as
// closed, so no test ever waits in a window's exec(). A test that drives the program's real box windows (clicks their
// buttons from a timer) holds a RealBoxWindows while it does.
class RealBoxWindows
{
public:
    RealBoxWindows();
    ~RealBoxWindows();
    RealBoxWindows(const RealBoxWindows&) = delete;
    RealBoxWindows& operator=(const RealBoxWindows&) = delete;

private:
    Dialogue* m_before = nullptr;
};

// Adds the guard around every test to gtest's listeners, once; UnscriptedBoxes.cpp, compiled
// into every program that links vp_test_support_foundation, calls it before main.
bool GuardEveryTestAgainstUnscriptedBoxes();
