/*
 * Drives the users window the way a person would, through its actions, text boxes, rights check
 * boxes and Save button. Each test then checks the rows in the Users table and the message boxes
 * recorded in m_boxes. The starting books hold one user, ADMIN, with all thirteen rights boxes
 * ticked. The window is either browsing, with the navigator enabled and Save disabled, or editing
 * after Add or Edit. Save, or Enter in a field, either stores the user and returns to browsing or
 * shows a Critical box and stays in editing.
 */
#include "AdminFixture.h"
#include "WriteLock.h"

#include "foundation/Globals.h"
#include "foundation/PasswordHash.h"
#include "foundation/admin/frmUsers.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"
#include "platform/widgets/data/DataControl.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The form is a member, so C++ builds it after the AdminFixture base and it opens on the books
// that base prepared; each test gets a fresh window.
class UsersWindowTest : public AdminFixture
{
protected:
    void trigger(const char* key) { child<QAction>(m_form, key)->trigger(); }
    // Box 0 is the master box and boxes 1 to 12 are the single rights, so box(9) looks up
    // "chkRight_9". The temporary Latin-1 bytes live until the end of the full expression, which
    // covers the child call.
    QCheckBox* box(int i) { return child<QCheckBox>(m_form, QStringLiteral("chkRight_%1").arg(i).toLatin1().constData()); }
    QLineEdit* edit(const char* name) { return child<QLineEdit>(m_form, name); }

    // Add: name, full name, both passwords and the rights boxes given, then Save.
    void addUser(const QString& name, const QString& password, const QString& repeat, QList<int> boxes,
                 const QString& fullName = QString())
    {
        // Add has to come first: it puts the form into editing, clears the rights boxes and
        // prefills the name, which setText then overwrites.
        trigger("Add");
        edit("txtName")->setText(name);
        edit("txtFullname")->setText(fullName);
        edit("txtPassword_0")->setText(password);
        edit("txtPassword_1")->setText(repeat);
        // click toggles a box, so each listed index goes from the unticked state Add leaves to
        // ticked; an index listed twice would end up unticked.
        for (int i : boxes)
            box(i)->click();
        // Clicking the button, rather than calling a save method, takes the same signal path a
        // user's click does.
        child<QPushButton>(m_form, "cmdPost")->click();
    }
    // Save is enabled only while adding or editing, so the tests use it as the sign of editing
    // mode.
    bool editing() { return child<QPushButton>(m_form, "cmdPost")->isEnabled(); }
    // The lookup takes a name in any case, since "piet" finds the stored "PIET". The TFetch result
    // is not returned, so callers compare fields instead.
    clsUser stored(const QString& name)
    {
        clsUser u;
        u.TFetch(name);
        return u;
    }

    frmUsers m_form;
};

TEST_F(UsersWindowTest, OpensOnTheFirstUserLockedWithEmptyPasswords)
{
    EXPECT_EQ(m_form.windowTitle(), QStringLiteral("Users"));
    EXPECT_EQ(edit("txtName")->text(), QStringLiteral("ADMIN"));
    EXPECT_EQ(edit("txtFullname")->text(), QStringLiteral("Administrateur"));
    // The stored value is a hash: it never reaches a box.
    EXPECT_TRUE(edit("txtPassword_0")->text().isEmpty());
    EXPECT_TRUE(edit("txtPassword_1")->text().isEmpty());
    for (int i = 0; i <= 12; ++i)
        EXPECT_TRUE(box(i)->isChecked()) << i;
    // The window opens browsing: Save is off and the record navigator is on.
    EXPECT_FALSE(editing());
    EXPECT_TRUE(child<DataControl>(m_form, "datUsers")->isEnabled());
    EXPECT_EQ(box(0)->text(), QStringLiteral("Master user"));
    EXPECT_EQ(box(1)->text(), QStringLiteral("Edit system settings"));
    EXPECT_EQ(child<QAction>(m_form, "Add")->toolTip(), QStringLiteral("New User"));
}

