/*
 * Tests the reports menu through its widgets by object name: the tree of report keys; how clicking
 * a key resets and then sets up the period, dates, sort options, check boxes, filter and account
 * controls; the account selection panel; the export dialog; and what Print produces for each key.
 * ReportsMenuTest finds controls in m_menu and clicks tree nodes by the key held in their UserRole
 * data, as a user does. The table-driven suites (SetupCase, YearCase, PrintCase) run one instance
 * per row, named by CaseName. The expected dates all follow from the fixture's work date of 15
 * June 2024 and its financial years starting in March.
 */
#include "FindsControls.h"
#include "MenuDriver.h"
#include "ReportPages.h"
#include "CaseName.h"
#include "ReportsFixture.h"

#include "foundation/Globals.h"
#include "foundation/forms/FormServices.h"
#include "reports/ui/frmReportsMenu.h"
#include "entry/ui/EntryServices.h"
#include "members/ui/frmPickMember.h"
#include "platform/widgets/DateField.h"
#include "TestBooks.h"
#include "WriteLock.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

class ReportsMenuTest : public ReportsFixture, protected MenuDriver
{
protected:
    // Looks up a control of the menu by object name, cast to T; every widget check below goes
    // through it.
    template <class T = QWidget>
    T* w(const char* name)
    {
        return FindsControls::child<T>(m_menu, name);
    }
    QTreeWidget* tree() { return w<QTreeWidget>("tvTree"); }
    // Walks every item, groups and reports alike, matching the key held as UserRole data rather
    // than the caption, so it works in either language; a missing key records a failure and yields
    // null.
    QTreeWidgetItem* node(const char* key)
    {
        for (QTreeWidgetItemIterator it(tree()); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == QLatin1String(key))
                return *it;
        ADD_FAILURE() << "no node " << key;
        return nullptr;
    }
    // A mouse click on the node, as the user makes it.
    void click(const char* key)
    {
        QTreeWidgetItem* n = node(key);
        // Scrolls first so that the item's rectangle lies inside the viewport; the click is then
        // made at its centre, in viewport coordinates.
        tree()->scrollToItem(n);
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, tree()->visualItemRect(n).center());
    }
    // The key of the first selected item, or an empty string when nothing is selected.
    QString selected() { return tree()->selectedItems().isEmpty() ? QString() : tree()->selectedItems()[0]->data(0, Qt::UserRole).toString(); }
    QDate from() { return w<DateField>("DTFrom")->date(); }
    QDate to() { return w<DateField>("DTTo")->date(); }
    // Enabled for itself, whatever its frame.
    static bool ownEnabled(QWidget* widget) { return !widget->testAttribute(Qt::WA_ForceDisabled); }
};

// --- the tree -------------------------------------------------------------------------

TEST_F(ReportsMenuTest, TreeHoldsFourExpandedGroupsOfReportsInOrder)
{
    // Four groups holding 24 reports between them; only the first group's children are collected,
    // to check their order.
    ASSERT_EQ(tree()->topLevelItemCount(), 4);
    QStringList groups, children;
    int reports = 0;
    for (int g = 0; g < 4; ++g) {
        QTreeWidgetItem* group = tree()->topLevelItem(g);
        groups << group->text(0);
        EXPECT_TRUE(group->isExpanded());
        reports += group->childCount();
        for (int c = 0; c < group->childCount(); ++c) {
            // Report nodes carry no icon.
            EXPECT_TRUE(group->child(c)->icon(0).isNull());
            if (g == 0)
                children << group->child(c)->text(0);
        }
    }
    EXPECT_EQ(reports, 24);
    EXPECT_EQ(groups, (QStringList{QString::fromUtf8("Financial Stements"), "Budget reports", "Member/District reports", "Other"}));
    EXPECT_EQ(children, (QStringList{"Trial balance", "Income and Expenditure", "Ledger", "Balance sheet"}));
    // The export entry is a child of the Other group and is found by key like any report.
    EXPECT_EQ(node("OthExport")->parent(), node("Other"));
    EXPECT_EQ(m_menu.windowTitle(), QStringLiteral("Reports"));
    EXPECT_EQ(w<QComboBox>("cboPeriod")->itemText(3), QStringLiteral("Custom dates"));
}

TEST_F(ReportsMenuTest, AfrikaansCaptions)
{
    // The language is switched before a new form is built, so that the form is captioned in
    // Afrikaans from the start.
    AppLanguage.setLanguage(0);
    frmReportsMenu menu;
    ShowActive(menu);
    auto* t = menu.findChild<QTreeWidget*>(QStringLiteral("tvTree"));
    EXPECT_EQ(t->topLevelItem(0)->text(0), QString::fromUtf8("Finansiële State"));
    EXPECT_EQ(t->topLevelItem(0)->child(0)->text(0), QStringLiteral("Proefbalans"));
    EXPECT_EQ(menu.windowTitle(), QStringLiteral("Verslae"));
    EXPECT_EQ(menu.findChild<QPushButton*>(QStringLiteral("cmdPrint"))->text(), QStringLiteral("Druk"));
    EXPECT_EQ(menu.findChild<QAction*>(QStringLiteral("Exit"))->text(), QStringLiteral("Staak"));
    EXPECT_EQ(menu.findChild<QComboBox*>(QStringLiteral("cboPeriod"))->itemText(1), QStringLiteral("Hierdie jaar"));
}

// --- activation -----------------------------------------------------------------------

