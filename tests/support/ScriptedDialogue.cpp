/*
 * Answers the program's box windows from a queue in tests, records every box, and guards each test
 * against boxes with no answer. ScriptedDialogue installs itself through Dialogue::install and
 * puts back what it replaced when it is destroyed, so scripts nest when destroyed innermost first.
 * ShowNote, Ask and Choose each record a Shown and take the front of the queue through take, which
 * fails the test on a wrong kind or button. A gtest listener wraps each test in a guard script,
 * and RealBoxWindows puts the program's own windows back over any script.
 */
#include "ScriptedDialogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

const char* buttonName(int button)
{
    switch (button) {
    case BoxCodes::Ok: return "Ok";
    case BoxCodes::Cancel: return "Cancel";
    case BoxCodes::Abort: return "Abort";
    case BoxCodes::Retry: return "Retry";
    case BoxCodes::Ignore: return "Ignore";
    case BoxCodes::Yes: return "Yes";
    case BoxCodes::No: return "No";
    default: return "?";
    }
}

std::vector<int> buttonsOf(int style)
{
    // Only the low four bits of the style choose the buttons; any other value gives Ok alone.
    switch (style & 0x0F) {
    case BoxCodes::OkCancel: return {BoxCodes::Ok, BoxCodes::Cancel};
    case BoxCodes::AbortRetryIgnore: return {BoxCodes::Abort, BoxCodes::Retry, BoxCodes::Ignore};
    case BoxCodes::YesNoCancel: return {BoxCodes::Yes, BoxCodes::No, BoxCodes::Cancel};
    case BoxCodes::YesNo: return {BoxCodes::Yes, BoxCodes::No};
    case BoxCodes::RetryCancel: return {BoxCodes::Retry, BoxCodes::Cancel};
    default: return {BoxCodes::Ok};
    }
}

std::string buttonsText(int style)
{
    std::string out;
    for (int b : buttonsOf(style))
        out += std::string(out.empty() ? "" : "/") + buttonName(b);
    return out;
}

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

// The program's box windows beneath the guard, where the test binary installed them.
Dialogue*& programWindows()
{
    // Set at the start of each test to whatever windows were installed then.
    static Dialogue* windows = nullptr;
    return windows;
}

// The guard in place while a test runs; its failures say that no script was alive.
const ScriptedDialogue* s_guard = nullptr;

// Around every test: no box goes unanswered past the script (ScriptedDialogue.h).
class UnscriptedBoxListener final : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        // install returns what was installed before, so installing nullptr and then putting the
        // same pointer back reads the current windows without changing them.
        programWindows() = Dialogue::install(nullptr);
        Dialogue::install(programWindows());
        // NeedAnAnswer sends even OK-only boxes through take, so any box that reaches the guard
        // with no script fails the test.
        m_guard = std::make_unique<ScriptedDialogue>(ScriptedDialogue::OkOnlyBoxes::NeedAnAnswer);
        // s_guard lets take tell a guard failure apart from a script's.
        s_guard = m_guard.get();
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        // Puts the program's windows back, whatever the test installed meanwhile.
        s_guard = nullptr;
        m_guard.reset();
        // The guard's destructor puts back what it replaced; installing the saved windows again
        // makes sure nothing a test installed stays for the next one.
        Dialogue::install(programWindows());
    }

private:
    std::unique_ptr<ScriptedDialogue> m_guard;
};

} // namespace

bool GuardEveryTestAgainstUnscriptedBoxes()
{
    // The static appends one listener only, however often this is called; gtest owns the listener
    // from then on.
    static const bool appended = [] {
        ::testing::UnitTest::GetInstance()->listeners().Append(new UnscriptedBoxListener);
        return true;
    }();
    return appended;
}

// m_before is whatever was installed until now; the destructor puts it back.
ScriptedDialogue::ScriptedDialogue(OkOnlyBoxes okOnly) : m_before(Dialogue::install(this)), m_okOnly(okOnly) {}

