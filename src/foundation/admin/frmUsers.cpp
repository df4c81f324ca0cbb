#include "foundation/admin/frmUsers.h"

#include "foundation/Dialogue.h"
#include "foundation/Globals.h"
#include "foundation/forms/Controls.h"
#include "foundation/forms/Toolbar.h"
#include "foundation/forms/WindowSteps.h"
#include "foundation/modCommon.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/DaoError.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/widgets/data/DataControl.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// Boxes 1 to 12 in their order on the form: left column 1 to 6 under box 0, right column 7 to 12.
// Batches has no box, so every save stores it False.
struct RightBox
{
    const char* caption;
    bool (clsUser::*get)() const;
    void (clsUser::*set)(bool);
};

const RightBox RightBoxes[12] = {
    {"Redigeer stelselparameters|Edit system settings", &clsUser::Settings, &clsUser::setSettings},
    {"Skep / Redigeer gebruikers|Create / Edit users", &clsUser::Users, &clsUser::setUsers},
    {"Sinkroniseer lidmate|Syncronize members", &clsUser::Members, &clsUser::setMembers},
    {"Druk verslae|Print reports", &clsUser::PrintReports, &clsUser::setPrintReports},
    {"Jaareinde|Year End", &clsUser::YearEnd, &clsUser::setYearEnd},
    {"Bank rekonsiliasie|Bank reconcilliation", &clsUser::Recon, &clsUser::setRecon},
    {"Skep / Redigeer rekeninge|Create / Edit Accounts", &clsUser::Accounts, &clsUser::setAccounts},
    {"Skep / Redigeer begrotings|Create / Edit Budgets", &clsUser::Budgets, &clsUser::setBudgets},
    {"Joernale|Journals", &clsUser::Journals, &clsUser::setJournals},
    {"Tjeks|Cheques", &clsUser::Cheques, &clsUser::setCheques},
    {"Kwitansies|Receipts", &clsUser::Receipts, &clsUser::setReceipts},
    {"Depositos|Deposits", &clsUser::Deposits, &clsUser::setDeposits},
};

const ToolButton UserButtons[] = {{"Add", "Nuwe Gebruiker|New User", "Add"},
                                  {"Edit", "Redigeer Detail|Edit Detail", "Edit"},
                                  {"Delete", "Verwyder|Delete", "Delete"},
                                  {"Exit", "Maak Vorm Toe|Close Form", "Door"}};

} // namespace

frmUsers::frmUsers(QWidget* parent)
    : Form<QDialog>(parent, modCommon::FixedDialogFrame)
{
    setObjectName(QStringLiteral("frmUsers"));
    setWindowTitle(QStringLiteral("Gebruikers|Users"));
    buildLayout();
    adjustSize(); // the fixed size, so the form is centred by its real size
    LoadForm();
}

void frmUsers::Form_Load()
{
    SetupToolbar();
    Setupdata();
}

frmUsers::~frmUsers() = default;

void frmUsers::ShowModal(QWidget* parent)
{
    frmUsers form(parent);
    if (!form.LoadRefused())
        form.exec();
}