TEST_F(ReportsMenuTest, ActivatingInTheMainWindowResetsWithNothingSelected)
{
    // A real main window of 900 by 650, so the menu's geometry can be checked against the room it
    // is given.
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    main.resize(900, 650);
    // Registers the main window and MDI area so that ShowChild puts the menu in a sub-window; the
    // registration is cleared at the end, before main goes out of scope.
    modCommon::SetMainWindow(&main, area);
    main.show();
    auto* menu = new frmReportsMenu;
    modCommon::ShowChild(menu);
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

    auto* t = menu->findChild<QTreeWidget*>(QStringLiteral("tvTree"));
    EXPECT_TRUE(t->selectedItems().isEmpty());
    EXPECT_EQ(t->currentItem(), nullptr);
    // Once activated, every option control and Print stay disabled until a report is clicked.
    for (const char* name : {"cmdPrint", "cboPeriod", "cmdAccount", "chkPageBreaks", "chkLevel", "chkSummary",
                             "chkSummary2", "opt1", "opt2", "DTFrom", "DTTo", "fraDates"})
        EXPECT_FALSE(menu->findChild<QWidget*>(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_TRUE(menu->findChild<QRadioButton*>(QStringLiteral("opt1"))->isChecked());
    EXPECT_FALSE(menu->findChild<QWidget*>(QStringLiteral("opt3"))->isVisible());
    // Period 0 gives the month of the work date: 1 to 30 June 2024.
    EXPECT_EQ(menu->findChild<DateField*>(QStringLiteral("DTFrom"))->date(), QDate(2024, 6, 1));
    EXPECT_EQ(menu->findChild<DateField*>(QStringLiteral("DTTo"))->date(), QDate(2024, 6, 30));
    // The menu fills the main window; the tree runs down to its bottom.
    EXPECT_EQ(t->geometry().bottom(), menu->height() - 1);

    // Coming back to it after another child window resets again.
    menu->findChild<QCheckBox*>(QStringLiteral("chkLevel"))->setChecked(true);
    t->setCurrentItem(t->topLevelItem(0)->child(0));
    // The click handler is called directly once the first report is current, so that Print is
    // enabled before the menu is left.
    menu->tvTree_Click();
    EXPECT_TRUE(menu->findChild<QWidget*>(QStringLiteral("cmdPrint"))->isEnabled());
    auto* other = area->addSubWindow(new QWidget);
    other->show();
    area->setActiveSubWindow(other);
    // Making the menu's sub-window active again after another one clears the selection and
    // disables Print, but leaves the check box ticks as they were.
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(menu->parentWidget()));
    EXPECT_FALSE(menu->findChild<QWidget*>(QStringLiteral("cmdPrint"))->isEnabled());
    EXPECT_TRUE(t->selectedItems().isEmpty());
    EXPECT_TRUE(menu->findChild<QCheckBox*>(QStringLiteral("chkLevel"))->isChecked()) << "ticks are kept";

    // Its one toolbar button closes it.
    QPointer<QMdiSubWindow> sub = qobject_cast<QMdiSubWindow*>(menu->parentWidget());
    // The Exit action closes the sub-window; processing events lets the close finish, and the
    // sub-window may be deleted or only hidden, so either is accepted.
    menu->findChild<QAction*>(QStringLiteral("Exit"))->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(sub.isNull() || !sub->isVisible());
    modCommon::SetMainWindow(nullptr, nullptr);
}

// --- the set-up per report, one case each ------------------------------------------------

enum Boxes { PB = 1, Level = 2, Summary = 4, Summary2 = 8 };
// Bit flags, combined with | in the table, for the sort options that must be enabled; Boxes above
// does the same for the check boxes.
enum Opts { O1 = 1, O2 = 2, O3 = 4 };

// One row of the set-up table: the state every option control should be in after its report key is
// clicked.
struct SetupCase
{
    const char* name;
    const char* key;
    // The expected combo index: 0 this month, 1 this year, 2 the month before, 3 custom dates; it
    // also indexes start and end in the test.
    int period;
    bool combo;
    bool fromEditable, toEditable; // can be typed into
    bool fromOwn, toOwn;           // enabled for themselves, inside the date frame
    int opts;                      // enabled sort options
    const char* opt1;              // captions (nullptr: not checked)
    const char* opt2;
    int boxes;                     // enabled check boxes
    const char* pageBreaks;        // chkPageBreaks caption (nullptr: not checked)
    // Whether the filter frame shows, whether Choose accounts is enabled, and whether Print is
    // enabled; Print is off only for the group node.
    bool filter, account, print;
};

class MenuSetupTest : public ReportsMenuTest, public ::testing::WithParamInterface<SetupCase>
{
};

TEST_P(MenuSetupTest, ClickSetsUpTheOptions)
{
    const SetupCase& c = GetParam();
    click("FINInExp"); // something else first: the reset must undo it
    // Custom dates enable the date frame, so a row that expects disabled dates shows that the
    // click turned the frame off again.
    w<QComboBox>("cboPeriod")->setCurrentIndex(3);
    click(c.key);

    // A picker counts as editable only when its frame is enabled too, whereas ownEnabled looks at
    // the picker alone.
    EXPECT_EQ(w<QComboBox>("cboPeriod")->currentIndex(), c.period);
    EXPECT_EQ(w("cboPeriod")->isEnabled(), c.combo);
    EXPECT_EQ(w("DTFrom")->isEnabled(), c.fromEditable);
    EXPECT_EQ(w("DTTo")->isEnabled(), c.toEditable);
    EXPECT_EQ(ownEnabled(w("DTFrom")), c.fromOwn);
    EXPECT_EQ(ownEnabled(w("DTTo")), c.toOwn);
    // Ranges per period index, from the work date and March years: this month, this financial year
    // (1 March 2024 to 28 February 2025), the month before, and for custom dates the work date on
    // both ends.
    const QDate start[] = {QDate(2024, 6, 1), QDate(2024, 3, 1), QDate(2024, 5, 1), QDate(2024, 6, 15)};
    const QDate end[] = {QDate(2024, 6, 30), QDate(2025, 2, 28), QDate(2024, 5, 31), QDate(2024, 6, 15)};
    EXPECT_EQ(from(), start[c.period]);
    EXPECT_EQ(to(), end[c.period]);

    EXPECT_EQ(w("opt1")->isEnabled(), (c.opts & O1) != 0);
    EXPECT_EQ(w("opt2")->isEnabled(), (c.opts & O2) != 0);
    // The reset only hides opt3.
    EXPECT_EQ(w("opt3")->isVisible(), (c.opts & O3) != 0);
    // Where a report shows opt3, it must also be usable.
    if (c.opts & O3) {
        EXPECT_TRUE(w("opt3")->isEnabled());
    }
    // Every click checks opt1 again, whatever was checked before.
    EXPECT_TRUE(w<QRadioButton>("opt1")->isChecked());
    if (c.opt1) {
        EXPECT_EQ(w<QRadioButton>("opt1")->text(), QString::fromUtf8(c.opt1));
    }
    if (c.opt2) {
        EXPECT_EQ(w<QRadioButton>("opt2")->text(), QString::fromUtf8(c.opt2));
    }

    // Each flag in boxes stands for one check box.
    EXPECT_EQ(w("chkPageBreaks")->isEnabled(), (c.boxes & PB) != 0);
    EXPECT_EQ(w("chkLevel")->isEnabled(), (c.boxes & Level) != 0);
    EXPECT_EQ(w("chkSummary")->isEnabled(), (c.boxes & Summary) != 0);
    EXPECT_EQ(w("chkSummary2")->isEnabled(), (c.boxes & Summary2) != 0);
    if (c.pageBreaks) {
        EXPECT_EQ(w<QCheckBox>("chkPageBreaks")->text(), QString::fromUtf8(c.pageBreaks));
    }

    EXPECT_EQ(w("fraFilter")->isVisible(), c.filter);
    EXPECT_EQ(w("cmdAccount")->isEnabled(), c.account);
    EXPECT_EQ(w("cmdPrint")->isEnabled(), c.print);
    EXPECT_FALSE(w("fraAccount")->isVisible());
    // Only a report node stays selected; a group node leaves the selection empty and Print off.
    EXPECT_EQ(selected(), c.print ? QString::fromLatin1(c.key) : QString()) << "a group node is unselected";

    // The panel holds every row it shows, none squeezed below its own height or cut off.
    QApplication::processEvents();
    // Layout settles after processEvents; each visible row must be at least its minimum height and
    // lie wholly inside the panel Frame1.
    QWidget* panel = w("Frame1");
    for (const char* name : {"fraPeriod", "fraDates", "DTFrom", "DTTo", "fraSort", "chkPageBreaks", "chkLevel", "chkSummary",
                             "chkSummary2", "fraFilter", "txtFilter", "cmdAccount", "cmdPrint"}) {
        QWidget* row = w(name);
        if (!row->isVisible())
            continue;
        EXPECT_GE(row->height(), row->minimumSizeHint().height()) << name;
        EXPECT_TRUE(panel->rect().contains(QRect(row->mapTo(panel, QPoint(0, 0)), row->size()))) << name;
    }
}

// Page-break captions shared by several rows of the table.
const char* const EachAccount = "Each account on separate page";
const char* const EachGroup = "Each accountgroup on separate page";
const char* const EachWard = "Each ward on separate page";

// clang-format off
const SetupCase setupCases[] = {
    // name                 key                  per combo  from   to     fOwn   tOwn   opts         opt1        opt2            boxes                      pageBreaks   filter account print
    {"TrialBalance",        "FINTrial",          3, false, false, true,  false, true,  O1 | O2,     "Account no", "Account name", 0,                         nullptr,     false, false, true},
    {"IncomeExpenditure",   "FINInExp",          0, true,  false, false, true,  true,  O1 | O2 | O3, "Balance",  "Account number", 0,                        nullptr,     false, false, true},
    {"Ledger",              "FINLedger",         0, true,  false, false, true,  true,  O1 | O2,     "Account no", "Account name", PB,                        EachAccount, false, true,  true},
    {"BalanceSheet",        "FINBalance",        3, false, false, true,  false, true,  0,           nullptr,    nullptr,          0,                         nullptr,     false, false, true},
    {"BudgetPlanning",      "BudPlanning",       0, false, false, false, false, false, 0,           nullptr,    nullptr,          PB,                        EachGroup,   false, false, true},
    {"BudgetDeviations",    "BudSummary",        0, false, false, false, false, false, 0,           nullptr,    nullptr,          PB | Summary,              EachGroup,   false, false, true},
    {"MonthlyBudget",       "BudgetMonth",       0, false, false, false, false, false, 0,           nullptr,    nullptr,          PB,                        EachGroup,   false, false, true},
    {"MonthlyRealBudget",   "BudMonth",          0, false, false, false, false, false, 0,           nullptr,    nullptr,          PB | Level | Summary,      EachGroup,   false, false, true},
    {"Cumulative",          "BudCumul",          0, false, false, false, false, false, 0,           nullptr,    nullptr,          PB | Level | Summary,      EachGroup,   false, false, true},
    {"WardIncomesSummary",  "MEMContribSummary", 1, false, false, false, false, false, 0,           nullptr,    nullptr,          PB,                        EachWard,    true,  false, true},
    {"WardIncomes",         "MEMContribs",       0, true,  false, false, false, false, 0,           nullptr,    nullptr,          PB | Summary,              EachWard,    false, true,  true},
    {"NoContributions",     "MEMNoContribs",     0, true,  false, false, false, false, 0,           nullptr,    nullptr,          PB | Summary,              EachWard,    false, false, true},
    {"Statement",           "MEMStatement",      1, false, false, false, false, false, 0,           nullptr,    nullptr,          PB | Level | Summary | Summary2, "Each member on separate page", false, false, true},
    {"WardStatement",       "WYKContribs",       1, false, false, false, false, false, 0,           nullptr,    nullptr,          PB | Level,                EachWard,    true,  true,  true},
    {"Letters",             "MEMBriewe",         1, true,  false, false, false, false, 0,           nullptr,    nullptr,          Level | Summary,           nullptr,     false, true,  true},
    {"Cheques",             "OthChequelist",     0, true,  false, false, true,  true,  O1 | O2,     "Date",     "Doc No",         Summary,                   EachAccount, false, false, true},
    {"Receipts",            "OthReceiptlist",    0, true,  false, false, true,  true,  O1 | O2,     "Date",     "Doc No",         Summary,                   EachAccount, false, false, true},
    {"ReceiptsAnalysis",    "OthReceiptAnal",    0, true,  false, false, true,  true,  0,           nullptr,    nullptr,          0,                         EachAccount, false, false, true},
    {"Journals",            "OthJournallist",    0, true,  false, false, true,  true,  O1 | O2,     "Date",     "Doc No",         0,                         EachAccount, false, false, true},
    {"ContributionsBook",   "OthContribBook",    0, false, false, false, false, false, 0,           nullptr,    nullptr,          0,                         nullptr,     false, false, true},
    {"ReprintReceipt",      "OthReceipt",        0, false, false, false, false, false, 0,           nullptr,    nullptr,          0,                         nullptr,     false, false, true},
    {"ReprintRecon",        "OthRecon",          0, false, false, false, false, false, 0,           nullptr,    nullptr,          0,                         nullptr,     false, false, true},
    {"TableOfAccounts",     "OthAccList",        0, false, false, false, false, false, O1 | O2,     "Account no", "Account name", PB,                        "Each group on separate page", false, false, true},
    {"GroupNode",           "Budgets",           0, false, false, false, false, false, 0,           nullptr,    nullptr,          0,                         nullptr,     false, false, false},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Key, MenuSetupTest, ::testing::ValuesIn(setupCases),
                         CaseName());

// --- captions, ticks and the period ------------------------------------------------------

TEST_F(ReportsMenuTest, ACheckBoxKeepsCaptionAndTickWhenTheNextReportDisablesIt)
{
    // Statement enables chkSummary2 and sets its caption; BudMonth then disables it, yet the
    // caption and the tick stay, and ReadOptions still reports summary2 as 1.
    click("MEMStatement");
    w<QCheckBox>("chkSummary2")->setChecked(true);
    click("BudMonth");
    EXPECT_EQ(w<QCheckBox>("chkSummary2")->text(), QStringLiteral("Show promises"));
    EXPECT_FALSE(w("chkSummary2")->isEnabled());
    EXPECT_TRUE(w<QCheckBox>("chkSummary2")->isChecked());
    EXPECT_EQ(m_menu.ReadOptions().summary2, 1) << "a disabled box is read all the same";
}

TEST_F(ReportsMenuTest, ResettingToTheMonthAlreadyChosenStillResetsTheDates)
{
    click("FINInExp");
    auto* fromPicker = w<DateField>("DTFrom");
    // A custom date is left in the picker while period 0 is chosen; setting the combo to the index
    // it already has emits no change, so the next key's reset must put the month back itself.
    fromPicker->setDate(QDate(2020, 1, 1));
    ASSERT_EQ(w<QComboBox>("cboPeriod")->currentIndex(), 0);
    click("OthRecon"); // period 0 again
    EXPECT_EQ(from(), QDate(2024, 6, 1));
    // The picker is disabled on itself, and its frame is disabled too.
    EXPECT_FALSE(ownEnabled(fromPicker));
    EXPECT_FALSE(w("fraDates")->isEnabled());
}

// A date typed whole is the date the report gets; text that is no date runs no report under
// another date but says so, and the picker keeps what was typed.
TEST_F(ReportsMenuTest, DatesTypedWholeAreTakenAndOthersRefusedBeforeAnyReport)
{
    click("FINInExp");
    w<QComboBox>("cboPeriod")->setCurrentIndex(3);
    // Types as a user would into the picker's inner line edit, replacing its whole text.
    const auto typeInto = [this](const char* picker, const QString& text) {
        auto* edit = w<DateField>(picker)->findChild<QLineEdit*>(QStringLiteral("dateText"));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    };
    typeInto("DTFrom", QStringLiteral("31/03/2024"));
    typeInto("DTTo", QStringLiteral("30/04/2024"));
    // Whole typed dates reach the options straight away, without leaving the field.
    EXPECT_EQ(m_menu.ReadOptions().dateFrom, QDate(2024, 3, 31));
    EXPECT_EQ(m_menu.ReadOptions().dateTo, QDate(2024, 4, 30));

    // 31 April does not exist: Print shows one Invalid date box and no preview, and the picker
    // keeps the text and marks itself refused.
    typeInto("DTTo", QStringLiteral("31/04/2024"));
    press("cmdPrint");
    EXPECT_EQ(m_boxes.prompts(), QStringList{QStringLiteral("Invalid date")});
    EXPECT_TRUE(m_previews.shown().empty());
    EXPECT_EQ(w<DateField>("DTTo")->Text(), QStringLiteral("31/04/2024"));
    EXPECT_TRUE(w<DateField>("DTTo")->Refused());
}

TEST_F(ReportsMenuTest, CustomDatesEnableTheFrameAndTheOptionsCarryTheDates)
{
    click("FINInExp");
    EXPECT_FALSE(w("DTFrom")->isEnabled()) << "enabled pickers in a disabled frame";
    w<QComboBox>("cboPeriod")->setCurrentIndex(3);
    EXPECT_TRUE(w("DTFrom")->isEnabled());
    EXPECT_TRUE(w("DTTo")->isEnabled());
    w<DateField>("DTFrom")->setDate(QDate(2024, 4, 1));
    // opt3 is visible for this report; choosing it gives sortOption 3.
    w<QRadioButton>("opt3")->setChecked(true);
    w<QLineEdit>("txtFilter")->setText(QStringLiteral("1*"));
    w<QCheckBox>("chkPageBreaks")->setChecked(true);
    const ReportOptions o = m_menu.ReadOptions();
    EXPECT_EQ(o.dateFrom, QDate(2024, 4, 1));
    // The end stays at the work date that custom dates gave it.
    EXPECT_EQ(o.dateTo, QDate(2024, 6, 15));
    EXPECT_EQ(o.sortOption, 3);
    EXPECT_EQ(o.pageBreaks, 1);
    EXPECT_EQ(o.level, 0);
    EXPECT_EQ(o.filter, QStringLiteral("1*"));
    // The next click chooses opt1 again and hides opt3.
    click("FINTrial");
    EXPECT_EQ(m_menu.ReadOptions().sortOption, 1);
    // The filter box accepts at most 50 characters.
    EXPECT_EQ(w<QLineEdit>("txtFilter")->maxLength(), 50);
}

// A work date and the financial year that This year should select for it.
struct YearCase
{
    const char* name;
    QDate workDate;
    QDate start, end;
};

class CurrentYearTest : public ReportsMenuTest, public ::testing::WithParamInterface<YearCase>
{
};

TEST_P(CurrentYearTest, CurrentYearIsTheFinancialYearOfTheWorkDate)
{
    // The work date is set before the click, since the period's range is worked out from it when
    // the period is chosen.
    WorkCalendar.setCurrentDate(GetParam().workDate);
    click("FINInExp");
    // Index 1 is This year.
    w<QComboBox>("cboPeriod")->setCurrentIndex(1);
    EXPECT_EQ(from(), GetParam().start);
    EXPECT_EQ(to(), GetParam().end);
}

// Years begin on 1 March, so a date in January or February belongs to the year begun the March
// before: 29 February 2024 gives 1 March 2023 to 29 February 2024, and the end follows the leap
// day.
const YearCase yearCases[] = {
    {"FirstDayOfTheYear", QDate(2024, 3, 1), QDate(2024, 3, 1), QDate(2025, 2, 28)},
    {"LateInTheYear", QDate(2025, 2, 28), QDate(2024, 3, 1), QDate(2025, 2, 28)},
    {"LeapFebruary", QDate(2024, 2, 29), QDate(2023, 3, 1), QDate(2024, 2, 29)},
    {"December", QDate(2024, 12, 31), QDate(2024, 3, 1), QDate(2025, 2, 28)},
};

INSTANTIATE_TEST_SUITE_P(WorkDate, CurrentYearTest, ::testing::ValuesIn(yearCases),
                         CaseName());

// --- the account panel ----------------------------------------------------------------

class AccountPanelTest : public ReportsMenuTest
{
protected:
    AccountPanelTest()
    {
        // 002.000 and 003.000 are marked as groups and are left out of the list, so it holds four
        // accounts.
        TestBooks()
            .addAccount({.accNo = "001.000", .name = "Ledger", .type = AccountType::Ledger})
            .addAccount({.accNo = "002.000", .name = "Bank accounts", .type = AccountType::BalanceSheet, .group = true})
            .addAccount({.accNo = "002.001", .name = "Standard Bank", .type = AccountType::BankAccount})
            .addAccount({.accNo = "003.000", .name = "Income", .group = true})
            .addAccount({.accNo = "003.001", .name = "Offerings"})
            .addAccount({.accNo = "003.002", .name = "Donations"});
    }
    // The captions of the account list, with number and name separated by a tab.
    QStringList items()
    {
        QStringList out;
        for (int i = 0; i < w<QListWidget>("lstAccounts")->count(); ++i)
            out << w<QListWidget>("lstAccounts")->item(i)->text();
        return out;
    }
};

TEST_F(AccountPanelTest, ListsAccountsAndTheRootByNumberOrByName)
{
    click("FINLedger");
    press("cmdAccount");
    EXPECT_TRUE(w("fraAccount")->isVisible());
    // By number with opt1, then by name once opt2 is checked and the list is filled again.
    EXPECT_EQ(items(), (QStringList{"001.000\tLedger", "002.001\tStandard Bank", "003.001\tOfferings", "003.002\tDonations"}));
    w<QRadioButton>("opt2")->setChecked(true);
    press("cmdAccount");
    // Sorted by name: Donations, Ledger, Offerings, Standard Bank.
    EXPECT_EQ(items(), (QStringList{"003.002\tDonations", "001.000\tLedger", "003.001\tOfferings", "002.001\tStandard Bank"}));
}

TEST_F(AccountPanelTest, AllInvertOkLeavesNothingSelectedAndHidesThePanel)
{
    click("FINLedger");
    press("cmdAccount");
    press("cmdSelectAll");
    EXPECT_EQ(w<QListWidget>("lstAccounts")->selectedItems().size(), 4);
    // Invert after Select all leaves none selected; OK hides the panel but keeps its four items.
    press("cmdSelectInvert");
    press("cmdSelectOk");
    EXPECT_TRUE(w<QListWidget>("lstAccounts")->selectedItems().isEmpty());
    EXPECT_FALSE(w("fraAccount")->isVisible());
    EXPECT_EQ(w<QListWidget>("lstAccounts")->count(), 4) << "the list stays";
}

TEST_F(AccountPanelTest, ASelectionSurvivesTreeClicksAndIsReadInListOrder)
{
    click("FINLedger");
    press("cmdAccount");
    auto* list = w<QListWidget>("lstAccounts");
    // Two inverts bring back items 3 and 1; the selection survives clicks on other keys and is
    // read in list order, 002.001 before 003.002, not in the order it was made.
    list->item(3)->setSelected(true);
    list->item(1)->setSelected(true);
    press("cmdSelectInvert");
    press("cmdSelectInvert");
    press("cmdSelectOk");
    click("MEMContribs");
    click("FINTrial");
    EXPECT_EQ(m_menu.ReadOptions().accounts, (QStringList{"002.001", "003.002"}));
    // Select none empties the accounts that are read.
    press("cmdSelectNone");
    EXPECT_TRUE(m_menu.ReadOptions().accounts.isEmpty());
}

TEST_F(AccountPanelTest, AListTheFileRefusesKeepsTheAccountsAndTheirSelection)
{
    click("FINLedger");
    press("cmdAccount");
    auto* list = w<QListWidget>("lstAccounts");
    list->item(1)->setSelected(true);
    press("cmdSelectOk");
    {
        // Holding WriteLock on the database path while the list is reloaded makes the load fail;
        // the old items, the selection and the hidden panel remain.
        WriteLock lock(m_db.path(), true);
        press("cmdAccount");
    }
    // One box, from the refused load.
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(items(), (QStringList{"001.000\tLedger", "002.001\tStandard Bank", "003.001\tOfferings", "003.002\tDonations"}));
    EXPECT_EQ(m_menu.ReadOptions().accounts, QStringList{"002.001"});
    EXPECT_FALSE(w("fraAccount")->isVisible());
}

// --- the export dialog ------------------------------------------------------------------

TEST_F(ReportsMenuTest, ExportOpensTheExportDialogAndLeavesPrintDisabled)
{
    click("FINTrial");
    ASSERT_TRUE(w("cmdPrint")->isEnabled());
    QString shownTitle, shownName;
    bool modal = false;
    // The dialog runs modally inside the click, so a zero timer, which fires from the dialog's
    // event loop, reads it and closes it.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        shownTitle = dialog->windowTitle();
        shownName = dialog->objectName();
        modal = dialog->isModal();
        dialog->close();
    });
    // Clicking the export node opens the dialog at once, without Print.
    click("OthExport");
    EXPECT_EQ(shownName, QStringLiteral("frmExport"));
    EXPECT_EQ(shownTitle, QStringLiteral("Export"));
    EXPECT_TRUE(modal);
    // Export is no printable report: Print stays disabled after the dialog closes.
    EXPECT_FALSE(w("cmdPrint")->isEnabled());
}

