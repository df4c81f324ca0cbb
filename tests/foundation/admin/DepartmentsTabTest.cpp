/*
 * Tests the departments tab of frmOptions, driven through its buttons, with each input and message
 * box answered by script. A department is stored as one name; with the English the fixture uses,
 * the list shows the part after '|'. Department 1, Geen, is never listed. Adds, renames and
 * deletes write to the Departments table at once, so each test reads the table straight after the
 * click.
 */
#include "AdminFixture.h"
#include "WriteLock.h"

#include "foundation/Globals.h"
#include "foundation/admin/frmOptions.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"

#include <QListWidget>
#include <QPushButton>

namespace {

class DepartmentsTabTest : public AdminFixture
{
protected:
    QListWidget* list() { return child<QListWidget>(m_form, "lstDept"); }
    QStringList entries()
    {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i)
            out << list()->item(i)->text();
        return out;
    }
    void click(const char* name) { child<QPushButton>(m_form, name)->click(); }
    static QStringList stored()
    {
        // Each row as "ID=name" in ID order, so a test sees numbers and names together.
        return column(QStringLiteral("SELECT DepartmentID & '=' & Department FROM Departments ORDER BY DepartmentID"));
    }

    frmOptions m_form;
};

TEST_F(DepartmentsTabTest, ListsEveryDepartmentButGeen)
{
    // Only the template's second department is shown; the first stays out of the list.
    EXPECT_EQ(entries(), QStringList({QStringLiteral("Toets Departement")}));
    EXPECT_EQ(list()->currentRow(), 0);
}

TEST_F(DepartmentsTabTest, AddRenameAndDeleteWriteAtOnce)
{
    // Queued before the click, because the add asks for a name and takes this answer.
    m_boxes.answerInput(QStringLiteral("Jeug|Youth"));
    click("cmdAddDept");
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown().back().prompt, QStringLiteral("Department name"));
    EXPECT_EQ(m_boxes.shown().back().title, QStringLiteral("Add department"));
    EXPECT_EQ(stored(), QStringList({QStringLiteral("1=Geen"), QStringLiteral("2=Toets Departement"),
                                     QStringLiteral("3=Jeug|Youth")}));
    // The new row gets ID 3, and the list shows only "Youth".
    EXPECT_EQ(entries(), QStringList({QStringLiteral("Toets Departement"), QStringLiteral("Youth")}));

    // Rename offers the shown half and stores exactly what was typed.
    list()->setCurrentRow(1);
    m_boxes.answerInput(QStringLiteral("Jeug se kas"));
    click("cmdEditDept");
    EXPECT_EQ(m_boxes.shown().back().title, QStringLiteral("Edit name"));
    EXPECT_EQ(stored().value(2), QStringLiteral("3=Jeug se kas"));
    // Row 0 is selected again after the rename, so the delete below removes ID 2, not the renamed
    // ID 3.
    EXPECT_EQ(list()->currentRow(), 0); // the first department is selected again

    m_boxes.answerMsgBox(BoxCodes::Yes);
    click("cmdDelDept");
    EXPECT_EQ(m_boxes.shown().back().prompt, QStringLiteral("Are you sure?"));
    EXPECT_EQ(m_boxes.shown().back().style, BoxCodes::YesNoQuestion);
    EXPECT_EQ(stored(), QStringList({QStringLiteral("1=Geen"), QStringLiteral("3=Jeug se kas")}));
    EXPECT_EQ(entries(), QStringList({QStringLiteral("Jeug se kas")}));

    // Cancel of the dialog does not undo them.
    click("cmdCancel");
    // Two rows stay, because cancelling the dialog undoes none of the writes.
    EXPECT_EQ(stored().size(), 2);
}

TEST_F(DepartmentsTabTest, AFailedDeleteShowsTheErrorAndKeepsTheList)
{
    // Without the table the delete fails. Two answers are queued: Yes for the question and Ok for
    // the error box that follows it.
    MainDatabase->Execute(QStringLiteral("DROP TABLE Departments"));
    m_boxes.answerMsgBox(BoxCodes::Yes);
    m_boxes.answerMsgBox(BoxCodes::Ok);
    click("cmdDelDept");
    ASSERT_EQ(m_boxes.shown().size(), 2u);
    EXPECT_EQ(m_boxes.shown()[1].style, BoxCodes::OkOnly);
    EXPECT_EQ(m_boxes.shown()[1].title, ProgramTitle());
    EXPECT_FALSE(m_boxes.shown()[1].prompt.isEmpty());
    EXPECT_EQ(entries(), QStringList({QStringLiteral("Toets Departement")}));
}

TEST_F(DepartmentsTabTest, AnAddTheFileRefusesIsToldOnceAndKeepsTheList)
{
    m_boxes.answerInput(QStringLiteral("Jeug|Youth"));
    {
        // Another holder of the file's write lock makes the insert fail. The click must report
        // this in one box and must not throw.
        WriteLock lock(m_db.path(), true);
        EXPECT_NO_THROW(click("cmdAddDept"));
    }
    ASSERT_EQ(m_boxes.shown().size(), 2u);
    EXPECT_EQ(m_boxes.shown()[1].kind, QStringLiteral("msgbox"));
    EXPECT_EQ(entries(), QStringList({QStringLiteral("Toets Departement")}));
    EXPECT_EQ(list()->currentRow(), 0);
    EXPECT_EQ(stored(), QStringList({QStringLiteral("1=Geen"), QStringLiteral("2=Toets Departement")}));
}

TEST_F(DepartmentsTabTest, EmptyAnswersAndNoChangeNothing)
{
    // nullopt answers as a cancelled input box does, and QString() answers with empty text.
    m_boxes.answerInput(std::nullopt);
    click("cmdAddDept");
    m_boxes.answerInput(QString());
    click("cmdEditDept");
    m_boxes.answerMsgBox(BoxCodes::No);
    click("cmdDelDept");
    EXPECT_EQ(stored(), QStringList({QStringLiteral("1=Geen"), QStringLiteral("2=Toets Departement")}));
    // Every queued answer was taken, so each button did ask and then changed nothing.
    EXPECT_TRUE(m_boxes.allAnswersUsed());
}

TEST_F(DepartmentsTabTest, AnApostropheIsStoredAsTyped)
{
    m_boxes.answerInput(QStringLiteral("Vroue' bediening"));
    click("cmdAddDept");
    EXPECT_EQ(stored().value(2), QStringLiteral("3=Vroue' bediening"));
}

TEST_F(DepartmentsTabTest, AnEmptyListStaysUsable)
{
    MainDatabase->Execute(QStringLiteral("DELETE FROM Departments WHERE DepartmentID > 1"));
    // A new form is needed, since the fixture's form was loaded before the rows were deleted.
    frmOptions form;
    auto* lst = form.findChild<QListWidget*>(QStringLiteral("lstDept"));
    EXPECT_EQ(lst->count(), 0);
    // Rename and delete without an entry do nothing and ask nothing.
    form.findChild<QPushButton*>(QStringLiteral("cmdEditDept"))->click();
    form.findChild<QPushButton*>(QStringLiteral("cmdDelDept"))->click();
    EXPECT_TRUE(m_boxes.shown().empty());
    m_boxes.answerInput(QStringLiteral("Nuut"));
    form.findChild<QPushButton*>(QStringLiteral("cmdAddDept"))->click();
    EXPECT_EQ(lst->count(), 1);
}

} // namespace
