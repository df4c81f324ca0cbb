// The script the tests answer boxes with, and the guard around every test: a box nobody
// scripted or an answer nobody used fails the test, naming the box and the whole record.
#include "foundation/Dialogue.h"
#include "foundation/Globals.h"
#include "foundation/ProgramGlobalsGuard.h"
#include "platform/core/BoxCodes.h"

#include "ScriptedDialogue.h"

#include <QApplication>
#include <QMessageBox>
#include <functional>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The failures statement reports, in order, kept from this test's own result.
std::vector<std::string> failuresOf(const std::function<void()>& statement)
{
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        statement();
    }
    std::vector<std::string> out;
    for (int i = 0; i < results.size(); ++i)
        out.push_back(results.GetTestPartResult(i).message());
    return out;
}

bool has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(ScriptedDialogue, ReplaceTheWindowsAndRecordThem)
{
    ProgramGlobalsGuard globals;
    ScriptedDialogue boxes;
    boxes.answerMsgBox(BoxCodes::No);
    boxes.answerInput(std::nullopt);
    boxes.answerInput(QStringLiteral("0123456789ABCDEF"));
    EXPECT_EQ(AppMessageBox.Show(QStringLiteral("Q"), QStringLiteral("36"), QStringLiteral("T")), BoxCodes::No);
    EXPECT_EQ(AppMessageBox.Show(QStringLiteral("Info"), BoxCodes::Information), BoxCodes::Ok);
    EXPECT_EQ(AppInputBox.Show(QStringLiteral("P"), 10), QString());
    EXPECT_TRUE(AppInputBox.Cancelled());
    EXPECT_EQ(AppInputBox.Show(QStringLiteral("P"), 10, QStringLiteral("d")), QStringLiteral("0123456789"));
    EXPECT_FALSE(AppInputBox.Cancelled());
    ASSERT_EQ(boxes.shown().size(), 4u);
    EXPECT_EQ(boxes.shown()[0].style, BoxCodes::YesNoQuestion);
    EXPECT_EQ(boxes.shown()[0].title, QStringLiteral("T"));
    EXPECT_EQ(boxes.shown()[1].title, ProgramTitle());
    EXPECT_EQ(boxes.shown()[3].defaultText, QStringLiteral("d"));
    EXPECT_TRUE(boxes.allAnswersUsed());
}

// One script for every kind: the program's box, the platform's box, an input box and a file
// choice are recorded and answered in the order they are shown, whatever their kind; an answer
// of another kind next in the queue fails the test instead of answering the wrong box.
TEST(ScriptedDialogue, AnswersEveryKindFromOneQueueInTheOrderShown)
{
    ProgramGlobalsGuard globals;
    ScriptedDialogue boxes;
    boxes.answerFile(QStringLiteral("/tmp/a.asc"));
    boxes.answerMsgBox(BoxCodes::Yes);
    boxes.answerInput(QStringLiteral("Wyk 3"));
    EXPECT_EQ(Dialogue::current().Choose({Dialogue::FileKind::Save, QStringLiteral("Bank filename")}),
              QStringLiteral("/tmp/a.asc"));
    EXPECT_EQ(Dialogue::current().Show({QStringLiteral("Replace?"), BoxCodes::YesNo, QStringLiteral("T"),
                                        BoxCodes::Captions::Platform}),
              BoxCodes::Yes);
    EXPECT_EQ(AppMessageBox.Show(QStringLiteral("Saved"), BoxCodes::Information), BoxCodes::Ok);
    EXPECT_EQ(AppInputBox.Show(QStringLiteral("Wyk"), 10), QStringLiteral("Wyk 3"));
    EXPECT_EQ(boxes.prompts(), (QStringList{"Bank filename", "Replace?", "Saved", "Wyk"}));
    EXPECT_EQ(boxes.prompts(QStringLiteral("msgbox")), (QStringList{"Replace?", "Saved"}));
    EXPECT_EQ(boxes.shown()[1].captions, BoxCodes::Captions::Platform);
    EXPECT_EQ(boxes.shown()[2].captions, BoxCodes::Captions::Program);
    EXPECT_TRUE(boxes.allAnswersUsed());

    boxes.answerInput(QStringLiteral("too early"));
    EXPECT_NONFATAL_FAILURE(
        EXPECT_EQ(AppMessageBox.Show(QStringLiteral("Q"), BoxCodes::YesNoQuestion), BoxCodes::Cancel),
        "next answer is for a inputbox");
    EXPECT_FALSE(boxes.allAnswersUsed());
    EXPECT_EQ(AppInputBox.Show(QStringLiteral("P"), 20), QStringLiteral("too early"));
}

