/*
 * Tests the shared form services of modCommon. TranslateForm is run over a form with every kind of
 * control it knows, each given an "Afrikaans|English" text, and the checks find the chosen half on
 * each one and both halves untouched on the combo box. SetMainWindow registers a main window and
 * its MDI area, and ShowChild and PositionForm work from that registration: a child window fills
 * the area and follows its size, while a dialog is centred on the screen and takes the main
 * window's icon. FixSize is checked to keep a dialog at a size that fits its controls. Each test
 * that registers a main window clears it again with nullptr at its end, since the registration
 * outlives the test.
 */
#include "AppTestFixture.h"

#include "foundation/Globals.h"
#include "foundation/login/FormServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// A form with one control of every kind the translation knows, and two it must leave alone.
struct SampleForm
{
    // The form owns every control below; the pointers only reach children that go with it.
    QMainWindow form;
    QLabel* label;
    QLabel* picture;
    QPushButton* command;
    QCheckBox* check;
    QRadioButton* option;
    QGroupBox* frame;
    QLineEdit* text;
    QAction* toolButton;
    QAction* menuItem;
    QMenu* menu;
    QTableWidget* grid;
    QTabWidget* tabs;
    QComboBox* combo;
    QDateEdit* date;

    SampleForm()
    {
        // Half 0 is Afrikaans and half 1 English: language 0 shows "Rekeninge", language 1
        // "Accounts".
        const QString t = QStringLiteral("Rekeninge|Accounts");
        form.setWindowTitle(QStringLiteral("Venster|Window"));
        auto* central = new QWidget;
        form.setCentralWidget(central);
        menu = form.menuBar()->addMenu(QStringLiteral("Hoof|File"));
        menuItem = menu->addAction(t);
        QToolBar* bar = form.addToolBar(QStringLiteral("bar"));
        toolButton = bar->addAction(t);
        toolButton->setToolTip(QStringLiteral("Wenk|Tip"));
        label = new QLabel(t, central);
        picture = new QLabel(central);
        // The picture label shows a pixmap and no text, so its tooltip is the only text of it that
        // is checked.
        picture->setPixmap(QPixmap(4, 4));
        picture->setToolTip(t);
        command = new QPushButton(t, central);
        check = new QCheckBox(t, central);
        option = new QRadioButton(t, central);
        frame = new QGroupBox(t, central);
        text = new QLineEdit(t, central);
        grid = new QTableWidget(1, 2, central);
        // The "OK" header has no bar and must come through unchanged.
        grid->setHorizontalHeaderLabels({t, QStringLiteral("OK")});
        tabs = new QTabWidget(central);
        tabs->addTab(new QWidget, t);
        // A second tab with halves of its own checks that every tab is translated, not only the
        // first.
        tabs->addTab(new QWidget, QStringLiteral("Bladsy|Page"));
        combo = new QComboBox(central);
        // An editable combo with the bar in both its item and its edit text, which translation
        // must leave as they are.
        combo->setEditable(true);
        combo->addItem(t);
        combo->setEditText(t);
        // No check reads the date edit; it only stands among the controls that translation passes
        // over.
        date = new QDateEdit(central);
    }
};

} // namespace

class TranslateFormTest : public AppTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(TranslateFormTest, EveryKindOfControlShowsTheChosenHalfAndASecondPassKeepsIt)
{
    const int language = GetParam();
    AppLanguage.setLanguage(language);
    const QString want = language == 0 ? QStringLiteral("Rekeninge") : QStringLiteral("Accounts");
    SampleForm s;
    // The second pass meets texts that are already one half, such as "Accounts" with no bar, and
    // must keep them unchanged.
    for (int pass = 0; pass < 2; ++pass) {
        modCommon::TranslateForm(&s.form);
        EXPECT_EQ(s.form.windowTitle(), language == 0 ? QStringLiteral("Venster") : QStringLiteral("Window"));
        EXPECT_EQ(s.menu->title(), language == 0 ? QStringLiteral("Hoof") : QStringLiteral("File"));
        EXPECT_EQ(s.menuItem->text(), want);
        EXPECT_EQ(s.toolButton->text(), want);
        EXPECT_EQ(s.toolButton->toolTip(), language == 0 ? QStringLiteral("Wenk") : QStringLiteral("Tip"));
        EXPECT_EQ(s.label->text(), want);
        EXPECT_EQ(s.picture->toolTip(), want);
        EXPECT_EQ(s.command->text(), want);
        EXPECT_EQ(s.check->text(), want);
        EXPECT_EQ(s.option->text(), want);
        EXPECT_EQ(s.frame->title(), want);
        EXPECT_EQ(s.text->text(), want);
        EXPECT_EQ(s.grid->horizontalHeaderItem(0)->text(), want);
        EXPECT_EQ(s.grid->horizontalHeaderItem(1)->text(), QStringLiteral("OK"));
        EXPECT_EQ(s.tabs->tabText(0), want);
        EXPECT_EQ(s.tabs->tabText(1), language == 0 ? QStringLiteral("Bladsy") : QStringLiteral("Page"));
        // Combo boxes are not touched.
        EXPECT_EQ(s.combo->currentText(), QStringLiteral("Rekeninge|Accounts"));
        EXPECT_EQ(s.combo->itemText(0), QStringLiteral("Rekeninge|Accounts"));
    }
}