// --- Print --------------------------------------------------------------------------------

// What Print shows for each key, on books with a little of everything: the preview of the key's
// report, told by its title, or what the report asks and says on the way.
struct PrintCase
{
    const char* name;
    const char* key;
    const char* seen; // previews, boxes and dialogs in the order they came, joined by "; "
    const char* typed = nullptr; // the answer to the input box the report asks, where it asks one
};

// Titles take their dates from the period each key sets up: this month for most keys, the
// financial year for keys with period 1, the work date for the as-on reports, and the month's end
// for the table of accounts.
const PrintCase printCases[] = {
    {"TrialBalance", "FINTrial", "preview: Trial balance as on 15/06/2024"},
    {"IncomeStatement", "FINInExp", "preview: Income and Expenditure - 01/06/2024 to 30/06/2024"},
    {"Ledgers", "FINLedger", "preview: Ledger detail - 01/06/2024 to 30/06/2024"},
    {"BalanceSheet", "FINBalance", "preview: Balance sheet as on 15/06/2024"},
    {"BudgetPlanning", "BudPlanning", "preview: Budget 15/06/2024"},
    {"BudgetDeviations", "BudSummary", "preview: Deviations year to date - June 15/06/2024"},
    {"MonthlyBudget", "BudgetMonth", "preview: Monthly Budget 15/06/2024"},
    {"MonthRealBudget", "BudMonth", "preview: Monthly Income and Expenditure 15/06/2024"},
    {"Cumulative", "BudCumul", "preview: Monthly Income and Expenditure (Cumulative) 15/06/2024"},
    {"WardIncomeSummary", "MEMContribSummary", "preview: Ward Income Statement - 01/03/2024 to 28/02/2025"},
    {"WardIncomes", "MEMContribs", "preview: Ward Incomes - 01/06/2024 to 30/06/2024"},
    {"NoContributions", "MEMNoContribs", "preview: Members that have made no contributions - 01/06/2024 to 30/06/2024"},
    {"MemberStatement", "MEMStatement", "picker; preview: Contribution Statement - 01/03/2024 to 28/02/2025"},
    {"WardStatement", "WYKContribs", "preview: Contribution Statement - 01/03/2024 to 28/02/2025 - Account Number: 002.001"},
    {"Letters", "MEMBriewe", "box: Klaar"},
    {"Cheques", "OthChequelist", "preview: List of cheques"},
    {"Receipts", "OthReceiptlist", "preview: List of Receipts"},
    {"ReceiptAnalysis", "OthReceiptAnal", "preview: List of Receipts (Analysis)"},
    {"Journals", "OthJournallist", "preview: List of Journals"},
    {"ContributionsBook", "OthContribBook", "picker; preview: Contributions Register"},
    {"ReceiptReprint", "OthReceipt", "box: Type receipt number; preview: NG Gemeente Varnhol", "R1"},
    {"ReconReprint", "OthRecon", "dialog: frmReconReprint"},
    {"TableOfAccounts", "OthAccList", "preview: Table of accounts as on 30/06/2024"},
};