// Answers left in the queue fail the test when the script ends, naming each answer, and the
// failure prints the whole record: every box in order, its caption set, style, title and answer.
TEST(ScriptedDialogue, AnswersLeftUnusedFailAtTheEndWithTheRecord)
{
    ProgramGlobalsGuard globals;
    const std::vector<std::string> failures = failuresOf([&] {
        ScriptedDialogue boxes;
        boxes.answerMsgBox(BoxCodes::Yes);
        boxes.answerMsgBox(BoxCodes::No);
        boxes.answerInput(QStringLiteral("Wyk 3"));
        EXPECT_EQ(AppMessageBox.Show(QStringLiteral("Sure?"), BoxCodes::YesNoQuestion), BoxCodes::Yes);
        EXPECT_EQ(Dialogue::current().Show({QStringLiteral("Saved"), BoxCodes::Information, QStringLiteral("Bank"),
                                            BoxCodes::Captions::Platform}),
                  BoxCodes::Ok);
    });
    ASSERT_EQ(failures.size(), 1u);
    const std::string& f = failures[0];
    EXPECT_TRUE(has(f, "2 scripted answer(s) left unused")) << f;
    EXPECT_TRUE(has(f, "msgbox No")) << f;
    EXPECT_TRUE(has(f, "inputbox \"Wyk 3\"")) << f;
    EXPECT_TRUE(has(f, "1. msgbox [Program] style 36 (Yes/No) title \"Varnhol Plus\": \"Sure?\" -> Yes")) << f;
    EXPECT_TRUE(has(f, "2. msgbox [Platform] style 64 (Ok) title \"Bank\": \"Saved\" -> Ok (needs no answer)")) << f;
}

// A test that does not decide whether a box is shown says so; its answers may then be left.
TEST(ScriptedDialogue, MayLeaveUnusedLetsAnswersBeLeft)
{
    ProgramGlobalsGuard globals;
    const std::vector<std::string> failures = failuresOf([] {
        ScriptedDialogue boxes;
        boxes.answerMsgBox(BoxCodes::Yes);
        boxes.answerFile(QStringLiteral("/tmp/a.asc"));
        boxes.mayLeaveUnused();
    });
    EXPECT_TRUE(failures.empty()) << failures.front();
}

// A question, an input box or a file choice without its answer fails the test as it is shown,
// naming it, and is answered as closed: the code goes on, nothing waits.
TEST(ScriptedDialogue, AnUnscriptedBoxFailsAtOnceNamingItAndAnswersAsClosed)
{
    ProgramGlobalsGuard globals;
    std::vector<std::size_t> failedAtOnce;
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        ScriptedDialogue boxes;
        boxes.answerMsgBox(BoxCodes::Ok);
        EXPECT_EQ(AppMessageBox.Show(QStringLiteral("Told"), BoxCodes::Information), BoxCodes::Ok);
        failedAtOnce.push_back(std::size_t(results.size()));
        EXPECT_EQ(Dialogue::current().Show({QStringLiteral("Replace?"), BoxCodes::YesNo + BoxCodes::Exclamation,
                                            QStringLiteral("Bank file"), BoxCodes::Captions::Platform}),
                  BoxCodes::Cancel);
        failedAtOnce.push_back(std::size_t(results.size()));
        EXPECT_EQ(AppInputBox.Show(QStringLiteral("Ward"), 10, QStringLiteral("Old")), QString());
        EXPECT_TRUE(AppInputBox.Cancelled());
        failedAtOnce.push_back(std::size_t(results.size()));
        EXPECT_EQ(Dialogue::current().Choose({Dialogue::FileKind::Save, QStringLiteral("Bank filename")}), QString());
        failedAtOnce.push_back(std::size_t(results.size()));
    }
    EXPECT_EQ(failedAtOnce, (std::vector<std::size_t>{0, 1, 2, 3}));
    ASSERT_EQ(results.size(), 3);
    const std::string question = results.GetTestPartResult(0).message();
    EXPECT_TRUE(has(question, "unscripted msgbox [Platform] style 52 (Yes/No) title \"Bank file\": \"Replace?\""))
        << question;
    EXPECT_TRUE(has(question, "1. msgbox [Program] style 64 (Ok) title \"Varnhol Plus\": \"Told\" -> Ok\n")) << question;
    EXPECT_TRUE(has(question, "2. msgbox [Platform] style 52 (Yes/No) title \"Bank file\": \"Replace?\" -> (unscripted: closed)"))
        << question;
    EXPECT_TRUE(has(results.GetTestPartResult(1).message(), "unscripted inputbox [Program]")) << results.GetTestPartResult(1).message();
    EXPECT_TRUE(has(results.GetTestPartResult(1).message(), ": \"Ward\"")) << results.GetTestPartResult(1).message();
    EXPECT_TRUE(has(results.GetTestPartResult(2).message(), "unscripted save [Platform]: \"Bank filename\""))
        << results.GetTestPartResult(2).message();
}

