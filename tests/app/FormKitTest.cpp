/*
 * Tests the form kit: the order of a form's load steps (placing, translating its texts, then its
 * own setup) and how often that load runs, the toolbar made from a table of buttons, the questions
 * asked before a step that cannot be undone, the wait cursor, and the choice between two texts by
 * language. StepDialog writes down each step with what its label and caption said at that moment,
 * so a test can read the order and the effect of translation from one list. Every test starts in
 * language 1, which picks the half after the bar.
 */
#include "CaseName.h"
#include "AppTestFixture.h"

#include "foundation/Globals.h"
#include "foundation/SureQuestion.h"
#include "foundation/forms/FormLoad.h"
#include "foundation/forms/Toolbar.h"
#include "foundation/forms/WaitCursor.h"
#include "platform/core/BoxCodes.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDialog>
#include <QLabel>
#include <QToolBar>
#include <stdexcept>

namespace {

// A dialog that writes down each step of its load, with what its caption said at that step.
class StepDialog : public Form<QDialog>
{
public:
    // The caption and label hold both halves, "Afrikaans|English", so the steps can show whether
    // translation has happened yet; with loadInConstructor the load runs here, before any showing,
    // and the first show is then expected not to load again.
    explicit StepDialog(bool loadInConstructor = false)
    {
        setWindowTitle(QStringLiteral("Venster|Window"));
        m_label = new QLabel(QStringLiteral("Etiket|Label"), this);
        if (loadInConstructor)
            LoadForm();
    }

    // These three let the tests reach the form's protected ways of choosing when and how it loads.
    void everyShowing() { LoadOnEveryShowing(); }
    void keepPlaceAndTexts() { KeepPlaceAndTexts(); }
    void again() { LoadAgain(); }

    // Each entry is "step:label text", and the load entry adds ":caption"; the showings test
    // counts the entries that start with "load:".
    QStringList steps;

private:
    void BeforePlacing() override { steps << QStringLiteral("place:") + m_label->text(); }
    // The text set here still has both halves, so the later "Joined" proves that translation runs
    // after this step and acts on what it wrote.
    void BeforeTranslation() override
    {
        steps << QStringLiteral("caption:") + m_label->text();
        m_label->setText(QStringLiteral("Saam|Joined"));
    }
    // The label and the caption are both written down, so one entry shows whether the texts
    // reached setup translated or not.
    void Form_Load() override
    {
        steps << QStringLiteral("load:") + m_label->text() + QStringLiteral(":") + windowTitle();
    }

    QLabel* m_label;
};

class FormKitTest : public AppTest
{
protected:
    // Language 1 is English: each "A|B" text is shown as its B half.
    FormKitTest() { AppLanguage.setLanguage(1); }
};

TEST_F(FormKitTest, ALoadPlacesThenTranslatesThenSetsUpWithTheTranslatedTexts)
{
    StepDialog d;
    d.show();
    // Worked through: placing and the caption step both see "Etiket|Label", the caption step sets
    // "Saam|Joined", translation in English turns it into "Joined" and the title into "Window",
    // and only then does the load run.
    EXPECT_EQ(d.steps, (QStringList{QStringLiteral("place:Etiket|Label"), QStringLiteral("caption:Etiket|Label"),
                                     QStringLiteral("load:Joined:Window")}));
}

TEST_F(FormKitTest, AFormThatKeepsItsPlaceAndTextsIsOnlySetUp)
{
    StepDialog d;
    // The steps still run, but the load sees "Saam|Joined:Venster|Window" untranslated, and the
    // place set by move survives the show.
    d.keepPlaceAndTexts();
    d.move(7, 9);
    d.show();
    EXPECT_EQ(d.steps, (QStringList{QStringLiteral("place:Etiket|Label"), QStringLiteral("caption:Etiket|Label"),
                                     QStringLiteral("load:Saam|Joined:Venster|Window")}));
    EXPECT_EQ(d.pos(), QPoint(7, 9));
}

// How many times a form loads over two showings, by how it loads.
struct ShowingsCase
{
    const char* name;
    bool everyShowing;
    bool againAfterClose;
    bool loadInConstructor;
    // The number of "load:" entries expected after two showings.
    int loads;
};

class FormLoadShowings : public FormKitTest, public ::testing::WithParamInterface<ShowingsCase>
{
};

TEST_P(FormLoadShowings, LoadsAsOftenAsItsKindAsks)
{
    const ShowingsCase& c = GetParam();
    // Traced: the first showing loads once; on the second, only everyShowing or again() before it
    // loads again, so those cases reach 2 and the rest stay at 1.
    StepDialog d(c.loadInConstructor);
    if (c.everyShowing)
        d.everyShowing();
    d.show();
    // Hiding stands for closing the form between its two showings.
    d.hide();
    if (c.againAfterClose)
        d.again();
    d.show();
    EXPECT_EQ(d.steps.filter(QStringLiteral("load:")).size(), c.loads);
}

INSTANTIATE_TEST_SUITE_P(Kinds, FormLoadShowings,
                         ::testing::Values(ShowingsCase{"OnItsFirstShowingOnly", false, false, false, 1},
                                           ShowingsCase{"InItsConstructorAndNotOnShowing", false, false, true, 1},
                                           ShowingsCase{"AgainAfterItClosed", false, true, false, 2},
                                           ShowingsCase{"OnEveryShowing", true, false, false, 2}),
                         CaseName());

TEST_F(FormKitTest, AToolbarNamesItsButtonsByKeyAndHandsTheKeyOfAClickOn)
{
    // The third field names a picture: Add gets an icon, and Close, whose third field is empty,
    // gets none.
    const ToolButton buttons[] = {{"Add", "Nuwe|New", "Add"}, {"Close", "", ""}};
    QWidget form;
    QStringList clicked;
    // The callback is given the key of the clicked button, not its caption.
    QToolBar* bar = FormToolbar::New(&form, buttons, [&clicked](const QString& key) { clicked << key; });
    FormToolbar::SetPictures(bar, buttons);
    auto* add = bar->findChild<QAction*>(QStringLiteral("Add"));
    auto* close = bar->findChild<QAction*>(QStringLiteral("Close"));
    ASSERT_NE(add, nullptr);
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(bar->objectName(), QStringLiteral("Toolbar"));
    // The toolbar leaves both halves in the tooltip and the text; nothing here translates them.
    EXPECT_EQ(add->toolTip(), QStringLiteral("Nuwe|New"));
    EXPECT_EQ(add->text(), QStringLiteral("Nuwe|New"));
    EXPECT_FALSE(add->icon().isNull());
    EXPECT_TRUE(close->icon().isNull());

    // Triggered out of table order, so the list checks that each click hands its own key on.
    close->trigger();
    add->trigger();
    EXPECT_EQ(clicked, (QStringList{QStringLiteral("Close"), QStringLiteral("Add")}));

    FormToolbar::Enable(bar, QStringLiteral("Add"), false);
    // A key that names no button is expected to change nothing and not fail.
    FormToolbar::Enable(bar, QStringLiteral("Missing"), false);
    EXPECT_FALSE(add->isEnabled());
    EXPECT_TRUE(close->isEnabled());
}

// The question before a step that cannot be undone: only Yes goes on.
struct SureCase
{
    const char* name;
    int language;
    // The code the scripted box answers with; only BoxCodes::Yes makes Ask true.
    int answer;
    const char* shown;
    bool sure;
};

class SureQuestionAnswers : public FormKitTest, public ::testing::WithParamInterface<SureCase>
{
};

TEST_P(SureQuestionAnswers, GoesOnOnlyOnYes)
{
    const SureCase& c = GetParam();
    AppLanguage.setLanguage(c.language);
    // The program's next box is answered with this code and written down in messages().
    answerMessage(c.answer);
    EXPECT_EQ(SureQuestion::Ask(), c.sure);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].text, QString::fromUtf8(c.shown));
    EXPECT_EQ(messages()[0].style, BoxCodes::YesNoQuestion);
}

