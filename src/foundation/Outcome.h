#pragma once

#include "platform/core/BoxCodes.h"

#include <QString>
#include <vector>

// What a service tells the window that called it once it has run: whether it did its work,
// and the messages to show, in the order they came. The service itself shows nothing; the
// window shows them (ShowOutcome) after the call returns. A question that must be answered
// mid-run goes through the Dialogue the run is handed instead.
class Outcome
{
public:
    enum class Kind {
        Done,        // the work was done
        Refused,     // nothing was changed; the messages say why
        NothingToDo, // there was nothing to do; the messages may say so
        Question,    // the window asks the first message's question before the work is done
    };

    // A message box to show: with the program's captions (the program's title unless one is
    // given) or the platform's (with the title given).
    struct Note
    {
        QString text;
        int style = 0;
        QString title;
        BoxCodes::Captions captions = BoxCodes::Captions::Program;
    };

    Outcome() = default;
    static Outcome Refused(const QString& text, int style);
    static Outcome Refused(const Note& note);
    static Outcome NothingToDo(const QString& text, int style);
    static Outcome Question(const QString& text, int style);
    // Of the given kind, with nothing to say.
    static Outcome Silent(Kind kind);

    Kind kind() const { return m_kind; }
    bool done() const { return m_kind == Kind::Done; }
    void setKind(Kind kind) { m_kind = kind; }

    void add(const Note& note) { m_messages.push_back(note); }
    void addMessage(const QString& text, int style) { m_messages.push_back(Note{text, style}); }
    void addMessages(const Outcome& other);
    const std::vector<Note>& messages() const { return m_messages; }

    // The first message, and its style.
    bool hasMessage() const { return !m_messages.empty(); }
    QString message() const { return m_messages.empty() ? QString() : m_messages.front().text; }
    int style() const { return m_messages.empty() ? 0 : m_messages.front().style; }

private:
    Kind m_kind = Kind::Done;
    std::vector<Note> m_messages;
};
