/*
 * Tests the status form's budget lights. After frmStatus loads, index 0 is a template light, and
 * one light is added for each account that has both a budget and lines, showing Green, Amber, Red
 * or the template picture. The fixture adds the bank, and account() writes an account, its yearly
 * budget totals and its lines, each dated 1 May 2024 and numbered by a running serial. shown()
 * names a light by comparing its picture with the form's image-list entries and then with the
 * template. The cases cover income and expense signs, equal sums, zero budgets, missing budgets or
 * lines, layout, reloading and a failing load.
 */
#include "CaseName.h"
#include "BudgetFixture.h"

#include "foundation/Globals.h"
#include "platform/db/Dao.h"
#include "reports/ui/frmStatus.h"

#include <QLabel>

namespace {

class BudgetLightsTest : public ReportsFixture
{
protected:
    BudgetLightsTest()
    {
        // Every line in these tests is posted against this bank account through againstBank.
        TestBooks().addAccount({.accNo = "002.001", .name = "Bank", .type = AccountType::BankAccount});
    }

    // An account with budgets (year -> total) and lines, each against the bank.
    void account(const QString& accNo, const QString& name, const std::map<int, const char*>& budgets,
                 const std::vector<const char*>& lines)
    {
        TestBooks books;
        books.addAccount({.accNo = accNo, .name = name});
        // Only AccNo, Year and Total are written, so the month columns stay empty.
        for (const auto& [year, total] : budgets)
            MainDatabase->Execute(QStringLiteral("INSERT INTO Budgets (AccNo, [Year], Total) VALUES (?, ?, ?)"),
                                  {accNo, year, QVariant::fromValue(*Currency::parse(QString::fromLatin1(total)))},
                                  dbFailOnError);
        // Each amount becomes its own transaction, T1, T2 and so on. m_serial keeps these numbers
        // unique across account() calls within one test.
        for (const char* amount : lines)
            books.addTransaction(journal({.tNo = QStringLiteral("T%1").arg(++m_serial), .date = QDate(2024, 5, 1),
                                          .lines = againstBank(accNo, amount)}));
    }

    // The picture a light shows, as a key: "Green", "Amber", "Red" or "template".
    static QString shown(const frmStatus& form, int index)
    {
        const QImage picture = form.imgLights(index)->pixmap().toImage();
        for (const char* key : {"Green", "Amber", "Red"})
            if (picture == form.ilLights(QString::fromLatin1(key)).toImage())
                return QString::fromLatin1(key);
        // Anything that matches neither a coloured key nor the template gives "?", which makes the
        // comparison fail and shows the odd picture.
        return picture == form.imgLights(0)->pixmap().toImage() ? QStringLiteral("template") : QStringLiteral("?");
    }