class PrintTest : public ReportsMenuTest, public ::testing::WithParamInterface<PrintCase>
{
protected:
    // Books with bank, income and expense accounts, one journal, one receipt R1 and one cheque in
    // June 2024, each against the bank, plus a budget row for offerings, so every report has
    // something to show.
    PrintTest()
    {
        TestBooks()
            .addAccount({.accNo = "002.000", .name = "Bank and cash", .type = AccountType::BalanceSheet, .group = true})
            .addAccount({.accNo = "002.001", .name = "Bank", .type = AccountType::BankAccount})
            .addAccount({.accNo = "003.000", .name = "Income", .group = true})
            .addAccount({.accNo = "003.001", .name = "Offerings"})
            .addAccount({.accNo = "004.000", .name = "Expenses", .group = true})
            .addAccount({.accNo = "004.001", .name = "Water"})
            .addTransaction(journal({.tNo = "1", .date = QDate(2024, 6, 10), .lines = againstBank("003.001", "-25.00")}))
            .addTransaction({.tNo = "2", .date = QDate(2024, 6, 11), .type = "R", .docNo = "R1", .detail = "Offering",
                             .lines = againstBank("003.001", "-40.00")})
            .addTransaction({.tNo = "3", .date = QDate(2024, 6, 12), .type = "C", .docNo = "100", .detail = "Water",
                             .lines = againstBank("004.001", "30.00")});
        exec(QStringLiteral("INSERT INTO Budgets (AccNo, [Year], Total) VALUES ('003.001', 0, -100)"));
    }
};

