/*
 * Tests the program's message and input boxes in two modes. With real windows, a zero-delay timer
 * finds the modal box once it is shown and clicks or keys it. With no dialogue installed, every
 * box returns the answer it would give when closed, and no window appears. A ScriptedDialogue made
 * inside a test answers in place of whatever dialogue is installed until it goes out of scope.
 */
#include "foundation/Dialogue.h"
#include "foundation/Globals.h"
#include "foundation/ProgramGlobalsGuard.h"
#include "foundation/forms/ProgramWindows.h"
#include "foundation/modCommon.h"
#include "platform/core/BoxCodes.h"
#include "platform/core/ProgramServices.h"
#include "platform/db/DaoError.h"

#include "CaseName.h"
#include "ScriptedDialogue.h"
#include "TestSeams.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs the action on the modal box once it is shown.
void whenShown(std::function<void(QWidget*)> action)
{
    // The timer fires only after Show has entered its modal loop, so the action finds the box
    // already on screen. whenShown must therefore be called before Show, which blocks until the
    // box closes.
    QTimer::singleShot(0, [action] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        action(w);
    });
}

// Pairs each button's objectName with its caption, e.g. "Yes=Ja", and sorts the list so the
// comparison does not depend on the order of the children.
QStringList buttonTexts(QWidget* box)
{
    QStringList out;
    for (QPushButton* b : box->findChildren<QPushButton*>())
        out << b->objectName() + u'=' + b->text();
    out.sort();
    return out;
}

class MessageBoxWindowTest : public ::testing::Test
{
protected:
    ProgramGlobalsGuard globals;
    RealBoxWindows realBoxes;
};

TEST_F(MessageBoxWindowTest, QuestionAnswersYesOrNoInTheLanguage)
{
    // Language 0 gives the captions Ja and Nee, and language 1 gives Yes and No. The objectNames
    // stay Yes and No in both, which is how the click below finds its button.
    AppMessageBox.setLanguage(0);
    QStringList seen;
    QString title;
    whenShown([&](QWidget* w) {
        seen = buttonTexts(w);
        title = w->windowTitle();
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("Yes")), Qt::LeftButton);
    });
    EXPECT_EQ(AppMessageBox.Show(QStringLiteral("Is jy seker?"), BoxCodes::YesNoQuestion), BoxCodes::Yes);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("No=Nee"), QStringLiteral("Yes=Ja")}));
    // The title the user reads is two words, not the settings store's "VarnholPlus".
    EXPECT_EQ(title, QStringLiteral("Varnhol Plus"));

    AppMessageBox.setLanguage(1);
    whenShown([&](QWidget* w) {
        seen = buttonTexts(w);
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("No")), Qt::LeftButton);
    });
    EXPECT_EQ(AppMessageBox.Show(QStringLiteral("Sure?"),
                                 BoxCodes::YesNoQuestion, QStringLiteral("Delete")), BoxCodes::No);
    EXPECT_EQ(seen, (QStringList{QStringLiteral("No=No"), QStringLiteral("Yes=Yes")}));
}

TEST_F(MessageBoxWindowTest, StylesWithOkOnlyReturnOk)
{
    struct Case
    {
        QVariant style;
        QMessageBox::Icon icon;
    };
    // Every style here has only one button, so Escape returns Ok. The text "048" gives the same
    // Warning icon as Exclamation, showing that Show also takes a style given as a string.
    const Case cases[] = {{BoxCodes::OkOnly, QMessageBox::NoIcon},
                          {BoxCodes::Critical, QMessageBox::Critical},
                          {BoxCodes::Exclamation, QMessageBox::Warning},
                          {QStringLiteral("048"), QMessageBox::Warning}, // a style given as text
                          {BoxCodes::Information, QMessageBox::Information}};
    for (const Case& c : cases) {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString text;
        whenShown([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            icon = box->icon();
            text = box->text();
            // Escape closes the box without clicking a button; Show is still expected to return
            // Ok.
            QTest::keyClick(w, Qt::Key_Escape);
        });
        EXPECT_EQ(AppMessageBox.Show(QStringLiteral("Boodskap"), c.style), BoxCodes::Ok) << c.style.toString().toStdString();
        EXPECT_EQ(icon, c.icon) << c.style.toString().toStdString();
        EXPECT_EQ(text, QStringLiteral("Boodskap"));
    }
}