// The case is named after the language, 0 Afrikaans and 1 English.
INSTANTIATE_TEST_SUITE_P(Languages, TranslateFormTest, ::testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "Afrikaans" : "English"; });

class PositionFormTest : public AppTest
{
};

TEST_F(PositionFormTest, ChildFillsTheMaximisedMainWindowAndADialogIsCentredOnTheScreen)
{
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    main.setWindowIcon(QIcon(QPixmap(16, 16)));
    // ShowChild and PositionForm work from this registration, which the test clears again at its
    // end.
    modCommon::SetMainWindow(&main, area);
    main.showMaximized();
    QApplication::processEvents();

    auto* child = new QWidget;
    // The child is placed in a sub-window that fills the area's viewport of the maximised main
    // window.
    QMdiSubWindow* sub = modCommon::ShowChild(child);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->geometry(), QRect(QPoint(0, 0), area->viewport()->size()));
    // Showing the same widget again gives back its sub-window and adds no second one.
    EXPECT_EQ(modCommon::ShowChild(child), sub);
    EXPECT_EQ(area->subWindowList().size(), 1);

    main.showNormal();
    // The main window is made small at the corner of the screen, so centring on the screen cannot
    // be mistaken for centring on the main window.
    main.setGeometry(0, 0, 300, 200);
    QDialog dialog;
    dialog.resize(200, 100);
    // Expected to centre the dialog's frame on the primary screen, within 2 pixels, and to give it
    // the main window's icon, which the equal cache keys show.
    modCommon::PositionForm(&dialog);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_NEAR(dialog.frameGeometry().center().x(), screen.center().x(), 2);
    EXPECT_NEAR(dialog.frameGeometry().center().y(), screen.center().y(), 2);
    EXPECT_EQ(dialog.windowIcon().cacheKey(), main.windowIcon().cacheKey());
    modCommon::SetMainWindow(nullptr, nullptr);
}

// A child window that fills the main window keeps filling it as the main window is made
// smaller or larger; one the user has moved keeps its place and size.
TEST_F(PositionFormTest, ChildThatFillsTheMainWindowFollowsItsSize)
{
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    modCommon::SetMainWindow(&main, area);
    main.resize(700, 600);
    main.show();
    QApplication::processEvents();
    QMdiSubWindow* filling = modCommon::ShowChild(new QWidget);
    QMdiSubWindow* moved = modCommon::ShowChild(new QWidget);
    // This one is moved and resized by hand, as a user would, so it no longer fills the area.
    moved->setGeometry(20, 30, 200, 150);

    // The main window first shrinks to 600 by 400, then grows to 760 by 640.
    for (const QSize size : {QSize(600, 400), QSize(760, 640)}) {
        main.resize(size);
        QApplication::processEvents();
        EXPECT_EQ(filling->geometry(), QRect(QPoint(0, 0), area->viewport()->size())) << size.width();
        EXPECT_EQ(moved->geometry(), QRect(20, 30, 200, 150)) << size.width();
    }
    modCommon::SetMainWindow(nullptr, nullptr);
}

// A fixed dialog opens large enough for its controls and stays at that size, offering no
// resizing, also when a caption changes afterwards.
TEST_F(PositionFormTest, AFixedDialogFitsItsControlsAndKeepsItsSize)
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(QStringLiteral("A caption long enough to need some room"), &dialog);
    layout->addWidget(label);
    layout->addWidget(new QLineEdit(&dialog));
    // Smaller than the controls need, so FixSize has to grow the dialog and not just fix it where
    // it is.
    dialog.resize(20, 10);
    dialog.show();
    modCommon::FixSize(&dialog);
    const QSize fixed = dialog.size();
    EXPECT_GE(fixed.width(), dialog.minimumSizeHint().width()) << "nothing cut off";
    EXPECT_GE(fixed.height(), dialog.minimumSizeHint().height()) << "nothing cut off";

    // A shorter caption would let the layout shrink; the fixed minimum and maximum must hold the
    // size.
    label->setText(QStringLiteral("Short"));
    QApplication::processEvents();
    EXPECT_EQ(dialog.minimumSize(), fixed);
    EXPECT_EQ(dialog.maximumSize(), fixed);
    EXPECT_EQ(dialog.size(), fixed);
}

// A dialog is placed while its captions still hold both languages; once shown with the
// translated, shorter captions it has shrunk and must still be centred.
TEST_F(PositionFormTest, DialogThatShrinksWhenTranslatedIsCentredWhenShown)
{
    AppLanguage.setLanguage(1);
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    // With SetFixedSize the dialog follows its size hint, so the shorter translated label makes it
    // smaller.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(new QLabel(QStringLiteral("Balansstaat Opskrifte en nog baie meer woorde|Headings"), &dialog));
    dialog.adjustSize();
    // It is placed at its wide size, while the caption holds both languages; the check after show
    // needs it centred at the smaller size it has once translated.
    modCommon::PositionForm(&dialog);
    modCommon::TranslateForm(&dialog);
    dialog.show();
    QApplication::processEvents();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_NEAR(dialog.frameGeometry().center().x(), screen.center().x(), 2);
    EXPECT_NEAR(dialog.frameGeometry().center().y(), screen.center().y(), 2);
}
