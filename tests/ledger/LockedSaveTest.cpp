// Another program holding the file past the lock wait is no broken database: every save shows
// the engine's message (a service hands it to its window, which shows it), gives False, changes
// nothing and succeeds once the lock is gone.
#include "CaseName.h"
#include "foundation/Dialogue.h"
#include "foundation/Globals.h"
#include "foundation/clsDepartment.h"
#include "foundation/clsSerial.h"
#include "foundation/clsUser.h"
#include "ledger/budget/BudgetEntry.h"
#include "ledger/clsAccount.h"
#include "ledger/clsTransaction.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"

#include "FileSizeLimit.h"
#include "ScriptedDialogue.h"
#include "TemplateDatabase.h"
#include "WriteLock.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// A service's outcome shown as its window shows it: one box more means the service showed one
// of its own.
bool shown(const Outcome& outcome)
{
    ShowOutcome(outcome);
    return outcome.done();
}

clsTransaction posting()
{
    clsTransaction t;
    t.setTDate(QDate(2024, 6, 1));
    t.setTType(QStringLiteral("R"));
    t.setDocNo(QStringLiteral("501"));
    t.setBatchNo(QStringLiteral("3"));
    t.Lines().Add(QStringLiteral("002.001"), *Currency::parse(QStringLiteral("150")));
    t.Lines().Add(QStringLiteral("004.001"), *Currency::parse(QStringLiteral("-150")));
    return t;
}

struct LockedSaveCase
{
    const char* name;
    std::function<bool()> save;
    // What the save changes, read before and after.
    const char* state;
    // A row the save works on, written before the first reading.
    const char* setup = nullptr;
};

std::ostream& operator<<(std::ostream& os, const LockedSaveCase& c)
{
    return os << c.name;
}

class LockedSave : public ::testing::TestWithParam<LockedSaveCase>
{
protected:
    // The case's save, refused by what refuse holds the file back with: nothing is stored and
    // no transaction stays open; the same save goes through once the file is free again.
    void refusedThenStored(const std::function<void(const LockedSaveCase&)>& refuse)
    {
        const LockedSaveCase& c = GetParam();
        const QString state = QString::fromLatin1(c.state);
        if (c.setup)
            MainDatabase->Execute(QString::fromLatin1(c.setup), dbFailOnError);
        const QStringList before = TemplateDatabase::rows(state);
        refuse(c);
        EXPECT_EQ(MainWorkspace->TransactionLevel(), 0);
        EXPECT_EQ(TemplateDatabase::rows(state), before);
        EXPECT_TRUE(c.save());
        EXPECT_NE(TemplateDatabase::rows(state), before);
    }

    TemplateDatabase m_template;
    ScriptedDialogue m_boxes;
};

TEST_P(LockedSave, ShowsTheMessageGivesFalseAndChangesNothing)
{
    refusedThenStored([this](const LockedSaveCase& c) {
        WriteLock lock(m_template.path());
        EXPECT_FALSE(c.save());
        ASSERT_EQ(m_boxes.shown().size(), 1u);
        EXPECT_TRUE(m_boxes.shown()[0].prompt.contains(QStringLiteral("locked"))) << m_boxes.shown()[0].prompt.toStdString();
        EXPECT_EQ(m_boxes.shown()[0].style, BoxCodes::Critical);
    });
}

// A disk without room is refused as the lock is: the engine's cause is shown, nothing is
// stored, the program goes on, and the same save goes through once there is room.
TEST_P(LockedSave, AFullDiskIsRefusedAsTheLockIs)
{
    refusedThenStored([this](const LockedSaveCase& c) {
        {
            FileSizeLimit disk(0);
            bool saved = true;
            EXPECT_NO_THROW(saved = c.save());
            EXPECT_FALSE(saved);
        }
        ASSERT_EQ(m_boxes.shown().size(), 1u);
        EXPECT_TRUE(m_boxes.shown()[0].prompt.startsWith(QStringLiteral("Disk or network error.")))
            << m_boxes.shown()[0].prompt.toStdString();
        EXPECT_EQ(m_boxes.shown()[0].style, BoxCodes::Critical);
    });
}