class InputBoxWindowTest : public ::testing::Test
{
protected:
    static void type(QWidget* w, const QString& text, const char* button)
    {
        auto* edit = w->findChild<QLineEdit*>(QStringLiteral("txtInput"));
        ASSERT_NE(edit, nullptr);
        // Selecting all first makes the typed keys replace the default text instead of adding to
        // it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::mouseClick(w->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    }

    ProgramGlobalsGuard globals;
    RealBoxWindows realBoxes;
};

TEST_F(InputBoxWindowTest, ReturnsTheTypedTextCutToItsLength)
{
    QString shownDefault;
    QString prompt;
    whenShown([&](QWidget* w) {
        shownDefault = w->findChild<QLineEdit*>(QStringLiteral("txtInput"))->text();
        prompt = w->findChild<QLabel*>()->text();
        type(w, QStringLiteral("Sending en Sendingfondse"), "cmdOK");
    });
    // The limit is 15, so the 24-character "Sending en Sendingfondse" comes back as its first 15
    // characters, "Sending en Send".
    EXPECT_EQ(AppInputBox.Show(QStringLiteral("Wysig teks"), 15, QStringLiteral("Bates")),
              QStringLiteral("Sending en Send"));
    EXPECT_FALSE(AppInputBox.Cancelled());
    EXPECT_EQ(shownDefault, QStringLiteral("Bates"));
    EXPECT_EQ(prompt, QStringLiteral("Wysig teks"));
}

TEST_F(InputBoxWindowTest, CancelGivesEmptyTextAndSaysSo)
{
    AppInputBox.setLanguage(0);
    QStringList seen;
    whenShown([&](QWidget* w) {
        seen = buttonTexts(w);
        type(w, QStringLiteral("iets"), "cmdCancel");
    });
    // Cancel returns empty text even though "iets" was typed.
    EXPECT_EQ(AppInputBox.Show(QStringLiteral("Naam"), 50, QStringLiteral("Ou naam")), QString());
    EXPECT_TRUE(AppInputBox.Cancelled());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("cmdCancel=Kanselleer"), QStringLiteral("cmdOK=OK")}));

    // An empty answer confirmed with OK is not a cancel.
    whenShown([&](QWidget* w) {
        w->findChild<QLineEdit*>(QStringLiteral("txtInput"))->clear();
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    // The result is the same empty text as a cancel, so only Cancelled() tells the two apart.
    EXPECT_EQ(AppInputBox.Show(QStringLiteral("Naam"), 50, QStringLiteral("Ou naam")), QString());
    EXPECT_FALSE(AppInputBox.Cancelled());
}

// A program without windows (a benchmark, a tool over the reports) gets from every box what the
// box gives when closed without a button, and never waits for a user.
struct ClosedCase
{
    const char* name;
    int style;
    int answer;
};

// Boxes whose only button is Ok answer Ok. Every box that offers a choice answers Cancel,
// including the Yes/No boxes that show no Cancel button.
const ClosedCase closedCases[] = {
    {"OkOnly", BoxCodes::OkOnly, BoxCodes::Ok},
    {"Information", BoxCodes::Information, BoxCodes::Ok},
    {"OkCancel", BoxCodes::OkCancel + BoxCodes::Exclamation, BoxCodes::Cancel},
    {"YesNoQuestion", BoxCodes::YesNoQuestion, BoxCodes::Cancel},
    {"YesNoDefaultNo", BoxCodes::YesNoQuestion + BoxCodes::DefaultButton2, BoxCodes::Cancel},
    {"YesNoCancel", BoxCodes::YesNoCancel, BoxCodes::Cancel},
    {"AbortRetryIgnore", BoxCodes::AbortRetryIgnore, BoxCodes::Cancel},
    {"RetryCancel", BoxCodes::RetryCancel, BoxCodes::Cancel},
};

class WithoutWindowsTest : public ::testing::TestWithParam<ClosedCase>
{
protected:
    // install returns the dialogue that was in use, which the destructor puts back; installing
    // nullptr leaves the program with no windows for the test.
    WithoutWindowsTest() : m_windows(Dialogue::install(nullptr)) {}
    ~WithoutWindowsTest() override { Dialogue::install(m_windows); }

    ProgramGlobalsGuard globals;
    Dialogue* m_windows;
};

TEST_P(WithoutWindowsTest, EveryBoxAnswersAsIfClosed)
{
    const ClosedCase& c = GetParam();
    // Three routes must agree on the closed answer: the message box, the current dialogue's Show,
    // and BoxCodes::closedAnswer. No top-level widget may exist afterwards.
    EXPECT_EQ(AppMessageBox.Show(QStringLiteral("Is jy seker?"), c.style), c.answer);
    EXPECT_EQ(Dialogue::current().Show({QStringLiteral("Is jy seker?"), c.style, QString(), BoxCodes::Captions::Platform}),
              c.answer);
    EXPECT_EQ(BoxCodes::closedAnswer(c.style), c.answer);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), 0);
}