TEST_F(UsersWindowTest, NameTypedInLowerCaseIsStoredAndFoundInUpperCase)
{
    addUser(QStringLiteral("piet"), QStringLiteral("geheim"), QStringLiteral("geheim"), {9},
            QStringLiteral("Piet O'Neill"));
    EXPECT_EQ(column(QStringLiteral("SELECT Name FROM Users ORDER BY Name")),
              QStringList({QStringLiteral("ADMIN"), QStringLiteral("PIET")}));
    const clsUser u = stored(QStringLiteral("piet"));
    EXPECT_EQ(u.UserName(), QStringLiteral("PIET"));
    EXPECT_EQ(u.FullName(), QStringLiteral("Piet O'Neill"));
    // Only box 9 was ticked, and it grants Journals; the other rights read false.
    EXPECT_TRUE(u.Journals());
    EXPECT_FALSE(u.Cheques());
    EXPECT_FALSE(u.Batches());
    EXPECT_TRUE(PasswordHash::isHash(u.Password()));
    // Login succeeds, returning 0, with the name and password in a different case from how they
    // were typed.
    EXPECT_EQ(clsUser().LogIn(QStringLiteral("Piet"), QStringLiteral("GEHEIM")), 0);
    // After Save the window shows the first user by name, locked.
    EXPECT_EQ(edit("txtName")->text(), QStringLiteral("ADMIN"));
    EXPECT_FALSE(editing());
}

TEST_F(UsersWindowTest, SaveChecksAndTheirMessages)
{
    struct Case
    {
        const char* what;
        const char* name;
        const char* password;
        const char* repeat;
        QList<int> boxes;
        const char* message;
    };
    // The checks run in this order: name, password, repeat, rights. Each case is refused before
    // anything is written. The repeat is compared case-sensitively, unlike LogIn. The "no rights"
    // case follows a case that ticked box 1, so it also proves that a new Add clears the boxes.
    const Case cases[] = {
        {"empty name", "", "a", "a", {1}, "Username may not be blank"},
        {"empty password", "JAN", "", "", {1}, "Password may not be blank"},
        {"repeat differs in case", "JAN", "geheim", "GEHEIM", {1}, "Passwords not the same"},
        {"repeat missing", "JAN", "geheim", "", {1}, "Passwords not the same"},
        {"no rights", "JAN", "geheim", "geheim", {}, "User has no rights"},
    };
    for (const Case& c : cases) {
        // Counting before each case lets it require exactly one new box, even though the cases
        // share one window and its history.
        const size_t before = m_boxes.shown().size();
        addUser(QString::fromUtf8(c.name), QString::fromUtf8(c.password), QString::fromUtf8(c.repeat), c.boxes);
        // ASSERT stops the case here, because back() on an unchanged list would read the previous
        // case's box.
        ASSERT_EQ(m_boxes.shown().size(), before + 1) << c.what;
        EXPECT_EQ(m_boxes.shown().back().prompt, QString::fromUtf8(c.message)) << c.what;
        EXPECT_EQ(m_boxes.shown().back().style, BoxCodes::Critical) << c.what;
        EXPECT_EQ(m_boxes.shown().back().title, ProgramTitle()) << c.what;
        EXPECT_TRUE(editing()) << c.what;
        EXPECT_EQ(count(QStringLiteral("SELECT Name FROM Users")), 1) << c.what;
    }
}

TEST_F(UsersWindowTest, AddingUnderAnExistingNameReplacesThatUser)
{
    addUser(QStringLiteral("kassier"), QStringLiteral("een"), QStringLiteral("een"), {10, 11}, QStringLiteral("Eerste"));
    // The same name in upper case writes over the first row rather than adding one. Only the
    // second set of rights, box 3 for Members, survives.
    addUser(QStringLiteral("KASSIER"), QStringLiteral("twee"), QStringLiteral("twee"), {3}, QStringLiteral("Tweede"));
    EXPECT_EQ(count(QStringLiteral("SELECT Name FROM Users WHERE Name = 'KASSIER'")), 1);
    const clsUser u = stored(QStringLiteral("kassier"));
    EXPECT_EQ(u.FullName(), QStringLiteral("Tweede"));
    EXPECT_TRUE(u.Members());
    EXPECT_FALSE(u.Cheques());
    EXPECT_FALSE(u.Receipts());
    EXPECT_EQ(clsUser().LogIn(QStringLiteral("kassier"), QStringLiteral("twee")), 0);
    // A wrong password gives 2, not 0, so the old password stops working.
    EXPECT_EQ(clsUser().LogIn(QStringLiteral("kassier"), QStringLiteral("een")), 2);
}

