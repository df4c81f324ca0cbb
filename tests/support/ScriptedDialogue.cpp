#include "ScriptedDialogue.h"

#include <gtest/gtest.h>

ScriptedDialogue::ScriptedDialogue() : m_before(Dialogue::install(this)) {}

ScriptedDialogue::~ScriptedDialogue()
{
    Dialogue::install(m_before);
}

void ScriptedDialogue::answerMsgBox(int button)
{
    m_answers.push_back({QStringLiteral("msgbox"), button, false, QString()});
}

void ScriptedDialogue::answerInput(const std::optional<QString>& text)
{
    m_answers.push_back({QStringLiteral("inputbox"), 0, !text.has_value(), text.value_or(QString())});
}

void ScriptedDialogue::answerFile(const QString& path)
{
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

bool ScriptedDialogue::take(const QString& kind, const QString& prompt, Answer& answer)
{
    if (m_answers.empty() || m_answers.front().kind != kind) {
        ADD_FAILURE() << "unexpected " << kind.toStdString() << ": " << prompt.toStdString()
                      << (m_answers.empty() ? std::string(" (no answer left)")
                                            : " (next answer is for a " + m_answers.front().kind.toStdString() + ")");
        return false;
    }
    answer = m_answers.front();
    m_answers.pop_front();
    return true;
}

int ScriptedDialogue::ShowNote(const Outcome::Note& note)
{
    m_shown.push_back({QStringLiteral("msgbox"), note.text, note.title, note.style, 0, QString(), note.captions});
    if (m_onMsgBox)
        m_onMsgBox();
    const bool answerNext = !m_answers.empty() && m_answers.front().kind == QStringLiteral("msgbox");
    // A box that only tells takes a queued OK, and needs none.
    if ((note.style & 0x0F) == BoxCodes::OkOnly && !m_others) {
        if (answerNext && m_answers.front().button == BoxCodes::Ok)
            m_answers.pop_front();
        return BoxCodes::Ok;
    }
    if (!answerNext && m_others)
        return m_others(m_shown.back());
    Answer answer;
    return take(QStringLiteral("msgbox"), note.text, answer) ? answer.button : BoxCodes::closedAnswer(note.style);
}

std::optional<QString> ScriptedDialogue::Ask(const Input& input)
{
    m_shown.push_back(
        {QStringLiteral("inputbox"), input.prompt, input.title, 0, input.maxLength, input.defaultText, input.captions});
    Answer answer;
    if (!take(QStringLiteral("inputbox"), input.prompt, answer) || answer.cancelled)
        return std::nullopt;
    return input.maxLength > 0 ? answer.text.left(input.maxLength) : answer.text;
}

QString ScriptedDialogue::Choose(const FileChoice& choice)
{
    static const char* const kinds[] = {"open", "save", "folder"};
    m_shown.push_back({QString::fromLatin1(kinds[int(choice.kind)]), choice.caption, QString(), 0, 0, QString(),
                       BoxCodes::Captions::Platform});
    Answer answer;
    return take(QStringLiteral("file"), choice.caption, answer) ? answer.text : QString();
}