TEST_P(PrintTest, EachKeyPrintsItsReport)
{
    const PrintCase& c = GetParam();
    QStringList seen;
    // Modal entry dialogs are recorded by class name and rejected at once, so the reconciliation
    // reprint stops at its dialog.
    EntryServices::setModalRunner([&seen](QDialog& dialog) {
        seen << QStringLiteral("dialog: ") + QString::fromLatin1(dialog.metaObject()->className());
        return int(QDialog::Rejected);
    });
    // Queues the answer to the receipt-number input box before the report asks for it.
    if (c.typed)
        m_boxes.answerInput(QString::fromLatin1(c.typed));
    click(c.key);
    // Reports that take accounts get all of them selected, so their output covers every account.
    if (w("cmdAccount")->isEnabled()) {
        press("cmdAccount");
        press("cmdSelectAll");
        press("cmdSelectOk");
    }
    // The member picker, where a report opens it, is closed as soon as it shows.
    QTimer closer;
    // Polls every 20 ms for the member picker as the active modal widget; the timer fires from the
    // picker's own event loop while Print is still running.
    QObject::connect(&closer, &QTimer::timeout, [&seen] {
        if (auto* picker = qobject_cast<frmPickMember*>(QApplication::activeModalWidget())) {
            seen << QStringLiteral("picker");
            picker->close();
        }
    });
    closer.start(20);
    press("cmdPrint");
    // Cleared before seen goes out of scope, since the runner holds a reference to it.
    EntryServices::setModalRunner({});
    // The program's boxes and the platform's, in the order they came.
    for (const QString& prompt : m_boxes.prompts())
        seen << QStringLiteral("box: ") + prompt;
    // Dialogs and the picker were recorded as they came; boxes are appended after them and
    // previews last, and the expected strings follow that order.
    for (const auto& preview : m_previews.shown())
        seen << QStringLiteral("preview: ") + preview.title;
    EXPECT_EQ(seen.join(QStringLiteral("; ")), QString::fromUtf8(c.seen));
    EXPECT_NE(m_menu.cursor().shape(), Qt::WaitCursor) << "the pointer is back";
}