INSTANTIATE_TEST_SUITE_P(Styles, WithoutWindowsTest, ::testing::ValuesIn(closedCases), CaseName());

TEST_F(WithoutWindowsTest, InputAndFileDialogsAreCancelled)
{
    EXPECT_EQ(AppInputBox.Show(QStringLiteral("Naam"), 50, QStringLiteral("Ou naam")), QString());
    EXPECT_TRUE(AppInputBox.Cancelled());
    // With no dialogue, Ask returns an empty optional, and Choose returns an empty result for
    // every file kind.
    EXPECT_FALSE(Dialogue::current()
                     .Ask({QStringLiteral("Naam"), QString(), QStringLiteral("x"), 10, BoxCodes::Captions::Platform})
                     .has_value());
    for (const Dialogue::FileKind kind : {Dialogue::FileKind::Open, Dialogue::FileKind::Save, Dialogue::FileKind::Folder})
        EXPECT_TRUE(Dialogue::current().Choose({kind, QStringLiteral("Choose")}).isEmpty());
}

// A script a test installs answers over the program's windows, which come back when it goes.
TEST_F(WithoutWindowsTest, AScriptAnswersOverTheWindowsUntilItGoes)
{
    // This installs the real windows over the null dialogue set by the fixture; the fixture's
    // destructor still restores what its constructor saved.
    InstallProgramWindows();
    Dialogue* windows = &Dialogue::current();
    {
        // While in scope, the script answers boxes in place of the windows. answerMsgBox gives No
        // for the next message box, and shown() records each box it answered.
        ScriptedDialogue boxes;
        boxes.answerMsgBox(BoxCodes::No);
        EXPECT_EQ(AppMessageBox.Show(QStringLiteral("Q"), BoxCodes::YesNoQuestion), BoxCodes::No);
        EXPECT_EQ(boxes.shown().size(), 1u);
    }
    EXPECT_EQ(&Dialogue::current(), windows);
}

// The program's own procedures speak through the dialogue in use: without one the end on a
// broken database still ends and logs, and the question at opening counts as cancelled; with
// one both reach it.
TEST_F(WithoutWindowsTest, TheEndAndTheOpeningQuestionNeedTheProgramDialogue)
{
    EndProgramGuard ends;
    TestProgramFolder folder;
    // The step always throws error 3008, so UntilNotLocked keeps asking whether to retry; only a
    // Cancel answer ends it.
    const auto lockedStep = [] { throw DaoError(3008, QStringLiteral("Table locked")); };
    // Without a dialogue, FatalError still ends the program by throwing ProgramEnded.
    EXPECT_THROW(modCommon::FatalError(QStringLiteral("Proc"), 3044, QStringLiteral("Broken")), ProgramEnded);
    try {
        modCommon::UntilNotLocked(QStringLiteral("Open"), lockedStep);
        ADD_FAILURE() << "the question at opening was not cancelled";
    } catch (const ProgramEnded& e) {
        // A cancelled opening question ends the program with exit code 0.
        EXPECT_EQ(e.exitCode, 0);
    }
    EXPECT_EQ(QApplication::topLevelWidgets().size(), 0);

    ScriptedDialogue boxes;
    EXPECT_THROW(modCommon::FatalError(QStringLiteral("Proc"), 3044, QStringLiteral("Broken")), ProgramEnded);
    boxes.answerMsgBox(BoxCodes::Cancel);
    // The scripted Cancel answers the retry question. The first recorded box is the fatal error
    // text, and the second is a RetryCancel box with the exclamation style.
    EXPECT_THROW(modCommon::UntilNotLocked(QStringLiteral("Open"), lockedStep), ProgramEnded);
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].prompt, QStringLiteral("Error 3044 - Broken"));
    EXPECT_EQ(boxes.shown()[1].style, BoxCodes::RetryCancel + BoxCodes::Exclamation);
}

} // namespace
