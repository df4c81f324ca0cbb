/*
 * Tests recordsets opened with dbRowsOnDemand against ones read in full at open. The fixture fills
 * Members with 300 rows in one transaction. A parameterised test walks each statement forward and
 * back and compares the result with a read-at-open dynaset. Other tests check rowValue and
 * positions, finds and edits on later rows, rows deleted or re-sorted after the open, snapshots
 * that still read every row at open, and ChangeStamp following this connection's writes and
 * another connection's commits.
 */
#include "CaseName.h"
#include "DbFixture.h"

#include "platform/db/SqlFunctions.h"

#include <QFile>
#include <QSet>
#include <sqlite3.h>

namespace {

// Members enough for several reads on demand: M000..M299, named in the reverse order of their
// numbers, with a ward of the number modulo 7.
class RowsOnDemand : public DbFixture
{
protected:
    static constexpr int Count = 300;

    void SetUp() override
    {
        DbFixture::SetUp();
        ws->BeginTrans();
        db->Execute("DELETE FROM Promises");
        db->Execute("DELETE FROM Members");
        // For i = 5 this stores MemberNo "M005", Naam "N295" and Wyk "5"; i = 0 gives "M000" and
        // "N300".
        for (int i = 0; i < Count; ++i)
            db->Execute("INSERT INTO Members (MemberNo, Naam, Wyk) VALUES (?, ?, ?)",
                        {QStringLiteral("M%1").arg(i, 3, 10, QLatin1Char('0')),
                         QStringLiteral("N%1").arg(Count - i, 3, 10, QLatin1Char('0')), QString::number(i % 7)});
        // One transaction holds all 300 inserts and commits them together.
        ws->CommitTrans();
    }

    // Every row front to back, then back to front, fields joined by "|".
    static QStringList walk(Recordset& rs)
    {
        QStringList out;
        auto row = [&] {
            QStringList f;
            for (int i = 0; i < rs.FieldCount(); ++i)
                f.append(fieldText(rs.Fields(i).Value()));
            return f.join(u'|');
        };
        for (; !rs.Eof(); rs.MoveNext())
            out.append(row());
        // An empty result returns here, since MoveLast on no rows raises 3021.
        if (out.isEmpty())
            return out;
        for (rs.MoveLast(); !rs.Bof(); rs.MovePrevious())
            out.append(row());
        return out;
    }