TEST_F(UsersWindowTest, EditWithEmptyPasswordBoxesKeepsTheStoredPassword)
{
    // The hash is taken before editing, so the equality check afterwards shows Save left it byte
    // for byte.
    const QString hash = stored(QStringLiteral("ADMIN")).Password();
    trigger("Edit");
    EXPECT_TRUE(editing());
    EXPECT_FALSE(child<DataControl>(m_form, "datUsers")->isEnabled());
    edit("txtFullname")->setText(QStringLiteral("Hoof"));
    box(12)->click(); // clear Deposits
    // Both password boxes are empty, which Edit accepts but Add refuses.
    child<QPushButton>(m_form, "cmdPost")->click();
    EXPECT_TRUE(m_boxes.shown().empty());
    const clsUser u = stored(QStringLiteral("ADMIN"));
    EXPECT_EQ(u.Password(), hash);
    EXPECT_EQ(u.FullName(), QStringLiteral("Hoof"));
    EXPECT_FALSE(u.Deposits());
    // Box 1 is Settings, untouched by the click on box 12.
    EXPECT_TRUE(u.Settings());

    // A typed password replaces it; the repeat must still match.
    trigger("Edit");
    edit("txtPassword_0")->setText(QStringLiteral("nuut"));
    edit("txtPassword_1")->setText(QStringLiteral("nuut"));
    child<QPushButton>(m_form, "cmdPost")->click();
    EXPECT_EQ(clsUser().LogIn(QStringLiteral("admin"), QStringLiteral("NUUT")), 0);
}

TEST_F(UsersWindowTest, RenamingInEditLeavesTheOldUserBeside)
{
    trigger("Edit");
    edit("txtName")->setText(QStringLiteral("baas"));
    // Save keys on the typed name, so a new row BAAS is written and ADMIN stays; the new row takes
    // the stored password because the password boxes are empty.
    child<QPushButton>(m_form, "cmdPost")->click();
    EXPECT_EQ(column(QStringLiteral("SELECT Name FROM Users ORDER BY Name")),
              QStringList({QStringLiteral("ADMIN"), QStringLiteral("BAAS")}));
    EXPECT_EQ(clsUser().LogIn(QStringLiteral("baas"), TemplateDatabase::adminPassword()), 0);
    // The navigator is requeried after Save and now counts both rows.
    EXPECT_EQ(child<DataControl>(m_form, "datUsers")->RecordCount(), 2);
}

TEST_F(UsersWindowTest, MasterBoxFollowsTheTwelve)
{
    trigger("Add");
    for (int i = 0; i <= 12; ++i)
        EXPECT_FALSE(box(i)->isChecked()) << i;
    // Ticking the master box ticks all twelve rights.
    box(0)->click();
    for (int i = 1; i <= 12; ++i)
        EXPECT_TRUE(box(i)->isChecked()) << i;
    // Clearing box 0 while all twelve are ticked ticks it again.
    box(0)->click();
    EXPECT_TRUE(box(0)->isChecked());
    // Unticking any one right clears the master box and leaves the other rights as they are.
    box(7)->click();
    EXPECT_FALSE(box(0)->isChecked());
    EXPECT_TRUE(box(6)->isChecked());
    box(7)->click();
    EXPECT_TRUE(box(0)->isChecked());
}

TEST_F(UsersWindowTest, DeleteRefusesTheLastUserAndOtherwiseDeletesWithoutAsking)
{
    trigger("Delete");
    // Deleting the only user is refused with an Exclamation box, not a Critical one.
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown().back().prompt, QStringLiteral("May not delete all users"));
    EXPECT_EQ(m_boxes.shown().back().style, BoxCodes::Exclamation);
    EXPECT_EQ(count(QStringLiteral("SELECT Name FROM Users")), 1);

    addUser(QStringLiteral("bettie"), QStringLiteral("x"), QStringLiteral("x"), {4});
    auto* dat = child<DataControl>(m_form, "datUsers");
    // MoveLast loads BETTIE into the form, and Delete acts on the record shown.
    dat->MoveLast();
    EXPECT_EQ(edit("txtName")->text(), QStringLiteral("BETTIE"));
    EXPECT_FALSE(box(1)->isChecked());
    EXPECT_TRUE(box(4)->isChecked());
    trigger("Delete");
    // The count stays at the one earlier box: a deletion asks no confirmation and shows nothing.
    EXPECT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(column(QStringLiteral("SELECT Name FROM Users")), QStringList({QStringLiteral("ADMIN")}));
    EXPECT_EQ(edit("txtName")->text(), QStringLiteral("ADMIN"));
    EXPECT_FALSE(editing());
}

