/*
 * A parameterised test over the ways the pledges window can be closed after a given change. It
 * checks whether the discard question is asked and whether the answer keeps the window open. It
 * also checks that closing never writes to Promises. Each PledgeClosing case holds a change made
 * through the form and its grid, a way of closing, the answer queued for the message box and
 * whether the window should end hidden. SetUp stores one pledge for M001, so the grid opens with a
 * row that the changes can edit or delete. CaseName turns each case's name into the test name.
 */
#include "CaseName.h"
#include "RegistersFixture.h"

#include "foundation/Globals.h"
#include "members/ui/frmPromises.h"
#include "platform/core/BoxCodes.h"
#include "platform/widgets/grid/UnboundGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

namespace {

const QString DiscardQuestion = QStringLiteral("What you typed has not been saved. Discard it?");

// Escape is keyed into the focus widget; CloseBox calls close() as the title-bar button does;
// Cancel clicks cmdCancel.
enum class Closing { Escape, CloseBox, Cancel };

struct PledgeClosing
{
    const char* name;
    std::function<void(frmPromises&, UnboundGrid&)> change;
    Closing closing;
    int answer; // to the question; 0 when none is to be asked
    // Whether the window should end hidden.
    bool closes;
};

// Types into a cell and leaves the edit open, as a clerk who closes the window mid-typing.
void typeInto(UnboundGrid& grid, int row, int column, const char* text)
{
    // Keys go to whichever widget has focus, so the first key opens the cell editor and the rest
    // go into it; nothing commits the edit.
    grid.setFocus(Qt::OtherFocusReason);
    grid.setCurrentCell(row, column);
    for (const char* c = text; *c; ++c)
        QTest::keyClick(QApplication::focusWidget(), *c);
}

void typeAndLeave(UnboundGrid& grid, int row, int column, const char* text)
{
    typeInto(grid, row, column, text);
    // Return commits the edit, and processEvents lets that commit run before the closing step.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

class PromisesClosing : public RegistersFixture, public ::testing::WithParamInterface<PledgeClosing>
{
protected:
    void SetUp() override
    {
        smallRegister();
        TestBooks().addPledge({.memberNo = "M001", .accNo = "003.002", .months = TestBooks::everyMonth("5"),
                               .special = "0"});
    }
    QStringList stored() const { return rows(QStringLiteral("SELECT [Year], AccNo, M1, M12 FROM Promises ORDER BY [Year]")); }
};

TEST_P(PromisesClosing, AsksBeforeChangedPledgesAreDropped)
{
    const PledgeClosing& c = GetParam();
    const QStringList before = stored();
    frmPromises form;
    form.setLidNr(QStringLiteral("M001"));
    form.show();
    form.activateWindow();
    // Escape goes to the focus widget, so the window must be active before closing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    c.change(form, *form.grid());
    // Taken after the change, so a refused close can be compared with the changed rows.
    const int rowsBefore = form.grid()->model()->rowCount();
    // An answer is queued only when the question is expected; allAnswersUsed then proves that it
    // was asked.
    if (c.answer)
        m_boxes.answerMsgBox(c.answer);
    switch (c.closing) {
    case Closing::Escape: QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); break;
    case Closing::CloseBox: form.close(); break;
    case Closing::Cancel: form.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click(); break;
    }

    EXPECT_TRUE(m_boxes.allAnswersUsed());
    EXPECT_EQ(m_boxes.prompts(), c.answer ? QStringList{DiscardQuestion} : QStringList{});
    if (c.answer && !m_boxes.shown().empty()) {
        // Yes/No, with the second button, No, as the default.
        EXPECT_EQ(m_boxes.shown()[0].style, BoxCodes::YesNoQuestion + BoxCodes::DefaultButton2);
    }
    EXPECT_EQ(form.isVisible(), !c.closes);
    if (!c.closes) {
        EXPECT_EQ(form.grid()->model()->rowCount(), rowsBefore) << "the changes stay on screen";
    }
    EXPECT_EQ(stored(), before) << "closing never stores";
}

void nothing(frmPromises&, UnboundGrid&) {}
void monthTyped(frmPromises&, UnboundGrid& grid)
{
    typeAndLeave(grid, 0, 4, "7");
}
void monthBeingTyped(frmPromises&, UnboundGrid& grid)
{
    // The editor stays open, so the close must still see the typed month as a change.
    typeInto(grid, 0, 4, "7");
}
void rowDeleted(frmPromises& form, UnboundGrid& grid)
{
    grid.setCurrentCell(0, 3);
    form.findChild<QPushButton*>(QStringLiteral("cmdDelete"))->click();
}
// The year switch drops the edits without a question; the year shown then is unchanged.
void typedThenYearSwitched(frmPromises& form, UnboundGrid& grid)
{
    typeAndLeave(grid, 0, 4, "7");
    form.findChild<QRadioButton*>(QStringLiteral("optYear1"))->click();
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PromisesClosing,
    ::testing::Values(PledgeClosing{"UnchangedCloseBox", nothing, Closing::CloseBox, 0, true},
                      PledgeClosing{"UnchangedEscape", nothing, Closing::Escape, 0, true},
                      PledgeClosing{"MonthTypedEscapeNo", monthTyped, Closing::Escape, BoxCodes::No, false},
                      PledgeClosing{"MonthTypedCloseBoxYes", monthTyped, Closing::CloseBox, BoxCodes::Yes, true},
                      PledgeClosing{"MonthBeingTypedCloseBoxNo", monthBeingTyped, Closing::CloseBox, BoxCodes::No, false},
                      PledgeClosing{"RowDeletedCloseBoxNo", rowDeleted, Closing::CloseBox, BoxCodes::No, false},
                      PledgeClosing{"MonthTypedCancelDropsWithoutAQuestion", monthTyped, Closing::Cancel, 0, true},
                      PledgeClosing{"OtherYearUnchangedCloseBox", typedThenYearSwitched, Closing::CloseBox, 0, true}),
    CaseName());

} // namespace
