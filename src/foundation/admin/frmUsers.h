#pragma once

#include "foundation/clsUser.h"
#include "foundation/forms/FormLoad.h"

#include <QDialog>

class DataControl;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolBar;

// The users window: steps through the users by name, adds, edits and deletes them, and sets
// their rights. Rights take effect at the user's next login.
class frmUsers : public Form<QDialog>
{
    Q_OBJECT

public:
    explicit frmUsers(QWidget* parent = nullptr);
    ~frmUsers() override;

    // Shows the window modally over parent (the main window's menu item Users).
    static void ShowModal(QWidget* parent);

    // Unlocks (true) or locks the fields; the data control's navigation works only while locked.
    void EditEnabled(bool flag);
    void Setupdata();
    void SetupToolbar();

private:
    void Form_Load() override;
    void buildLayout();
    void toolbarClick(const QString& key);
    // The user the data control moved to; a refused read keeps the user shown.
    void loadCurrentUser();
    // The list and its first user read again after the window's own write.
    void readAfterWrite();
    // The user of the data control's row; engine errors go to the caller.
    clsUser fetchCurrentUser() const;
    void showUser(const clsUser& user);
    void addUser();
    void editUser();
    void deleteUser();
    void post();
    void rightClicked(int index);
    bool rejectInput(const QString& message) const;

    QToolBar* m_toolbar;
    DataControl* m_datUsers;
    QFrame* m_fields;
    QLineEdit* m_txtName;
    QLineEdit* m_txtFullname;
    QLineEdit* m_txtPassword[2];
    QGroupBox* m_fraRights;
    QCheckBox* m_chkRight[13];
    QPushButton* m_cmdPost;
    // The user the window shows (the data control stands on its row); an edit without a typed
    // password keeps its hash.
    clsUser m_loaded;
    bool m_adding = false;
};
