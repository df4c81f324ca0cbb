/*
 * Sets up and tears down the registers test fixture, and gives helpers to run SQL and read a
 * single value from the main database. The constructor sets the language and silences the beeper
 * hook of frmPromises before a test runs. The destructor clears that hook and the account picker
 * hook afterwards. smallRegister fills the tables through TestBooks with five members and three
 * accounts for tests to build on.
 */
#include "RegistersFixture.h"

#include "foundation/Globals.h"
#include "members/ui/frmPromises.h"
#include "platform/db/Dao.h"

RegistersFixture::RegistersFixture()
{
    // Runs before every test body, so each test sees the same language setting regardless of what
    // an earlier test chose.
    AppLanguage.setLanguage(1);
    // An empty callable replaces the beeper, so a form that beeps during a test does nothing
    // audible.
    frmPromises::setBeeper([] {});
}

RegistersFixture::~RegistersFixture()
{
    // Assigning empty callables removes both hooks, so the next test starts with no beeper or
    // account picker from this one.
    frmPromises::setBeeper({});
    frmPromises::setAccountPicker({});
}

void RegistersFixture::exec(const QString& sql, const QVariantList& parameters)
{
    MainDatabase->Execute(sql, parameters, dbFailOnError);
}

QVariant RegistersFixture::scalar(const QString& sql, const QVariantList& parameters)
{
    auto rs = MainDatabase->OpenRecordset(sql, parameters, dbOpenSnapshot);
    // With no rows this returns a null QVariant; otherwise it returns the first column of the
    // first row, and any further rows or columns are ignored.
    return rs->Eof() ? QVariant() : rs->Fields(0).Value();
}

void RegistersFixture::smallRegister()
{
    // Five members are added: W1 holds two of them (M001, M004), W2 and W3 one each, and M005 has
    // neither a ward nor a birth date.
    TestBooks books;
    for (const TestBooks::Member& m : std::initializer_list<TestBooks::Member>{
             {.memberNo = "M001", .name = "Botha, A", .ward = "W1", .born = QDate(1970, 3, 1)},
             {.memberNo = "M002", .name = "Coetzee, B", .ward = "W2", .born = QDate(1980, 5, 2)},
             {.memberNo = "M003", .name = "Adams, C", .ward = "W3", .born = QDate(1990, 7, 3)},
             {.memberNo = "M004", .name = "O'Brien, D", .ward = "W1", .born = QDate(1965, 1, 4)},
             {.memberNo = "M005", .name = "Botha, E"},
         })
        books.addMember(m);
    // Each account passes through TestBooks::charted before it is added, giving the chart three
    // accounts under 003.
    for (const TestBooks::Account& a : std::initializer_list<TestBooks::Account>{
             {.accNo = "003.000", .name = "Income"},
             {.accNo = "003.001", .name = "Offerings"},
             {.accNo = "003.002", .name = "Thanksgiving"},
         })
        books.addAccount(TestBooks::charted(a));
}