INSTANTIATE_TEST_SUITE_P(Key, PrintTest, ::testing::ValuesIn(printCases), CaseName());

// A group node reached with the keyboard after a report was clicked: Print shows nothing.
TEST_F(ReportsMenuTest, PrintOnAGroupNodeShowsNothing)
{
    click("FINTrial");
    tree()->setFocus();
    QTest::keyClick(tree(), Qt::Key_Home);
    // Home moves the selection to the first group while Print stays enabled from the earlier
    // click; pressing it must do nothing.
    ASSERT_EQ(tree()->selectedItems().value(0), tree()->topLevelItem(0));
    ASSERT_TRUE(w("cmdPrint")->isEnabled());
    press("cmdPrint");
    EXPECT_TRUE(m_boxes.prompts().isEmpty());
    EXPECT_TRUE(m_previews.shown().empty());
}

TEST_F(ReportsMenuTest, AClickBelowTheNodesIsAClickOnNoNode)
{
    click("FINTrial");
    tree()->clearSelection();
    tree()->setCurrentItem(nullptr);
    // A point near the viewport's bottom, below the nodes, selects nothing and disables Print.
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, QPoint(5, tree()->viewport()->height() - 3));
    EXPECT_FALSE(w("cmdPrint")->isEnabled());
    EXPECT_TRUE(tree()->selectedItems().isEmpty());
}