// The answer to a question is one of its buttons: OK to a Yes/No question fails the test.
TEST(ScriptedDialogue, AnAnswerThatIsNoButtonOfTheBoxFails)
{
    ProgramGlobalsGuard globals;
    int answer = 0;
    const std::vector<std::string> failures = failuresOf([&answer] {
        ScriptedDialogue boxes;
        boxes.answerMsgBox(BoxCodes::Ok);
        answer = AppMessageBox.Show(QStringLiteral("Delete?"), BoxCodes::YesNoQuestion + BoxCodes::DefaultButton2);
    });
    EXPECT_EQ(answer, BoxCodes::Cancel);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(has(failures[0], "scripted answer Ok (1) is not a button of msgbox [Program] style 292 (Yes/No)"))
        << failures[0];
}

// Outside any script, in a binary with the program's box windows installed, a box fails the
// test at once, one with OK only too, and opens no window to wait in.
TEST(ScriptedDialogue, WithoutAScriptEveryBoxFailsAtOnceAndNoWindowWaits)
{
    ProgramGlobalsGuard globals;
    int told = 0;
    int asked = 0;
    const std::vector<std::string> failures = failuresOf([&] {
        told = AppMessageBox.Show(QStringLiteral("Saved"), BoxCodes::Information);
        asked = AppMessageBox.Show(QStringLiteral("Sure?"), BoxCodes::YesNoQuestion);
    });
    EXPECT_EQ(told, BoxCodes::Ok);
    EXPECT_EQ(asked, BoxCodes::Cancel);
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_TRUE(has(failures[0], "unscripted msgbox [Program] style 64 (Ok) title \"Varnhol Plus\": \"Saved\""))
        << failures[0];
    // It says why and what the test lacks.
    for (const std::string& failure : failures) {
        EXPECT_TRUE(has(failure, "no script was alive")) << failure;
        EXPECT_TRUE(has(failure, "Hold a ScriptedDialogue over the step that shows it")) << failure;
    }
    EXPECT_TRUE(has(failures[1], "2. msgbox [Program] style 36 (Yes/No) title \"Varnhol Plus\": \"Sure?\""))
        << failures[1];
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<QMessageBox*>(w), nullptr);
}

// A program that answers whatever it is asked says so by name; its boxes fail nothing.
TEST(ScriptedDialogue, AnsweringEverythingIsAnExplicitChoice)
{
    ProgramGlobalsGuard globals;
    const std::vector<std::string> failures = failuresOf([] {
        ScriptedDialogue boxes;
        boxes.answerEverythingWith([](const ScriptedDialogue::Shown& box) {
            return box.style & BoxCodes::YesNo ? int(BoxCodes::No) : int(BoxCodes::Ok);
        });
        EXPECT_EQ(AppMessageBox.Show(QStringLiteral("Sure?"), BoxCodes::YesNoQuestion), BoxCodes::No);
        EXPECT_EQ(boxes.shown().back().answer, QStringLiteral("No (answered everything)"));
    });
    EXPECT_TRUE(failures.empty()) << failures.front();
}

} // namespace
