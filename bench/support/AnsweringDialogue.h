#pragma once

#include "foundation/Dialogue.h"

#include <QString>
#include <functional>

// While alive, every box a benchmark's work shows is answered by a function (nobody is there to
// click), an input box counts as cancelled and every file choice names the same file.
class AnsweringDialogue final : public Dialogue
{
public:
    using Answer = std::function<int(const Outcome::Note&)>;

    explicit AnsweringDialogue(Answer answer, QString file = QString());
    ~AnsweringDialogue() override;
    AnsweringDialogue(const AnsweringDialogue&) = delete;
    AnsweringDialogue& operator=(const AnsweringDialogue&) = delete;

    int ShowNote(const Outcome::Note& note) override { return m_answer(note); }
    std::optional<QString> Ask(const Input&) override { return std::nullopt; }
    QString Choose(const FileChoice&) override { return m_file; }

private:
    Answer m_answer;
    QString m_file;
    Dialogue* m_before;
};
