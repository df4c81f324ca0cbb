/*
 * Checks that clsMembers::TFetch reads a member row from the fixture database, using one member
 * with every column filled and one whose number holds an apostrophe and which has only a name.
 */
#include "LedgerFixture.h"
#include "TestBooks.h"

#include "members/clsMembers.h"

namespace {

class MemberRecord : public LedgerFixture
{
protected:
    MemberRecord()
    {
        // The second member leaves the ward, LidNr and all bank columns unset, so they stay empty.
        TestBooks()
            .addMember({.memberNo = "ABC", .name = "Botha, Jan", .ward = "7", .lidNr = 1201,
                        .bankAccountName = "J Botha", .bankAccountNo = "4055", .bankBranchNo = "632005",
                        .bankAccountType = "CHQ"})
            .addMember({.memberNo = "O'B1", .name = "O'Brien, Pat"});
    }
};

TEST_F(MemberRecord, FindsTheMemberWithoutRegardToCase)
{
    clsMembers m;
    // The lowercase "abc" still finds the row stored as "ABC".
    m.TFetch(QStringLiteral("abc"));
    EXPECT_EQ(m.MemberNo(), QStringLiteral("ABC"));
    EXPECT_EQ(m.MemberName(), QStringLiteral("Botha, Jan"));
    EXPECT_EQ(m.Wyk(), QStringLiteral("7"));
    // LidNr is stored as a number (1201) and comes back as text.
    EXPECT_EQ(m.LidNr(), QStringLiteral("1201"));
    EXPECT_EQ(m.BankBranchCode(), QStringLiteral("632005"));
    EXPECT_EQ(m.BankAccountNo(), QStringLiteral("4055"));
    EXPECT_EQ(m.BankAccountName(), QStringLiteral("J Botha"));
    EXPECT_EQ(m.BankAccoutType(), QStringLiteral("CHQ"));
}

TEST_F(MemberRecord, ApostropheInTheNumberAndEmptyColumns)
{
    clsMembers m;
    m.TFetch(QStringLiteral("ABC"));
    // Fetching the sparse member after the full one shows that every field is overwritten: empty
    // columns give empty strings instead of keeping ABC's values.
    m.TFetch(QStringLiteral("O'B1"));
    EXPECT_EQ(m.MemberNo(), QStringLiteral("O'B1"));
    EXPECT_EQ(m.MemberName(), QStringLiteral("O'Brien, Pat"));
    for (const QString& empty : {m.Wyk(), m.LidNr(), m.BankBranchCode(), m.BankAccountNo(), m.BankAccountName(),
                                 m.BankAccoutType()})
        EXPECT_EQ(empty, QString());
}

TEST_F(MemberRecord, ANumberWithoutRowKeepsTheEarlierMember)
{
    clsMembers m;
    m.TFetch(QStringLiteral("ABC"));
    // A number with no row leaves every field as it was and shows no box.
    m.TFetch(QStringLiteral("nobody"));
    EXPECT_EQ(m.MemberNo(), QStringLiteral("ABC"));
    EXPECT_EQ(m.BankAccountNo(), QStringLiteral("4055"));
    EXPECT_TRUE(m_boxes.shown().empty());
}

} // namespace
