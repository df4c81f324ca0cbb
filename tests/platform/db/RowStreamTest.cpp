// A row stream gives the rows a forward-only recordset of the same statement gives: texts as
// stored, each value as the recordset's field has it, Null as Null; and refuses what a recordset
// refuses.
#include "DbFixture.h"

#include "platform/db/RowStream.h"

namespace {

using RowStreamTest = DbFixture;

// Compares each value with what a forward-only recordset of the same statement gives, all four
// columns turned to text by fieldText.
TEST_F(RowStreamTest, GivesTheRowsAndValuesOfARecordset)
{
    const QString sql = QStringLiteral("SELECT TLines.TNo, TLines.Amount, Transactions.TDate, Transactions.Notes FROM "
                                       "Transactions INNER JOIN TLines ON Transactions.TNo = TLines.TNo "
                                       "WHERE TLines.AccNo = ? ORDER BY TLines.TNo");
    QStringList expected;
    auto rs = db->OpenRecordset(sql, {QStringLiteral("001.001")}, dbOpenForwardOnly);
    for (; !rs->Eof(); rs->MoveNext())
        expected << QStringLiteral("%1|%2|%3|%4").arg(fieldText(rs->Fields(0).Value()), fieldText(rs->Fields(1).Value()),
                                                       fieldText(rs->Fields(2).Value()), fieldText(rs->Fields(3).Value()));
    ASSERT_EQ(expected.size(), 3);
    QStringList read;
    QStringList texts;
    // The stream takes the database, statement and parameter values; Next steps to the following
    // row and returns false once none is left.
    RowStream rows(*db, sql, {QStringLiteral("001.001")});
    while (rows.Next()) {
        read << QStringLiteral("%1|%2|%3|%4").arg(fieldText(rows.Value(0)), fieldText(rows.Value(1)),
                                                   fieldText(rows.Value(2)), fieldText(rows.Value(3)));
        // Text gives the stored bytes as UTF-8, and IsNull checks a column without reading its
        // value.
        texts << QString::fromUtf8(rows.Text(0)) + (rows.IsNull(3) ? QStringLiteral("|null") : QStringLiteral("|set"));
    }
    EXPECT_EQ(read, expected);
    // TNo is text, so it sorts "1", "10", "2".
    EXPECT_EQ(texts, (QStringList{"1|null", "10|null", "2|null"}));
    EXPECT_FALSE(rows.Next()) << "stays at its end";
    // Restart runs the statement again with new values, starting before the first row.
    rows.Restart({QStringLiteral("002.010")});
    ASSERT_TRUE(rows.Next());
    EXPECT_EQ(QString::fromUtf8(rows.Text(0)), QStringLiteral("2"));
    EXPECT_FALSE(rows.Next());
}

TEST_F(RowStreamTest, RefusesMissingValuesAndStatementsWithoutRows)
{
    // A missing parameter value raises 3061; a statement that gives no rows raises 3219 and is not
    // run, so TLines keeps its seven rows; an unknown table raises 3078.
    EXPECT_EQ(errorOf([this] { RowStream(*db, QStringLiteral("SELECT TNo FROM TLines WHERE AccNo = ?"), {}); }), 3061);
    EXPECT_EQ(errorOf([this] { RowStream(*db, QStringLiteral("DELETE FROM TLines"), {}); }), 3219);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Count(*) FROM TLines")).toInt(), 7) << "nothing ran";
    EXPECT_EQ(errorOf([this] { RowStream(*db, QStringLiteral("SELECT Nothing FROM Nowhere"), {}); }), 3078);
}

} // namespace
