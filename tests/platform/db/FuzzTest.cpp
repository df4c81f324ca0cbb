/*
 * Checks that the SQL layer copes with malformed and extreme input. mutate takes one of the seed
 * statements in the engine's dialect and applies one to four random edits. The fuzz test runs 4000
 * such statements, each inside a workspace transaction that is then rolled back, and accepts only
 * results or a DaoError with a number and a description, each within a time limit. A second,
 * parameterised suite evaluates extreme numeric expressions in a SELECT and again in an UPDATE,
 * and expects the listed error number, where 0 means a value.
 */
#include "DbFixture.h"

#include <QElapsedTimer>
#include <cctype>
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
    // Between 1 and 4 edits, so every mutated statement differs in at least one edit from its seed
    // (an edit may still change nothing, such as a cut of length 0).
    const int edits = 1 + int(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        // The position lies in [0, size), or is 0 on an empty string, where the remove, insert and
        // truncate calls below are still valid.
        const int pos = s.isEmpty() ? 0 : int(rng() % s.size());
        switch (rng() % 5) {
        case 0: // cut a stretch
            // Cuts up to 11 characters; QString::remove clamps a stretch that runs past the end.
            s.remove(pos, int(rng() % 12));
            break;
        case 1: // insert a piece of the dialect
            // std::size keeps the modulus in step with the table, so pieces can be added without
            // another change.
            s.insert(pos, QString::fromUtf8(Pieces[rng() % std::size(Pieces)]));
            break;
        case 2: // duplicate a stretch
            // The source stretch starts anywhere in the string and is 0 to 19 long; mid clamps it
            // to the end. The max with 1 keeps the modulus nonzero on an empty string.
            s.insert(pos, s.mid(int(rng() % std::max<qsizetype>(1, s.size())), int(rng() % 20)));
            break;
        case 3: // change one character
            if (!s.isEmpty())
                s[pos] = QChar(char16_t(32 + rng() % 95));
            break;
        default: // cut the end
            // For a non-empty string pos < size, so at least the last character goes; for example,
            // "abc" with pos 1 becomes "a".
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
    // A fixed seed makes every run try the same 4000 statements, so a failure can be reproduced.
    std::mt19937 rng(20240301);
    int errors = 0, results = 0;
    QElapsedTimer total;
    total.start();
    for (int i = 0; i < 4000; ++i) {
        // The same generator picks the seed and drives mutate, so the whole sequence follows from
        // the one seed.
        const QString sql = mutate(QString::fromUtf8(Seeds[rng() % std::size(Seeds)]), rng);
        QElapsedTimer one;
        one.start();
        // Each attempt runs in its own transaction, which is rolled back below, so a mutated
        // UPDATE, DELETE, INSERT or CREATE cannot change the data the later attempts and the final
        // count see.
        ws->BeginTrans();
        try {
            // A SELECT ... INTO makes a table, so only a plain SELECT is opened as a recordset;
            // everything else goes through Execute.
            if (sql.trimmed().startsWith(u"SELECT", Qt::CaseInsensitive) && !sql.contains(u" INTO ", Qt::CaseInsensitive)) {
                // Odd i opens a snapshot and even i a dynaset, so both kinds of recordset meet the
                // bad input.
                auto rs = db->OpenRecordset(sql, i % 2 ? dbOpenSnapshot : dbOpenDynaset);
                while (!rs->Eof()) {
                    // Every value is read, so errors that surface only on fetching or converting a
                    // field are reached too.
                    for (int f = 0; f < rs->FieldCount(); ++f)
                        rs->Fields(f).Value();
                    rs->MoveNext();
                }
            } else {
                // The statement runs with dbFailOnError when i is divisible by 3 (for example i =
                // 0, 3, 6) and without options otherwise.
                db->Execute(sql, i % 3 ? 0 : dbFailOnError);
            }
            ++results;
        } catch (const DaoError& e) {
            // A DaoError counts only if it carries a nonzero number and a description.
            EXPECT_NE(e.number, 0);
            EXPECT_FALSE(e.description.isEmpty());
            ++errors;
        } catch (const std::exception& e) {
            // The failure is recorded and the loop goes on, so one bad statement does not hide
            // later ones.
            ADD_FAILURE() << "not a DaoError: " << e.what() << " for " << sql.toStdString();
        }
        ws->Rollback();
        // The limit covers the statement and its rollback, and the message names the statement
        // that took too long.
        EXPECT_LT(one.elapsed(), 5000) << sql.toStdString();
    }
    // Both lower bounds make sure the mutations yield both outcomes often enough for the test to
    // mean something.
    EXPECT_GT(errors, 100);
    EXPECT_GT(results, 50);
    // The fixture is untouched after all the rolled-back attempts.
    EXPECT_EQ(scalar("SELECT Count(*) FROM TLines").toInt(), 7);
}

namespace {

struct ExtremeCase
{
    const char* expression;
    int error; // 0: a value
};

class ExtremeNumbers : public DbFixture, public ::testing::WithParamInterface<ExtremeCase>
{
};

const ExtremeCase extremeCases[] = {
    {"-9.3E18 \\ -1", 6},
    {"-9223372036854775808 \\ -1", 6},
    {"-9223372036854775808 Mod -1", 0},
    {"99999999999999999999999999 \\ 1", 6},
    {"1 Mod 1E300", 6},
    {"5 \\ 0", 11},
    {"5 Mod 0", 11},
    {"5 Mod 0.4", 11},
    {"0 / 0", 11},
    {"1E308 / 1E-308", 6},
    {"2 ^ 99999", 6},
    {"(-8) ^ 0.5", 5},
    {"9223372036854775807 + 1", 0},
    {"-9223372036854775807 - 2", 0},
    {"9223372036854775807 * 9223372036854775807", 0},
    {"Abs(-9223372036854775807 - 1)", 6},
    {"-(-9223372036854775807 - 1)", 0},
    {"Int(-9.3E18)", 0},
    {"Fix(1E300)", 0},
    {"Round(1E300, 2)", 0},
    {"Round(-9.3E18, 15)", 0},
    {"Val('1E999')", 6},
    {"Val('-1E400')", 6},
    {"CLng(3E9)", 6},
    {"CLng(-2147483648)", 0},
    {"CInt(40000)", 6},
    {"CInt(-32768.4)", 0},
    {"CByte(-1)", 6},
    {"CLng(1E300)", 6},
    {"CCur(922337203685477.5807)", 6},
    {"CCur(-1E300)", 6},
    {"CDbl(1E308) * 10", 0},
    {"Sgn(-1E300)", 0},
    {"Sqr(-1)", 5},
    {"Choose(1E300, 'a')", 6},
    {"Format(1E300, '0.00')", 0},
    {"Format(-9.3E18, 'Currency')", 0},
    {"Str(-1E308)", 0},
    {"Space(1E18)", 0},
    {"Mid('abc', 1E18, -9E18)", 0},
    {"DateSerial(2147483647, 1, 1)", 5},
    {"DateSerial(2024, -9E18, 1)", 5},
    {"DateAdd('d', 9E18, #01/01/2024#)", 5},
    {"DateAdd('yyyy', -2147483649, #01/01/2024#)", 5},
    {"#01/01/2024# + 1E300", 6},
    {"#01/01/2024# - 9223372036854775807", 6},
    {"Weekday(#01/01/2024#, -2147483648)", 5},
    {"Year(1E300)", 3464},
    {"CDate(-9.3E18)", 0},
};

TEST_P(ExtremeNumbers, GiveAValueOrJetsError)
{
    const ExtremeCase& c = GetParam();
    // The WHERE picks one account row, so scalar gets exactly one value of the expression.
    const QString sql = "SELECT " + QString::fromUtf8(c.expression) + " AS X FROM Accounts WHERE AccNo = '001.000'";
    EXPECT_EQ(errorOf([&] { scalar(sql); }), c.error) << sql.toStdString();
    // Also where the value is written.
    const int written = errorOf([&] { db->Execute("UPDATE Accounts SET AccName = " + QString::fromUtf8(c.expression)
                                                  + " WHERE AccNo = '001.000'", dbFailOnError); });
    // When the expression gives a value, the outcome of the write is left unchecked; an expression
    // that fails must fail with the same number when its value is written.
    if (c.error != 0) {
        EXPECT_EQ(written, c.error);
    }
}

// Test names may hold only letters, digits and "_", so every other character becomes "_": "5 Mod
// 0.4" becomes "5_Mod_0_4". Names must be unique, so a new expression that differs from another
// only in its signs would clash.
INSTANTIATE_TEST_SUITE_P(Engine, ExtremeNumbers, ::testing::ValuesIn(extremeCases),
                         [](const auto& info) {
                             // The expression with every sign spelled as "_".
                             std::string name = info.param.expression;
                             // The cast to unsigned char keeps std::isalnum defined for bytes
                             // above 127.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

} // namespace