ScriptedDialogue::~ScriptedDialogue()
{
    // The earlier windows come back before unused answers are reported.
    Dialogue::install(m_before);
    // Unused answers fail the test unless mayLeaveUnused was called; the failure lists each answer
    // left and every box shown.
    if (m_answers.empty() || m_mayLeaveUnused)
        return;
    std::string left;
    for (const Answer& a : m_answers) {
        left += "\n  " + a.kind.toStdString() + ' ';
        if (a.kind == QStringLiteral("msgbox"))
            left += buttonName(a.button);
        else
            left += a.cancelled ? std::string("(cancel)") : quoted(a.text).toStdString();
    }
    ADD_FAILURE() << m_answers.size() << " scripted answer(s) left unused (a test that does not decide whether "
                  << "a box is shown says mayLeaveUnused()):" << left << "\nshown, in order:\n" << record();
}

void ScriptedDialogue::answerMsgBox(int button)
{
    m_answers.push_back({QStringLiteral("msgbox"), button, false, QString()});
}

void ScriptedDialogue::answerInput(const std::optional<QString>& text)
{
    // cancelled is the reverse of has_value, so an empty optional queues a Cancel.
    m_answers.push_back({QStringLiteral("inputbox"), 0, !text.has_value(), text.value_or(QString())});
}

void ScriptedDialogue::answerFile(const QString& path)
{
    // A file answer is a path; Choose records an empty path as cancel.
    m_answers.push_back({QStringLiteral("file"), 0, false, path});
}

QStringList ScriptedDialogue::prompts() const
{
    QStringList out;
    for (const Shown& s : m_shown)
        out << s.prompt;
    return out;
}

QStringList ScriptedDialogue::prompts(const QString& kind) const
{
    QStringList out;
    for (const Shown& s : m_shown)
        if (s.kind == kind)
            out << s.prompt;
    return out;
}

std::string ScriptedDialogue::describe(const Shown& s)
{
    std::string out = s.kind.toStdString();
    // Any captions other than Program print as Platform.
    out += s.captions == BoxCodes::Captions::Program ? " [Program]" : " [Platform]";
    if (s.kind == QStringLiteral("msgbox"))
        out += " style " + std::to_string(s.style) + " (" + buttonsText(s.style) + ')';
    if (!s.title.isEmpty())
        out += " title " + quoted(s.title).toStdString();
    return out + ": " + quoted(s.prompt).toStdString();
}

std::string ScriptedDialogue::record() const
{
    if (m_shown.empty())
        return "  (nothing)";
    std::string out;
    // The boxes are numbered from 1, each followed by the answer it got.
    for (std::size_t i = 0; i < m_shown.size(); ++i)
        out += (i ? "\n  " : "  ") + std::to_string(i + 1) + ". " + describe(m_shown[i]) + " -> "
               + m_shown[i].answer.toStdString();
    return out;
}

bool ScriptedDialogue::take(const QString& kind, Answer& answer)
{
    // Callers push the Shown before calling take, so back() is the box being answered.
    const Shown& shown = m_shown.back();
    // An answer of another kind at the front is not skipped: it stays queued, and the box is
    // answered as closed.
    if (m_answers.empty() || m_answers.front().kind != kind) {
        m_shown.back().answer = QStringLiteral("(unscripted: closed)");
        // Only the guard reaches this: a script held by the test would have been installed over
        // it, so no script was alive.
        if (this == s_guard) {
            ADD_FAILURE() << "unscripted " << describe(shown)
                          << " (no script was alive: the guard around every test answered it as closed)\n"
                          << "Hold a ScriptedDialogue over the step that shows it and queue its answer (answerMsgBox, "
                          << "answerInput or answerFile; a box with OK only needs none), or RealBoxWindows in a test "
                          << "that clicks the real box window.\nshown outside a script, in order:\n" << record();
            return false;
        }
        ADD_FAILURE() << "unscripted " << describe(shown)
                      << (m_answers.empty() ? std::string(" (no answer left)")
                                            : " (next answer is for a " + m_answers.front().kind.toStdString() + ")")
                      << "\nshown, in order:\n" << record();
        return false;
    }
    // The answer is used up even when the button check below fails.
    answer = m_answers.front();
    m_answers.pop_front();
    if (kind == QStringLiteral("msgbox")) {
        const std::vector<int> buttons = buttonsOf(shown.style);
        // The closed answer is accepted for any style, even when it is not one of the box's
        // buttons.
        if (answer.button != BoxCodes::closedAnswer(shown.style)
            && std::find(buttons.begin(), buttons.end(), answer.button) == buttons.end()) {
            m_shown.back().answer = QStringLiteral("(not a button: closed)");
            ADD_FAILURE() << "scripted answer " << buttonName(answer.button) << " (" << answer.button
                          << ") is not a button of " << describe(shown) << "\nshown, in order:\n" << record();
            return false;
        }
    }
    return true;
}

