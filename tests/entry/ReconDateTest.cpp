/*
 * Checks that a statement date typed as an impossible calendar date stops the reconciliation from
 * completing. The test types 31/04/2024 key by key into the date field's text box and passes the
 * balances step with zero balances. It then presses forward again and requires an unchanged
 * snapshot, no saved report, no receipt and a window still open with the text as typed.
 */
#include "ReconFixture.h"

#include "entry/frmRecon.h"
#include "platform/widgets/DateField.h"
#include "platform/widgets/amount/DDCalc.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class ReconDateTest : public ReconFixture
{
};

// A statement date typed as no date is never taken as another one: the completion is refused
// and nothing is reconciled or saved.
TEST_F(ReconDateTest, AnImpossibleStatementDateRefusesTheCompletion)
{
    smallBooks();
    frmRecon* form = openRecon(Bank);
    auto* text = child<DateField>(*form, QStringLiteral("DTDate"))->findChild<QLineEdit*>(QStringLiteral("dateText"));
    ASSERT_NE(text, nullptr);
    // The text is typed through key events rather than setValue, so the field's own parsing sees
    // the impossible date.
    text->setFocus(Qt::TabFocusReason);
    text->selectAll();
    QTest::keyClicks(text, QStringLiteral("31/04/2024"));
    child<DDCalc>(*form, QStringLiteral("DDCOpen"))->setValue(Currency());
    child<QRadioButton>(*form, QStringLiteral("optDROpen"))->setChecked(true);
    child<DDCalc>(*form, QStringLiteral("DDCClose"))->setValue(Currency());
    child<QRadioButton>(*form, QStringLiteral("optDRClose"))->setChecked(true);
    auto* next = child<QPushButton>(*form, QStringLiteral("cmdNext"));
    next->click();
    // The snapshot is taken after the first forward press, so only the completing press is judged.
    const QStringList before = snapshot();
    ASSERT_TRUE(next->isEnabled());
    next->click();
    settle();

    EXPECT_EQ(m_boxes.prompts().back(), QStringLiteral("Reconciliation not completed\r\nInvalid date"));
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(QDir(m_folder.path()).entryList({QStringLiteral("*.rcs")}).isEmpty());
    EXPECT_TRUE(m_receipts.shown().empty());
    EXPECT_EQ(frmRecon::Instance(), form) << "the window stays open";
    EXPECT_EQ(text->text(), QStringLiteral("31/04/2024"));
    // Cancel and settle let the form close itself before the fixture's destructor runs.
    child<QPushButton>(*form, QStringLiteral("cmdCancel"))->click();
    settle();
}

} // namespace