void frmUsers::buildLayout()
{
    m_toolbar = FormToolbar::New(this, UserButtons, [this](const QString& key) { toolbarClick(key); });

    m_fields = new QFrame(this);
    m_fields->setObjectName(QStringLiteral("fraFields"));
    m_fields->setFrameShape(QFrame::NoFrame);
    auto* grid = new QGridLayout(m_fields);
    grid->setContentsMargins(0, 0, 0, 0);

    const char* labels[] = {"Gebruikernaam|User name", "Volle name|Full names", "Wagwoord|Password",
                            "Herhaal Wagwoord|Repeat Password"};
    m_txtName = Controls::TextBox(m_fields, "txtName", 10);
    m_txtFullname = Controls::TextBox(m_fields, "txtFullname", 50);
    for (int i = 0; i < 2; ++i) {
        m_txtPassword[i] = Controls::TextBox(m_fields, QStringLiteral("txtPassword_%1").arg(i), 10);
        m_txtPassword[i]->setEchoMode(QLineEdit::Password);
    }
    QLineEdit* edits[] = {m_txtName, m_txtFullname, m_txtPassword[0], m_txtPassword[1]};
    for (int row = 0; row < 4; ++row) {
        QLabel* label = Controls::Label(m_fields, QStringLiteral("lblField%1").arg(row), labels[row]);
        label->setBuddy(edits[row]);
        grid->addWidget(label, row, 0);
        // The full name gets the width of the form; the short fields stay short.
        grid->addWidget(edits[row], row, 1, 1, row == 1 ? 2 : 1);
    }
    m_txtName->setMinimumWidth(130);
    grid->setColumnStretch(2, 1);

    m_fraRights = new QGroupBox(QStringLiteral("Regte|Rights"), m_fields);
    m_fraRights->setObjectName(QStringLiteral("fraRights"));
    auto* rights = new QGridLayout(m_fraRights);
    m_chkRight[0] = new QCheckBox(QStringLiteral("Meester gebruiker|Master user"), m_fraRights);
    m_chkRight[0]->setObjectName(QStringLiteral("chkRight_0"));
    rights->addWidget(m_chkRight[0], 0, 0);
    for (int i = 1; i <= 12; ++i) {
        m_chkRight[i] = new QCheckBox(QString::fromUtf8(RightBoxes[i - 1].caption), m_fraRights);
        m_chkRight[i]->setObjectName(QStringLiteral("chkRight_%1").arg(i));
        if (i <= 6)
            rights->addWidget(m_chkRight[i], i, 0);
        else
            rights->addWidget(m_chkRight[i], i - 6, 1);
    }
    for (int i = 0; i <= 12; ++i)
        connect(m_chkRight[i], &QCheckBox::toggled, this, [this, i] { rightClicked(i); });
    grid->addWidget(m_fraRights, 4, 0, 1, 3);

    m_cmdPost = Controls::Button(m_fields, "cmdPost", "Stoor|Save");
    // Enter saves the user being edited; while the fields are locked Save is off and Enter does nothing.
    m_cmdPost->setDefault(true);
    connect(m_cmdPost, &QPushButton::clicked, this, &frmUsers::post);
    grid->addWidget(m_cmdPost, 5, 2, Qt::AlignRight);

    m_datUsers = new DataControl(this);
    m_datUsers->setObjectName(QStringLiteral("datUsers"));
    connect(m_datUsers, &DataControl::Reposition, this, &frmUsers::loadCurrentUser);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setMenuBar(m_toolbar);
    layout->addWidget(m_fields);
    layout->addWidget(m_datUsers);

    // Down the left column of rights, then the right one, then Save.
    QWidget* order[] = {m_txtName, m_txtFullname, m_txtPassword[0], m_txtPassword[1], m_chkRight[0],
                        m_chkRight[1], m_chkRight[2], m_chkRight[3], m_chkRight[4], m_chkRight[5],
                        m_chkRight[6], m_chkRight[7], m_chkRight[8], m_chkRight[9], m_chkRight[10],
                        m_chkRight[11], m_chkRight[12], m_cmdPost};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void frmUsers::SetupToolbar()
{
    FormToolbar::SetPictures(m_toolbar, UserButtons);
}

void frmUsers::toolbarClick(const QString& key)
{
    if (key == QLatin1String("Add"))
        addUser();
    else if (key == QLatin1String("Edit"))
        editUser();
    else if (key == QLatin1String("Delete"))
        deleteUser();
    else
        reject();
}

void frmUsers::Setupdata()
{
    if (!MainDatabase)
        return;
    m_datUsers->setDatabaseName(MainDatabase->Name());
    m_datUsers->setRecordSource(clsUser::ListQuery());
    {
        // The first user is fetched below, not on the move: a refused fetch refuses the load.
        const QSignalBlocker quiet(m_datUsers);
        m_datUsers->Refresh();
    }
    showUser(fetchCurrentUser());
}

void frmUsers::EditEnabled(bool flag)
{
    m_fields->setEnabled(flag);
    m_fraRights->setEnabled(flag);
    m_cmdPost->setEnabled(flag);
    m_datUsers->setEnabled(!flag);
}

clsUser frmUsers::fetchCurrentUser() const
{
    clsUser user;
    if (m_datUsers->currentRow() >= 0)
        user.TFetch(m_datUsers->Value(QStringLiteral("Name")).toString());
    return user;
}

void frmUsers::loadCurrentUser()
{
    // Refused, the window stays on the user it shows, row, fields and rights, so no save can put
    // the blank rights of a user never read over a user.
    const WindowSteps::Reread step{.putBack =
                                       [this] {
                                           const int row = m_datUsers->RowWhere(QStringLiteral("Name"), m_loaded.UserName());
                                           const QSignalBlocker quiet(m_datUsers);
                                           if (row >= 0)
                                               m_datUsers->setCurrentRow(row);
                                       },
                                   .window = this};
    step([this] { return fetchCurrentUser(); }, [this](const clsUser& user) { showUser(user); });
}

void frmUsers::readAfterWrite()
{
    // The list and the user it stands on, read together. Refused, the rows and fields still show
    // the users as they were before the write: the window closes rather than let a Delete, Edit
    // or Save act on a user that is gone or changed.
    const WindowSteps::Reread step{.window = this, .closesWindow = true};
    step(
        [this] {
            const QSignalBlocker quiet(m_datUsers);
            m_datUsers->Refresh();
            return fetchCurrentUser();
        },
        [this](const clsUser& user) { showUser(user); });
}

void frmUsers::showUser(const clsUser& user)
{
    m_loaded = user;
    m_adding = false;

    m_txtName->setText(user.UserName());
    m_txtFullname->setText(user.FullName());
    // A stored password is a hash: it is never shown, and the boxes start empty.
    m_txtPassword[0]->clear();
    m_txtPassword[1]->clear();
    for (int i = 1; i <= 12; ++i)
        m_chkRight[i]->setChecked((user.*RightBoxes[i - 1].get)());
    rightClicked(1);
    EditEnabled(false);
}

void frmUsers::rightClicked(int index)
{
    auto allTicked = [this] {
        for (int i = 1; i <= 12; ++i) {
            if (!m_chkRight[i]->isChecked())
                return false;
        }
        return true;
    };
    if (index == 0) {
        if (m_chkRight[0]->isChecked()) {
            for (int i = 1; i <= 12; ++i)
                m_chkRight[i]->setChecked(true);
        } else if (allTicked()) {
            // Box 0 clears only when one of the twelve does.
            m_chkRight[0]->setChecked(true);
        }
    } else {
        m_chkRight[0]->setChecked(allTicked());
    }
}

void frmUsers::addUser()
{
    m_adding = true;
    m_txtName->setText(txt("Nuwe gebruiker|New user"));
    m_txtName->setCursorPosition(0);
    m_txtName->setSelection(0, 100);
    m_txtFullname->clear();
    m_txtPassword[0]->clear();
    m_txtPassword[1]->clear();
    for (int i = 12; i >= 0; --i)
        m_chkRight[i]->setChecked(false);
    EditEnabled(true);
    m_txtName->setFocus();
}

void frmUsers::editUser()
{
    EditEnabled(true);
    m_txtName->setFocus();
}

void frmUsers::deleteUser()
{
    if (m_datUsers->RecordCount() < 2) {
        AppMessageBox.Show(txt("Mag nie alle gebruikers verwyder|May not delete all users"),
                           BoxCodes::Exclamation, ProgramTitle());
        return;
    }
    // Refused while another program holds the file: the user stays, and so does the window.
    if (WindowSteps::ShowsEngineErrors([this] { m_datUsers->Recordset()->Delete(); }))
        readAfterWrite();
}

bool frmUsers::rejectInput(const QString& message) const
{
    AppMessageBox.Show(txt(message), BoxCodes::Critical, ProgramTitle());
    return false;
}

void frmUsers::post()
{
    // An edited user whose two password boxes stay empty keeps the stored password; a new
    // user must type one.
    const bool keepPassword = !m_adding && m_txtPassword[0]->text().isEmpty() && m_txtPassword[1]->text().isEmpty()
                              && !m_loaded.Password().isEmpty();
    if (m_txtName->text().isEmpty()) {
        rejectInput(QStringLiteral("Gebruikernaam mag nie leeg wees nie|Username may not be blank"));
        return;
    }
    if (!keepPassword && m_txtPassword[0]->text().isEmpty()) {
        rejectInput(QStringLiteral("Wagwoord mag nie leeg wees nie|Password may not be blank"));
        return;
    }
    if (m_txtPassword[0]->text() != m_txtPassword[1]->text()) {
        rejectInput(QStringLiteral("Wagwoorde nie dieselfde nie|Passwords not the same"));
        return;
    }
    bool anyRight = false;
    for (int i = 1; i <= 12; ++i)
        anyRight = anyRight || m_chkRight[i]->isChecked();
    if (!anyRight) {
        rejectInput(QStringLiteral("Gebruiker het geen regte nie|User has no rights"));
        return;
    }

    clsUser user;
    user.setUserName(m_txtName->text());
    user.setFullName(m_txtFullname->text());
    user.setPassword(keepPassword ? m_loaded.Password() : m_txtPassword[0]->text());
    for (int i = 1; i <= 12; ++i)
        (user.*RightBoxes[i - 1].set)(m_chkRight[i]->isChecked());
    // A refused save keeps the form editing with what was typed.
    const Outcome saved = user.Save();
    if (!ShowOutcome(saved))
        return;
    readAfterWrite();
}