    std::shared_ptr<Recordset> onDemand(const QString& sql, const QVariantList& parameters = {})
    {
        // A dynaset with rows on demand, given the same statement and parameters as a read at
        // open.
        return db->OpenRecordset(sql, parameters, dbOpenDynaset, dbRowsOnDemand);
    }
};

// name labels the case; sql and parameters are what both recordsets are opened with.
struct Source
{
    const char* name;
    const char* sql;
    QVariantList parameters;
};

class RowsOnDemandSources : public RowsOnDemand, public ::testing::WithParamInterface<Source>
{
};

TEST_P(RowsOnDemandSources, ReadTheSameRowsAsAReadAtOpen)
{
    const Source& s = GetParam();
    auto all = db->OpenRecordset(s.sql, s.parameters, dbOpenDynaset);
    auto lazy = onDemand(s.sql, s.parameters);
    // The count is compared right after the open, before either recordset has moved.
    EXPECT_EQ(lazy->RecordCount(), all->RecordCount());
    const QStringList expected = walk(*all);
    EXPECT_EQ(walk(*lazy), expected);
    // Walks a recordset never moved before, so the backward pass finds rows it has not read yet.
    EXPECT_EQ(walk(*onDemand(s.sql, s.parameters)), expected) << "read in every direction from a fresh open";
}

// "M128" and "M129" keep 128 and 129 rows; the filtered case keeps Wyk "3" above "M100".
INSTANTIATE_TEST_SUITE_P(
    Sources, RowsOnDemandSources,
    ::testing::Values(Source{"OrderedByAnotherColumn", "SELECT MemberNo, Naam FROM Members ORDER BY Naam", {}},
                      Source{"FilteredWithParameters",
                             "SELECT MemberNo, Wyk FROM Members WHERE Wyk = ? AND MemberNo > ? ORDER BY MemberNo DESC",
                             {QStringLiteral("3"), QStringLiteral("M100")}},
                      Source{"Top", "SELECT TOP 5 MemberNo FROM Members ORDER BY MemberNo DESC", {}},
                      Source{"ExactlyOnePage", "SELECT MemberNo FROM Members WHERE MemberNo < 'M128'", {}},
                      Source{"OnePageAndOneRow", "SELECT MemberNo FROM Members WHERE MemberNo < 'M129'", {}},
                      Source{"Empty", "SELECT MemberNo FROM Members WHERE Wyk = 'none'", {}},
                      Source{"Grouped", "SELECT Wyk, Count(*) AS N FROM Members GROUP BY Wyk", {}}),
    CaseName());

TEST_F(RowsOnDemand, RowValueReadsAnyRowWithoutMovingAndFindsAndEditsReachLaterRows)
{
    auto rs = onDemand("SELECT MemberNo, Wyk FROM Members ORDER BY MemberNo");
    // rowValue takes a zero-based row and column, reads any row without moving, and gives an
    // invalid QVariant past the last row.
    EXPECT_EQ(rs->rowValue(299, 0).toString(), QStringLiteral("M299"));
    EXPECT_EQ(rs->rowValue(0, 0).toString(), QStringLiteral("M000"));
    EXPECT_EQ(rs->rowValue(150, 1).toString(), QStringLiteral("3"));
    EXPECT_FALSE(rs->rowValue(300, 0).isValid());
    EXPECT_EQ(rs->AbsolutePosition(), 0);

    rs->FindFirst("MemberNo = 'M280'");
    ASSERT_FALSE(rs->NoMatch());
    // AbsolutePosition is zero-based, so M280 stands at 280.
    EXPECT_EQ(rs->AbsolutePosition(), 280);
    rs->setAbsolutePosition(250);
    rs->Edit();
    rs->Fields("Wyk").setValue(QStringLiteral("W"));
    rs->Update();
    EXPECT_EQ(scalar("SELECT Wyk FROM Members WHERE MemberNo = 'M250'").toString(), QStringLiteral("W"));
    EXPECT_EQ(scalar("SELECT Count(*) FROM Members WHERE Wyk = 'W'").toInt(), 1);
    // Position 300 is one past the last row and raises 3001.
    EXPECT_EQ(errorOf([&] { rs->setAbsolutePosition(300); }), 3001);
}

TEST_F(RowsOnDemand, RowsGoneBeforeTheyAreReadCountAsDeleted)
{
    auto rs = onDemand("SELECT MemberNo FROM Members ORDER BY MemberNo");
    ASSERT_EQ(rs->RecordCount(), Count);
    db->Execute("DELETE FROM Members WHERE MemberNo >= 'M290'");
    rs->MoveLast();
    // Rows deleted before being read are skipped: MoveLast lands on M289, the count drops to 290,
    // and the find misses M295.
    EXPECT_EQ(rs->Fields("MemberNo").asString(), QStringLiteral("M289"));
    EXPECT_EQ(rs->RecordCount(), 290);
    rs->FindFirst("MemberNo = 'M295'");
    EXPECT_TRUE(rs->NoMatch());
}

// Rows that change places after the first page was read (here, one read row sorts among the
// unread ones and one unread row sorts before them) are each still there once.
TEST_F(RowsOnDemand, RowsThatMoveAfterTheOpenAreNeitherLostNorShownTwice)
{
    auto rs = onDemand("SELECT MemberNo, Naam FROM Members ORDER BY Naam");
    ASSERT_EQ(rs->RecordCount(), Count);
    // Naam is N(300 − i), so M299's "N001" sorts first.
    EXPECT_EQ(rs->Fields("MemberNo").asString(), QStringLiteral("M299"));
    // "N200a" now sorts among rows not yet read, and M000 renamed "A" sorts before every other
    // row.
    db->Execute("UPDATE Members SET Naam = 'N200a' WHERE MemberNo = 'M299'");
    db->Execute("UPDATE Members SET Naam = 'A' WHERE MemberNo = 'M000'");
    db->Execute("DELETE FROM Members WHERE MemberNo = 'M050'");
    QStringList numbers;
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        numbers.append(rs->Fields("MemberNo").asString());
    EXPECT_EQ(numbers.size(), Count - 1);
    // The set being as large as the list shows no member came twice.
    EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), Count - 1);
    EXPECT_TRUE(numbers.contains(QStringLiteral("M000")));
    EXPECT_FALSE(numbers.contains(QStringLiteral("M050")));
    EXPECT_EQ(rs->RecordCount(), Count - 1);
}

TEST_F(RowsOnDemand, SnapshotsStillReadEveryRowAtOpen)
{
    // A snapshot ignores dbRowsOnDemand: deleting every member after the open still leaves all 300
    // rows.
    auto rs = db->OpenRecordset("SELECT MemberNo FROM Members ORDER BY MemberNo", {}, dbOpenSnapshot, dbRowsOnDemand);
    db->Execute("DELETE FROM Members");
    rs->MoveLast();
    EXPECT_EQ(rs->Fields("MemberNo").asString(), QStringLiteral("M299"));
    EXPECT_EQ(rs->RecordCount(), Count);
}

TEST_F(DbFixture, ChangeStampFollowsWritesHereAndCommitsElsewhere)
{
    const auto start = db->ChangeStamp();
    rows("SELECT * FROM Members");
    // A read leaves ChangeStamp as it was; a write on this connection changes it.
    EXPECT_EQ(db->ChangeStamp(), start) << "reading changes nothing";
    db->Execute("UPDATE Members SET Wyk = '2' WHERE MemberNo = 'M1'");
    const auto written = db->ChangeStamp();
    EXPECT_NE(written, start);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path()).constData(), &other), SQLITE_OK);
    // The second connection gets the same SQL functions before it writes.
    registerJetFunctions(other);
    ASSERT_EQ(sqlite3_exec(other, "UPDATE Members SET Wyk = '3' WHERE MemberNo = 'M1'", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    // A commit from another connection also changes ChangeStamp.
    EXPECT_NE(db->ChangeStamp(), written) << "another connection's commit";
}

} // namespace