// Another program holding the file refuses the delete: the lock is shown, the user and the window
// stay, and the same delete goes through once the file is free.
TEST_F(UsersWindowTest, DeleteRefusedByALockKeepsTheUserAndTheWindow)
{
    addUser(QStringLiteral("bettie"), QStringLiteral("x"), QStringLiteral("x"), {4});
    child<DataControl>(m_form, "datUsers")->MoveLast();
    {
        // The lock lasts only for this block, so the first Delete meets it and the second Delete,
        // after the block, does not.
        WriteLock lock(m_db.path());
        trigger("Delete");
    }
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    // Only the word "locked" is checked in the prompt; the whole prompt is printed if the check
    // fails.
    EXPECT_TRUE(m_boxes.shown().back().prompt.contains(QStringLiteral("locked"))) << m_boxes.shown().back().prompt.toStdString();
    EXPECT_EQ(m_boxes.shown().back().style, BoxCodes::Critical);
    EXPECT_EQ(column(QStringLiteral("SELECT Name FROM Users ORDER BY Name")),
              QStringList({QStringLiteral("ADMIN"), QStringLiteral("BETTIE")}));
    // After a refused Delete the form keeps showing the user it tried to delete.
    EXPECT_EQ(edit("txtName")->text(), QStringLiteral("BETTIE"));
    trigger("Delete");
    EXPECT_EQ(column(QStringLiteral("SELECT Name FROM Users")), QStringList({QStringLiteral("ADMIN")}));
}

TEST_F(UsersWindowTest, AddPrefillsTheNameAndSelectsIt)
{
    trigger("Add");
    EXPECT_EQ(edit("txtName")->text(), QStringLiteral("New user"));
    // The whole prefill is selected, so the first keystroke replaces it.
    EXPECT_EQ(edit("txtName")->selectedText(), QStringLiteral("New user"));
    EXPECT_TRUE(edit("txtFullname")->text().isEmpty());
    EXPECT_TRUE(editing());
    // Closing while editing discards the edit.
    m_form.reject();
    EXPECT_EQ(count(QStringLiteral("SELECT Name FROM Users")), 1);
}

// Enter in any field of a user being added saves it, as the Save button does.
TEST_F(UsersWindowTest, EnterInAnyFieldSavesTheUserBeingEdited)
{
    // The window is shown so that setFocus and key clicks act on visible widgets, as they would on
    // screen.
    m_form.show();
    const char* fields[] = {"txtName", "txtFullname", "txtPassword_0", "txtPassword_1", "chkRight_9"};
    int n = 0;
    for (const char* field : fields) {
        SCOPED_TRACE(field);
        // A distinct name per field (KLERK1 to KLERK5) makes each save add a row, so the final
        // count is 1 + 5 = 6.
        const QString name = QStringLiteral("KLERK%1").arg(++n);
        trigger("Add");
        edit("txtName")->setText(name);
        edit("txtPassword_0")->setText(QStringLiteral("geheim"));
        edit("txtPassword_1")->setText(QStringLiteral("geheim"));
        // The last field in the list is this same check box. Return on it must save the user, not
        // toggle the box.
        box(9)->click();
        QWidget* focus = child<QWidget>(m_form, field);
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_Return);
        EXPECT_TRUE(m_boxes.shown().empty());
        EXPECT_EQ(stored(name).UserName(), name);
        EXPECT_FALSE(editing()) << "saved and locked again";
    }
    EXPECT_EQ(count(QStringLiteral("SELECT Name FROM Users")), 1 + n);
}

TEST_F(UsersWindowTest, EnterWhileBrowsingOrRefusedSavesNothing)
{
    m_form.show();
    // Key_Enter is the keypad key and Key_Return the main one. While browsing neither saves, and
    // the dialog does not take Enter as accepting and closing.
    QTest::keyClick(edit("txtName"), Qt::Key_Enter);
    EXPECT_TRUE(m_boxes.shown().empty());
    EXPECT_TRUE(m_form.isVisible()) << "Enter neither saves nor closes the window";

    // A refused save answers with its message and keeps what was typed.
    trigger("Add");
    edit("txtName")->setText(QStringLiteral("KLERK"));
    // The name alone fails the second check, so the first message seen is the one about the
    // password.
    QTest::keyClick(edit("txtName"), Qt::Key_Return);
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown().back().prompt, QStringLiteral("Password may not be blank"));
    EXPECT_TRUE(editing());
    EXPECT_EQ(edit("txtName")->text(), QStringLiteral("KLERK"));
    EXPECT_EQ(count(QStringLiteral("SELECT Name FROM Users")), 1);
}

} // namespace
