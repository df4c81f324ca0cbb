#pragma once

#include "ScriptedDialogue.h"
#include "TestSeams.h"
#include "foundation/ProgramGlobalsGuard.h"
#include "platform/core/BoxCodes.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

class QWidget;

// A clean program for each test: fresh globals, a test program folder and settings store, a
// private lock folder, and the scripted dialogue: every box the test meets is answered in it.
class AppTest : public ::testing::Test
{
protected:
    AppTest();
    ~AppTest() override;

    struct Message
    {
        QString text;
        int style = 0;
        BoxCodes::Captions captions = BoxCodes::Captions::Program;
    };
    // The next message box's button.
    void answerMessage(int button) { m_dialogs.answerMsgBox(button); }
    // The message boxes shown, the program's and the platform's, in order.
    std::vector<Message> messages() const;
    QStringList messageTexts() const;

    // Runs action on the modal dialog as soon as one is shown (from inside its event loop).
    static void whenModal(std::function<void(QWidget*)> action);

    ProgramGlobalsGuard m_globals;
    EndProgramGuard m_end;
    TestProgramFolder m_folder;
    ScriptedDialogue m_dialogs;
    QTemporaryDir m_lockDir;
};