    int m_serial = 0;
};

struct LightCase
{
    const char* name;
    std::map<int, const char*> budgets;
    std::vector<const char*> lines;
    // A null light means the form is expected to keep only its template.
    const char* light; // nullptr: no light
};

class BudgetLightCaseTest : public BudgetLightsTest, public ::testing::WithParamInterface<LightCase>
{
};

TEST_P(BudgetLightCaseTest, LightByActualAgainstBudget)
{
    const LightCase& c = GetParam();
    account(QStringLiteral("004.001"), QStringLiteral("Account"), c.budgets, c.lines);
    frmStatus form;
    form.LoadData();
    if (!c.light) {
        // With no light expected, the count stays at 1, the template alone.
        EXPECT_EQ(form.imgLightsCount(), 1);
        return;
    }
    ASSERT_EQ(form.imgLightsCount(), 2);
    // Index 1 is the only light added for the single account.
    EXPECT_EQ(shown(form, 1), QString::fromLatin1(c.light));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BudgetLightCaseTest,
    ::testing::Values(
        LightCase{"IncomeBeyondBudget", {{0, "-1000.00"}}, {"-700.00", "-500.00"}, "Green"},
        LightCase{"IncomeShort", {{0, "-1000.00"}}, {"-800.00"}, "Red"},
        LightCase{"ExpenseBeyondBudget", {{0, "1000.00"}}, {"1200.00"}, "Green"},
        LightCase{"ExpenseShort", {{0, "1000.00"}}, {"800.00"}, "Red"},
        LightCase{"IncomeEqual", {{0, "-1000.00"}}, {"-1000.00"}, "template"},
        LightCase{"ExpenseEqual", {{0, "1000.00"}}, {"600.00", "400.00"}, "template"},
        LightCase{"ZeroBudgetPositiveActual", {{0, "0.00"}}, {"5.00"}, "Green"},
        LightCase{"ZeroBudgetNegativeActual", {{0, "0.00"}}, {"-5.00"}, "Red"},
        LightCase{"BudgetWithoutLines", {{0, "1000.00"}}, {}, nullptr},
        LightCase{"LinesWithoutBudget", {}, {"1000.00"}, nullptr},
        // Budgets of three years: 1,200 spent counts once against the last year's 2,000 (red);
        // counted three times, or against this year's 1,000, it would be green.
        LightCase{"ThreeYearsCountTheLinesOnce", {{0, "1000.00"}, {1, "500.00"}, {2, "2000.00"}}, {"800.00", "400.00"},
                  "Red"}),
    CaseName());

TEST_F(BudgetLightsTest, OneColumnInNameOrderWithTheNameAsToolTip)
{
    // The accounts are added out of name order. Cleaning spends 150.00 against 100.00 (green),
    // Music takes in -150.00 against -100.00 (green), and Water spends 50.00 against 100.00 (red).
    account(QStringLiteral("004.003"), QStringLiteral("Cleaning"), {{0, "100.00"}}, {"150.00"});
    account(QStringLiteral("004.001"), QStringLiteral("Water"), {{0, "100.00"}}, {"50.00"});
    account(QStringLiteral("004.002"), QStringLiteral("Music"), {{0, "-100.00"}}, {"-150.00"});
    frmStatus form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Form1"));
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    form.show(); // the load loads the lights
    ASSERT_EQ(form.imgLightsCount(), 4);
    EXPECT_FALSE(form.imgLights(0)->isVisible());
    const char* names[] = {"Cleaning", "Music", "Water"};
    const char* lights[] = {"Green", "Green", "Red"};
    for (int i = 1; i <= 3; ++i) {
        const QLabel* light = form.imgLights(i);
        EXPECT_EQ(light->toolTip(), QString::fromLatin1(names[i - 1]));
        EXPECT_EQ(shown(form, i), QString::fromLatin1(lights[i - 1]));
        EXPECT_TRUE(light->isVisible());
        EXPECT_EQ(light->x(), 0);
        // 480 twips high, 50 twips apart: (480 + 50) x r twips, 15 twips a pixel.
        EXPECT_EQ(light->y(), qRound(530.0 * (i - 1) / 15));
        EXPECT_EQ(light->size(), form.imgLights(0)->size());
    }
    // A second load puts a second set over the first.
    form.LoadData();
    // The second load adds three lights at indexes 4 to 6 without removing the first three. Each
    // has the same geometry as the light three places before it.
    ASSERT_EQ(form.imgLightsCount(), 7);
    for (int i = 4; i <= 6; ++i) {
        EXPECT_EQ(form.imgLights(i)->geometry(), form.imgLights(i - 3)->geometry());
        EXPECT_EQ(form.imgLights(i)->objectName(), QStringLiteral("imgLights_%1").arg(i));
    }
}

TEST_F(BudgetLightsTest, AFailingLoadShowsTheErrorAndLeavesNoLights)
{
    account(QStringLiteral("004.001"), QStringLiteral("Water"), {{0, "100.00"}}, {"50.00"});
    // Without TLines the load's read fails, so only the template is left and one message box is
    // expected.
    exec(QStringLiteral("DROP TABLE TLines"));
    frmStatus form;
    form.LoadData();
    EXPECT_EQ(form.imgLightsCount(), 1);
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_TRUE(m_boxes.shown()[0].prompt.startsWith(QStringLiteral("Error 3078"))) << m_boxes.shown()[0].prompt.toStdString();
    EXPECT_EQ(m_boxes.shown()[0].style, 16);
}

} // namespace