TEST_F(ReportsMenuTest, TrialBalanceFromTheMenuReadsTheAsOnDateAndTheSortOption)
{
    TestBooks()
        .addAccount({.accNo = "003.000", .name = "Income", .group = true})
        .addAccount({.accNo = "003.001", .name = "Offerings"})
        .addAccount({.accNo = "002.001", .name = "Bank", .type = AccountType::BankAccount})
        .addTransaction(journal({.tNo = "1", .date = QDate(2024, 6, 10),
                                 .lines = {{"002.001", "25.00"}, {"003.001", "-25.00"}}}));
    click("FINTrial");
    // The as-on date comes from DTTo; 12 June still includes the 10 June journal but changes the
    // title.
    w<DateField>("DTTo")->setDate(QDate(2024, 6, 12));
    w<QRadioButton>("opt2")->setChecked(true);
    QTest::mouseClick(w<QPushButton>("cmdPrint"), Qt::LeftButton);
    const auto& shown = shownOnce();
    // Header 0 holds the congregation title and the report title with the chosen date.
    EXPECT_EQ(ReportPages::headerTexts(shown.document, 0),
              (QStringList{"NG Gemeente Varnhol", "Trial balance as on 12/06/2024"}));
    const QStringList rows = tableRows(shown.document, 0);
    // The first row is skipped; sorted by name there are no group headings, debits fill the third
    // column and credits the fourth, and the totals row opens its own table (T:).
    EXPECT_EQ(rows.mid(1), (QStringList{"002.001|Bank|25.00|", "003.001|Offerings||25.00", "T:|Totals|25.00|25.00"}))
        << "by name: no headings";
}

