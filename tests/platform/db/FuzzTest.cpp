#include "DbFixture.h"

#include <QElapsedTimer>
#include <random>

namespace {

const char* const Seeds[] = {
    "SELECT TLines.AccNo, Sum(TLines.Amount) AS S FROM TLines INNER JOIN Transactions ON TLines.TNo = "
    "Transactions.TNo WHERE TDate <= #03/31/2024# GROUP BY TLines.AccNo HAVING Sum(Amount) <> 0 ORDER BY 2 DESC",
    "SELECT [Naam] & ', ' & [Wyk] AS N, IIf(IsNull(Gebdat), 'x', Format$(Gebdat, 'yyyy')) FROM Members "
    "WHERE Naam Like '*a[!b]?#' AND Wyk In (\"1\", '10') ORDER BY Naam",
    "UPDATE (Members INNER JOIN Transactions ON Members.MemberNo = Transactions.LidNr) INNER JOIN TLines ON "
    "TLines.TNo = Transactions.TNo SET Members.Wyk = Transactions.DocNo WHERE Amount > 0.1",
    "DELETE * FROM Transactions WHERE TNo NOT IN (SELECT TNo FROM TLines WHERE AccNo Like '00*')",
    "INSERT INTO Members (MemberNo, Naam) SELECT AccNo, AccName FROM Accounts WHERE Not AccGroup",
    "TRANSFORM Sum(Amount) AS V SELECT AccNo, Count(*) AS N FROM TLines GROUP BY AccNo PIVOT TSeq",
    "SELECT Accounts_1.AccName, Accounts.AccNo FROM Accounts LEFT JOIN Accounts AS Accounts_1 ON "
    "Accounts.GroupNo = Accounts_1.GroupNo WHERE Val(Accounts.AccNo) Between 1 And 2.5 ^ 2 Mod 7 \\ 2",
    "Create Table T1 (ID AUTOINCREMENT CONSTRAINT PK_KEY UNIQUE PRIMARY KEY, Naam TEXT(5), B YESNO, C CURRENCY)",
    "ALTER TABLE Members ADD COLUMN X TEXT(8)",
    "SELECT TLines.AccNo, Sum(TLines.Amount) AS SumOfAmount INTO Temp FROM TLines GROUP BY TLines.AccNo",
    "SELECT Nz(Status, '-'), Left$(TDetail, 2), Mid(TDetail, 2), Right(TDetail, 3), UCase(TDetail) & LCase(TType), "
    "Year(TDate) + Month(TDate) - Day(TDate), First(TNo) FROM Transactions GROUP BY Status, TDetail, TType, TDate",
};

const char* const Pieces[] = {"(", ")", ",", "'", "\"", "[", "]", "#", "*", "?", " AND ", " OR ", " NOT ",
                              " SELECT ", " FROM ", " WHERE ", " GROUP BY ", " PIVOT ", " IN (", " Like ",
                              " INNER JOIN ", " ON ", "&", "+", "-", "/", "\\", "^", "=", "<>", ";", "NULL",
                              "#13/45/2024#", "1e999", "'x'", "Sum(", "IIf(", " UNION ", ".", "!", "é", "\x01"};

QString mutate(const QString& seed, std::mt19937& rng)
{
    QString s = seed;
    const int edits = 1 + int(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        const int pos = s.isEmpty() ? 0 : int(rng() % s.size());
        switch (rng() % 5) {
        case 0: // cut a stretch
            s.remove(pos, int(rng() % 12));
            break;
        case 1: // insert a piece of the dialect
            s.insert(pos, QString::fromUtf8(Pieces[rng() % std::size(Pieces)]));
            break;
        case 2: // duplicate a stretch
            s.insert(pos, s.mid(int(rng() % std::max<qsizetype>(1, s.size())), int(rng() % 20)));
            break;
        case 3: // change one character
            if (!s.isEmpty())
                s[pos] = QChar(char16_t(32 + rng() % 95));
            break;
        default: // cut the end
            s.truncate(pos);
            break;
        }
    }
    return s;
}

} // namespace

// Mutated statements either run or raise a DaoError: never a crash, never another exception,
// never a hang.
TEST_F(DbFixture, MutatedStatementsGiveResultsOrDaoErrors)
{
    std::mt19937 rng(20240301);
    int errors = 0, results = 0;
    QElapsedTimer total;
    total.start();
    for (int i = 0; i < 4000; ++i) {
        const QString sql = mutate(QString::fromUtf8(Seeds[rng() % std::size(Seeds)]), rng);
        QElapsedTimer one;
        one.start();
        ws->BeginTrans();
        try {
            if (sql.trimmed().startsWith(u"SELECT", Qt::CaseInsensitive) && !sql.contains(u" INTO ", Qt::CaseInsensitive)) {
                auto rs = db->OpenRecordset(sql, i % 2 ? dbOpenSnapshot : dbOpenDynaset);
                while (!rs->Eof()) {
                    for (int f = 0; f < rs->FieldCount(); ++f)
                        rs->Fields(f).Value();
                    rs->MoveNext();
                }
            } else {
                db->Execute(sql, i % 3 ? 0 : dbFailOnError);
            }
            ++results;
        } catch (const DaoError& e) {
            EXPECT_NE(e.number, 0);
            EXPECT_FALSE(e.description.isEmpty());
            ++errors;
        } catch (const std::exception& e) {
            ADD_FAILURE() << "not a DaoError: " << e.what() << " for " << sql.toStdString();
        }
        ws->Rollback();
        EXPECT_LT(one.elapsed(), 5000) << sql.toStdString();
    }
    EXPECT_GT(errors, 100);
    EXPECT_GT(results, 50);
    // The fixture is untouched after all the rolled-back attempts.
    EXPECT_EQ(scalar("SELECT Count(*) FROM TLines").toInt(), 7);
}