int ScriptedDialogue::ShowNote(const Outcome::Note& note)
{
    m_shown.push_back({QStringLiteral("msgbox"), note.text, note.title, note.style, 0, QString(), note.captions, {}});
    const std::size_t at = m_shown.size() - 1;
    if (m_onMsgBox)
        m_onMsgBox();
    // The closed answer is returned when take fails.
    int button = BoxCodes::closedAnswer(note.style);
    // A queued message-box answer comes before the answer-everything callback, which only answers
    // boxes with nothing queued for them.
    const bool answerNext = !m_answers.empty() && m_answers.front().kind == QStringLiteral("msgbox");
    if (!answerNext && m_everything) {
        // A copy is passed and the entry is reached by index, since callbacks can push more boxes
        // and reallocate m_shown.
        const Shown shown = m_shown[at];
        button = m_everything(shown);
        m_shown[at].answer = QString::fromLatin1(buttonName(button)) + QStringLiteral(" (answered everything)");
        return button;
    }
    // A box that only tells takes a queued Ok, and needs none.
    if ((note.style & 0x0F) == BoxCodes::OkOnly && m_okOnly == OkOnlyBoxes::PassUnanswered) {
        if (answerNext && m_answers.front().button == BoxCodes::Ok) {
            m_answers.pop_front();
            m_shown[at].answer = QStringLiteral("Ok");
        } else {
            m_shown[at].answer = QStringLiteral("Ok (needs no answer)");
        }
        return BoxCodes::Ok;
    }
    Answer answer;
    if (take(QStringLiteral("msgbox"), answer)) {
        button = answer.button;
        m_shown[at].answer = QString::fromLatin1(buttonName(button));
    }
    return button;
}

std::optional<QString> ScriptedDialogue::Ask(const Input& input)
{
    m_shown.push_back({QStringLiteral("inputbox"), input.prompt, input.title, 0, input.maxLength, input.defaultText,
                       input.captions, {}});
    Answer answer;
    if (!take(QStringLiteral("inputbox"), answer))
        return std::nullopt;
    if (answer.cancelled) {
        m_shown.back().answer = QStringLiteral("(cancel)");
        return std::nullopt;
    }
    // A maximum length above zero cuts the answer to it, e.g. a maximum of 3 turns "abcdef" into
    // "abc".
    const QString typed = input.maxLength > 0 ? answer.text.left(input.maxLength) : answer.text;
    m_shown.back().answer = quoted(typed);
    return typed;
}

QString ScriptedDialogue::Choose(const FileChoice& choice)
{
    // Indexed by the value of choice.kind.
    static const char* const kinds[] = {"open", "save", "folder"};
    // File choices are always recorded with Platform captions.
    m_shown.push_back({QString::fromLatin1(kinds[int(choice.kind)]), choice.caption, QString(), 0, 0, QString(),
                       BoxCodes::Captions::Platform, {}});
    Answer answer;
    if (!take(QStringLiteral("file"), answer))
        return QString();
    // An empty path is returned as it is and recorded as cancel.
    m_shown.back().answer = answer.text.isEmpty() ? QStringLiteral("(cancel)") : quoted(answer.text);
    return answer.text;
}

// Puts back the windows saved at the start of the test, over whatever script is installed.
RealBoxWindows::RealBoxWindows() : m_before(Dialogue::install(programWindows())) {}

RealBoxWindows::~RealBoxWindows()
{
    Dialogue::install(m_before);
}
