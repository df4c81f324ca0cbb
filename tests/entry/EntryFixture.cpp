/*
 * Builds the shared setting for the entry dialog tests and offers small database and grid helpers.
 * The constructor sets the application language to 1 and routes the entry beeper into a counter,
 * and the destructor resets every entry seam. exec and scalar run SQL through MainDatabase, and
 * smallBooks charts a fixed set of accounts through TestBooks. linesAfter and gridTexts turn
 * stored lines and grid cells into plain strings that tests compare.
 */
#include "EntryFixture.h"

#include "entry/ui/EntryServices.h"
#include "foundation/Globals.h"
#include "platform/db/Dao.h"
#include "platform/widgets/grid/DataGrid.h"

EntryFixture::EntryFixture()
{
    AppLanguage.setLanguage(1);
    // The lambda captures this, so each beep during a test adds to m_beeps; it must be cleared
    // before the fixture is gone.
    EntryServices::setBeeper([this] { ++m_beeps; });
}

EntryFixture::~EntryFixture()
{
    // Each seam is reset to an empty callable so nothing set during a test, such as the beeper
    // holding this fixture, outlives it.
    EntryServices::setBeeper({});
    EntryServices::setAccountPicker({});
    EntryServices::setMemberPicker({});
    EntryServices::setModalRunner({});
    EntryServices::setPopupRunner({});
}

void EntryFixture::exec(const QString& sql, const QVariantList& parameters)
{
    MainDatabase->Execute(sql, parameters, dbFailOnError);
}

QVariant EntryFixture::scalar(const QString& sql, const QVariantList& parameters)
{
    auto rs = MainDatabase->OpenRecordset(sql, parameters, dbOpenSnapshot);
    // No row gives an invalid QVariant; otherwise the first field of the first row.
    return rs->Eof() ? QVariant() : rs->Fields(0).Value();
}

TestBooks::Transaction EntryFixture::posted(TestBooks::Transaction t)
{
    // Only an unset detail is replaced; a given detail, empty or not, passes through unchanged.
    if (!t.detail.isValid())
        t.detail = QString();
    return t;
}

void EntryFixture::smallBooks()
{
    using namespace AccountType;
    TestBooks books;
    for (const TestBooks::Account& a : std::initializer_list<TestBooks::Account>{
             {.accNo = "003.000", .name = "Income"},
             {.accNo = "003.001", .name = "Offerings"},
             {.accNo = "003.002", .name = "Thanksgiving"},
             {.accNo = "004.000", .name = "Expenses"},
             {.accNo = "004.001", .name = "Electricity"},
             {.accNo = "005.000", .name = "Bank and cash", .type = BalanceSheet},
             {.accNo = "005.007", .name = "Petty cash", .type = Cash},
             {.accNo = "005.012", .name = "Bank", .type = BankAccount},
             {.accNo = "005.013", .name = "Cash", .type = Cash},
         })
        books.addAccount(TestBooks::charted(a));
}

QStringList EntryFixture::linesAfter(int tno)
{
    QStringList out;
    // Val(TNo) orders the numbers as numbers, so TNo 10 follows 9 rather than 1.
    for (const QString& row : rows(QStringLiteral("SELECT TNo, TSeq, AccNo, Amount FROM TLines ORDER BY Val(TNo), TSeq"))) {
        // The first '|' field is the TNo; with tno 0, "1|0|005.012|-100" is kept.
        if (row.section(u'|', 0, 0).toInt() > tno)
            out << row;
    }
    return out;
}

QStringList EntryFixture::gridTexts(const DataGrid& grid, int column)
{
    QStringList out;
    // Reads each row's display text through the model, so it gives what the grid shows rather than
    // the stored array value.
    for (int r = 0; r < grid.RowCount(); ++r)
        out << grid.model()->index(r, column).data().toString();
    return out;
}
