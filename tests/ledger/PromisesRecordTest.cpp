// The pledges of one member and year, saved without the window: replaced as a whole, all or
// nothing, with the values bound.
#include "CaseName.h"
#include "foundation/Globals.h"
#include "members/clsPromises.h"
#include "platform/db/Dao.h"

#include "ScriptedDialogue.h"
#include "TemplateDatabase.h"
#include "TestBooks.h"
#include "WriteLock.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// Parses a literal amount; callers pass only text that parses.
Currency money(const char* text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

// One pledge line with the same amount in each month and a special amount that defaults to "0".
clsPromises::Line line(const char* accNo, const char* monthly, const char* special = "0")
{
    clsPromises::Line l;
    l.AccNo = QString::fromLatin1(accNo);
    l.Months.fill(money(monthly));
    l.Special = money(special);
    return l;
}

class PromisesRecord : public ::testing::Test
{
protected:
    PromisesRecord()
    {
        // The first pledge, with no year given, is among the rows that the year-0 save replaces,
        // as the expected rows show; the year-1 pledge must survive it.
        TestBooks()
            .addPledge({.memberNo = "O'Brien", .accNo = "004.009", .months = {"5"}, .special = "0"})
            .addPledge({.memberNo = "O'Brien", .year = 1, .accNo = "004.001", .months = {"7"}, .special = "0"});
    }

    static QStringList stored()
    {
        // Each row comes back as its columns joined with '|', and an empty column gives nothing
        // between the bars, as for M12 of a pledge that sets only M1.
        return TemplateDatabase::rows(QStringLiteral("SELECT MemberNo, [Year], AccNo, M1, M12, Special FROM Promises "
                                                     "ORDER BY MemberNo, [Year], AccNo"));
    }

    TemplateDatabase m_template;
    ScriptedDialogue m_boxes;
};

TEST_F(PromisesRecord, ReplacesTheYearOfTheMemberAndSkipsLinesWithoutAccount)
{
    clsPromises p;
    p.setMemberNo(QStringLiteral("O'Brien"));
    p.setYear(0);
    // The line with no account is dropped, and "0.0001" checks that the fourth decimal place is
    // kept.
    p.Lines() = {line("004.001", "10.50", "100"), line("", "99"), line("004.002", "0.0001")};
    p.Save();
    // Year 0 of O'Brien now holds only the two new lines (004.009 is gone, 10.50 reads as 10.5),
    // and the year-1 row is untouched.
    EXPECT_EQ(stored(), (QStringList{"O'Brien|0|004.001|10.5|10.5|100", "O'Brien|0|004.002|0.0001|0.0001|0",
                                     "O'Brien|1|004.001|7||0"}));
    EXPECT_EQ(MainWorkspace->TransactionLevel(), 0);
    EXPECT_TRUE(m_boxes.shown().empty());
}

struct RefusedCase
{
    const char* name;
    bool locked;
    int error;
    const char* failingAccount;
};

std::ostream& operator<<(std::ostream& os, const RefusedCase& c)
{
    return os << c.name;
}

class RefusedPromises : public PromisesRecord, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedPromises, LeaveTheStoredPledgesAsTheyWere)
{
    const RefusedCase& c = GetParam();
    const QStringList before = stored();
    clsPromises p;
    p.setMemberNo(QStringLiteral("O'Brien"));
    p.setYear(0);
    // Account 004.001 appears twice, which the AccountTwice case relies on.
    p.Lines() = {line("004.001", "1"), line("004.002", "2"), line("004.001", "3")};
    int error = 0;
    {
        // The lock is held only inside this block, so the later checks read a free file.
        std::optional<WriteLock> lock;
        if (c.locked)
            lock.emplace(m_template.path());
        try {
            p.Save();
        } catch (const DaoError& e) {
            // error stays 0 when Save throws nothing.
            error = e.number;
        }
    }
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(p.FailingAccount(), QString::fromLatin1(c.failingAccount));
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(MainWorkspace->TransactionLevel(), 0);
    EXPECT_TRUE(m_boxes.shown().empty()); // the window shows what went wrong
}

// Each case pairs the error number Save must throw with the account FailingAccount must name; the
// lock case names none, so it expects an empty string.
const RefusedCase refusedCases[] = {
    {"AccountTwice", false, 3022, "004.001"},
    {"FileLockedByAnotherProgram", true, 3260, ""},
};

INSTANTIATE_TEST_SUITE_P(Save, RefusedPromises, ::testing::ValuesIn(refusedCases),
                         CaseName());

} // namespace
