#pragma once

#include "TestSeams.h"
#include "foundation/ProgramGlobalsGuard.h"

#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

class QWidget;

// A clean program for each test: fresh globals, a test program folder and settings store, a
// private lock folder, scripted standard dialogs and a recording message box.
class AppTest : public ::testing::Test
{
protected:
    AppTest();
    ~AppTest() override;

    struct Message
    {
        QString text;
        int style = 0;
    };
    // Answers for the program's message box; none queued answers 1 (OK).
    void answerMessage(int button) { m_answers.push_back(button); }
    const std::vector<Message>& messages() const { return m_messages; }
    QStringList messageTexts() const;

    // Runs action on the modal dialog as soon as one is shown (from inside its event loop).
    static void whenModal(std::function<void(QWidget*)> action);

    ProgramGlobalsGuard m_globals;
    EndProgramGuard m_end;
    TestProgramFolder m_folder;
    ScriptedStdDialogs m_dialogs;
    QTemporaryDir m_lockDir;

private:
    std::deque<int> m_answers;
    std::vector<Message> m_messages;
};