INSTANTIATE_TEST_SUITE_P(Answers, SureQuestionAnswers,
                         ::testing::Values(SureCase{"YesInAfrikaans", 0, BoxCodes::Yes, "Is jy seker?", true},
                                           SureCase{"NoInEnglish", 1, BoxCodes::No, "Are you sure?", false},
                                           SureCase{"ClosedWithoutAButton", 1, BoxCodes::Cancel, "Are you sure?", false}),
                         CaseName());

TEST_F(FormKitTest, AFileIsWrittenOverOnlyOnYesWithNoTheDefault)
{
    const QString file = QStringLiteral("out/report.htm");
    answerMessage(BoxCodes::No);
    // The first box is answered No and the second Yes; the style adds DefaultButton2, so No is the
    // default answer.
    EXPECT_FALSE(SureQuestion::MayReplace(file));
    answerMessage(BoxCodes::Yes);
    EXPECT_TRUE(SureQuestion::MayReplace(file));
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0].text,
              QDir::toNativeSeparators(file) + QStringLiteral(" already exists.\nDo you want to replace it?"));
    EXPECT_EQ(messages()[0].style, BoxCodes::YesNoQuestion + BoxCodes::DefaultButton2);
}

TEST_F(FormKitTest, TheQuestionInThePlatformsBoxKeepsItsOwnTitle)
{
    // The platform's own box is answered here, while messages() still records it with Platform
    // captions.
    m_dialogs.answerMsgBox(BoxCodes::Yes);
    EXPECT_TRUE(SureQuestion::AskInStandardBox(SureQuestion::AreYouSure, "Verwyder|Delete"));
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown()[0].prompt, QStringLiteral("Are you sure?"));
    // The title takes the English half of "Verwyder|Delete", since the language is 1.
    EXPECT_EQ(m_dialogs.shown()[0].title, QStringLiteral("Delete"));
    EXPECT_EQ(m_dialogs.shown()[0].style, BoxCodes::YesNoQuestion);
    // The platform's box, and none of the program's.
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].captions, BoxCodes::Captions::Platform);
}

TEST_F(FormKitTest, TheWaitCursorGoesWhenTheStepFails)
{
    QWidget window;
    try {
        // One cursor for the whole program and one for the window: leaving the block by the throw
        // must undo both.
        WaitCursor program;
        WaitCursor onWindow(&window);
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(window.cursor().shape(), Qt::WaitCursor);
        throw std::runtime_error("step failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(FormKitTest, OfTwoTextsTheLanguagesIsShownWithItsOwnBars)
{
    AppLanguage.setLanguage(0);
    // txt takes its first argument in language 0 and its second in language 1, and keeps the bars
    // inside that argument.
    EXPECT_EQ(txt("Datum|Dok", "Date|Doc"), QStringLiteral("Datum|Dok"));
    AppLanguage.setLanguage(1);
    EXPECT_EQ(txt("Datum|Dok", "Date|Doc"), QStringLiteral("Date|Doc"));
}

} // namespace