const LockedSaveCase lockedSaveCases[] = {
    {"TransactionSave", [] { return shown(posting().Save()); },
     "SELECT (SELECT Count(*) FROM Transactions) & '/' & (SELECT Count(*) FROM TLines) & '/' & SerialNo "
     "FROM SerialNumbers WHERE KeyName = 'TNO'"},
    {"BatchSave", [] { return shown(posting().BatchSave()); },
     "SELECT (SELECT Count(*) FROM BatchTransactions) & '/' & (SELECT Count(*) FROM BatchTLines) & '/' & SerialNo "
     "FROM SerialNumbers WHERE KeyName = 'BTNO'"},
    {"BudgetEntrySave",
     [] {
         BudgetEntry::Amounts amounts{};
         amounts[0] = *Currency::parse(QStringLiteral("1200"));
         return shown(BudgetEntry::Save(QStringLiteral("004.001"), 1, amounts, true));
     },
     "SELECT AccNo & '/' & Total FROM Budgets ORDER BY AccNo, Year"},
    {"UserSave",
     [] {
         clsUser u;
         u.setUserName(QStringLiteral("KAS"));
         u.setFullName(QStringLiteral("Kassier"));
         u.setPassword(QStringLiteral("geheim"));
         u.setMembers(true);
         return shown(u.Save());
     },
     "SELECT Name FROM Users ORDER BY Name"},
    {"AccountAdd",
     [] {
         clsAccount a;
         a.setAccNo(QStringLiteral("004.077"));
         a.setAccName(QStringLiteral("Printing"));
         a.setAccType(3);
         return shown(a.Add());
     },
     "SELECT AccNo FROM Accounts ORDER BY AccNo"},
    {"AccountDelete", [] { return shown(clsAccount().Delete(QStringLiteral("004.001"))); },
     "SELECT AccNo FROM Accounts ORDER BY AccNo",
     "INSERT INTO Accounts (AccNo, AccType, AccGroup, GroupNo, MinorNo, AccName) VALUES ('004.001', 3, False, 4, 1, 'Power')"},
    {"DepartmentAdd", [] { return shown(clsDepartment().Add(QStringLiteral("Youth"))); },
     "SELECT Department FROM Departments ORDER BY Department"},
    {"DepartmentUpdate", [] { return shown(clsDepartment().Update(1, QStringLiteral("Choir"))); },
     "SELECT Department FROM Departments ORDER BY Department", "INSERT INTO Departments (Department) VALUES ('Music')"},
};

INSTANTIATE_TEST_SUITE_P(EverySave, LockedSave, ::testing::ValuesIn(lockedSaveCases),
                         CaseName());

} // namespace

namespace {

// A disk that is full at the very first write of a save: the number the posting takes from its
// series is that write. The save is refused with the engine's cause, nothing is stored, the
// program goes on, and the same save goes through once there is room.
struct FullDiskSaveCase
{
    const char* name;
    std::function<bool()> save;
};

std::ostream& operator<<(std::ostream& os, const FullDiskSaveCase& c)
{
    return os << c.name;
}

class FullDiskSave : public ::testing::TestWithParam<FullDiskSaveCase>
{
protected:
    TemplateDatabase m_template;
    ScriptedDialogue m_boxes;
};

TEST_P(FullDiskSave, IsRefusedWithTheEngineCauseAndStoresNothing)
{
    const QString state = QStringLiteral(
        "SELECT (SELECT Count(*) FROM Transactions) & '/' & (SELECT Count(*) FROM TLines) & '/' & KeyName & '=' & SerialNo "
        "FROM SerialNumbers WHERE KeyName IN ('TNO', 'RECEIPT') ORDER BY KeyName");
    const QStringList before = TemplateDatabase::rows(state);
    {
        // Not even the journal's header fits.
        FileSizeLimit disk(0);
        bool saved = true;
        EXPECT_NO_THROW(saved = GetParam().save());
        EXPECT_FALSE(saved);
    }
    ASSERT_EQ(m_boxes.shown().size(), 1u);
    EXPECT_EQ(m_boxes.shown()[0].style, BoxCodes::Critical);
    EXPECT_FALSE(m_boxes.shown()[0].prompt.startsWith(QStringLiteral("Error "))) << m_boxes.shown()[0].prompt.toStdString();
    EXPECT_EQ(MainWorkspace->TransactionLevel(), 0);
    EXPECT_EQ(TemplateDatabase::rows(state), before);
    EXPECT_TRUE(GetParam().save());
    EXPECT_NE(TemplateDatabase::rows(state), before);
}

const FullDiskSaveCase fullDiskSaveCases[] = {
    {"TransactionSave", [] { return shown(posting().Save()); }},
    {"SaveWithSeries",
     [] {
         clsTransaction t = posting();
         const QString proposed = clsSerial().GetSerial(QStringLiteral("RECEIPT"));
         t.setDocNo(proposed);
         return shown(t.SaveWithSeries(QStringLiteral("RECEIPT"), proposed));
     }},
};

INSTANTIATE_TEST_SUITE_P(SeriesNumberFirst, FullDiskSave, ::testing::ValuesIn(fullDiskSaveCases), CaseName());

} // namespace