// A window shorter than the options panel scrolls it: Print and Choose accounts can always be
// brought into view. With room enough the panel shows whole, without a scroll bar.
TEST_F(ReportsMenuTest, AnOptionsPanelTallerThanItsWindowScrolls)
{
    auto* scroll = w<QScrollArea>("scrOptions");
    auto* panel = w<QWidget>("Frame1");
    ASSERT_TRUE(scroll && panel);
    // The panel's natural size, taken before any resize, is the reference for both checks.
    const QSize whole = panel->size();
    auto insideTheWindow = [this](QWidget* c) {
        return m_menu.rect().contains(QRect(c->mapTo(&m_menu, QPoint(0, 0)), c->size()));
    };
    auto visibleInTheScroll = [scroll](QWidget* c) {
        return scroll->viewport()->rect().contains(QRect(c->mapTo(scroll->viewport(), QPoint(0, 0)), c->size()));
    };

    // 40 pixels to spare beyond the panel in each direction: the viewport should match the panel
    // exactly, with no scroll bar.
    m_menu.resize(scroll->x() + whole.width() + 40, scroll->y() + whole.height() + 40);
    QApplication::processEvents();
    EXPECT_EQ(scroll->viewport()->size(), whole);
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    EXPECT_TRUE(visibleInTheScroll(w("cmdPrint")));

    // Half the panel's height: the scroll bar appears and Print lies outside the visible part
    // until ensureWidgetVisible brings it in.
    m_menu.resize(m_menu.width(), scroll->y() + whole.height() / 2);
    QApplication::processEvents();
    EXPECT_TRUE(insideTheWindow(scroll)) << "the panel keeps within the window";
    EXPECT_EQ(panel->size(), whole) << "its controls keep their places";
    ASSERT_TRUE(scroll->verticalScrollBar()->isVisible());
    EXPECT_FALSE(visibleInTheScroll(w("cmdPrint"))) << "below the room, until scrolled to";
    for (const char* button : {"cmdPrint", "cmdAccount"}) {
        scroll->ensureWidgetVisible(w(button));
        EXPECT_TRUE(visibleInTheScroll(w(button))) << button;
    }
    EXPECT_TRUE(insideTheWindow(w("fraAccount"))) << "the account panel shrinks to the room";
}

} // namespace
