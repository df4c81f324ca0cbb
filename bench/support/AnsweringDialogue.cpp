/*
 * Installs itself as the dialogue while alive and puts back the one it replaced when destroyed.
 */
#include "AnsweringDialogue.h"

AnsweringDialogue::AnsweringDialogue(Answer answer, QString file)
    : m_answer(std::move(answer)), m_file(std::move(file)), m_before(Dialogue::install(this))
{
}

AnsweringDialogue::~AnsweringDialogue()
{
    Dialogue::install(m_before);
}
