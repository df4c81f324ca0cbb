/*
 * Gives the database start-up tests their shared steps. SetUp puts copies of the template in the
 * test folder, as the database and as the template file. typeLogins answers each showing of the
 * login dialog from a list of passwords. closeForNextCase undoes a start, so that one test can run
 * several cases. m_loginsShown and m_lastDialog count distinct dialogs, so a dialog that stays
 * open for retries counts once.
 */
#include "AMenuDatabaseFixture.h"
#include "TemplateDatabase.h"
#include "TestBooks.h"

#include "app/AMenu.h"
#include "app/SingleInstance.h"
#include "foundation/Globals.h"
#include "platform/db/Database.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

void AMenuDatabaseTest::SetUp()
{
    // The returned path is kept in m_database so that tests can compare it with the stored setting
    // and hash the file.
    m_database = TemplateDatabase::copyTemplate(m_folder.filePath(QStringLiteral("Dirazuz.mdb")));
    // The new-database command copies from this template file; without it, that command fails with
    // a message naming the file.
    TemplateDatabase::copyTemplate(m_folder.filePath(QStringLiteral("DirAzuz.mty")));
}

void AMenuDatabaseTest::typeLogins(const QStringList& passwords)
{
    if (passwords.isEmpty())
        return;
    // The handler runs each time a modal dialog shows. Only the first password is typed here; the
    // rest go to later tries.
    whenModal([this, passwords](QWidget* w) {
        // A dialog that stays open for another try counts once.
        if (w != m_lastDialog)
            ++m_loginsShown;
        m_lastDialog = w;
        auto* user = w->findChild<QLineEdit*>(QStringLiteral("txtUser"));
        auto* password = w->findChild<QLineEdit*>(QStringLiteral("txtPassword"));
        user->setText(QStringLiteral("admin"));
        password->setText(passwords.first());
        // Schedule the next try before pressing OK, whose messages are scripted.
        const QStringList rest = passwords.mid(1);
        // The timer has w as its context, so Qt drops the timer if the dialog is destroyed before
        // it fires. It runs while a refused dialog waits in its own event loop.
        if (!rest.isEmpty())
            QTimer::singleShot(0, w, [this, rest] { typeLogins(rest); });
        w->findChild<QPushButton*>(QStringLiteral("Command1_0"))->click();
    });
}

void AMenuDatabaseTest::start(AMenu& menu)
{
    typeLogins({TemplateDatabase::adminPassword()});
    menu.Load();
    menu.show();
}

void AMenuDatabaseTest::writeBooks()
{
    using namespace AccountType;
    TestBooks books;
    for (const TestBooks::Account& a : std::initializer_list<TestBooks::Account>{
             {.accNo = "001.000", .name = "Ledger", .type = Ledger, .assetGroup = 500, .liabilityGroup = 100},
             {.accNo = "002.000", .name = "Bank and cash", .type = BalanceSheet, .assetGroup = 500,
              .liabilityGroup = 100},
             {.accNo = "002.001", .name = "Cheque account", .type = BankAccount, .assetGroup = 500,
              .liabilityGroup = 100},
             {.accNo = "003.000", .name = "Income"},
             {.accNo = "003.001", .name = "Offerings"}})
        books.addAccount(TestBooks::charted(a));
    books.addMember({.memberNo = "M001", .name = "Botha", .ward = "W1"});
}

QStringList AMenuDatabaseTest::messagesSince(size_t from) const
{
    QStringList shown;
    for (size_t i = from; i < messages().size(); ++i)
        shown << messages()[i].text;
    return shown;
}

void AMenuDatabaseTest::closeForNextCase()
{
    // A case that ended before any database was opened leaves MainDatabase null, hence the check
    // before Close.
    if (MainDatabase)
        MainDatabase->Close();
    MainDatabase.reset();
    // Releasing the single-instance lock lets the next Load pass its second-start check instead of
    // ending at once.
    SingleInstance::Release();
}
