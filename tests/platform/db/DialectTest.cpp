/*
 * Checks the query dialect against the ledger that DbFixture::SetUp builds for each test. Queries
 * runs one SELECT per case and compares its rows() output. Actions runs one or more changing
 * statements, then one checking query. Each test starts from a fresh database, so no case sees
 * another's changes. Expected strings follow fieldText: fields joined by "|", Null as "<null>",
 * Yes/No as True/False, midnight dates as the date alone and amounts without trailing zeros.
 */
#include "CaseName.h"
#include "DbFixture.h"

// Queries in the Jet dialect against the fixture, with the rows they must return.
struct QueryCase
{
    const char* name;
    const char* sql;
    // One string per row, in the order the query returns them; an empty list expects no rows, as
    // in LikePercentIsLiteral, where % matches only itself.
    QStringList expected;
};

// Adds nothing to DbFixture; WithParamInterface supplies GetParam, so each QueryCase runs as its
// own test after the full SetUp.
class Queries : public DbFixture, public ::testing::WithParamInterface<QueryCase>
{
};

TEST_P(Queries, ReturnRows)
{
    const QueryCase& c = GetParam();
    // Streaming the SQL into the failure shows which statement went wrong. ConcatNullAsEmpty
    // expects TNo 2 and 10 because Status & '' turns Null into an empty string, which differs from
    // 'R'. ParametersNeverSpliced expects 0 because the doubled quotes stay inside one literal.
    EXPECT_EQ(rows(QString::fromUtf8(c.sql)), c.expected) << c.sql;
}

static const QueryCase queryCases[] = {
    {"LikeStar", "SELECT AccNo FROM Accounts WHERE AccNo Like '002*' ORDER BY AccNo", {"002.001", "002.010"}},
    {"LikeIsCaseInsensitive", "SELECT AccNo FROM Accounts WHERE AccName Like 'kOL*'", {"002.001"}},
    {"LikePrefixOnlyFromStart", "SELECT Wyk FROM Members WHERE Wyk Like '1*' ORDER BY Wyk", {"1", "10"}},
    {"LikePercentIsLiteral", "SELECT AccNo FROM Accounts WHERE AccNo Like '002%'", {}},
    {"LikeQuestionHashAndSet", "SELECT AccNo FROM Accounts WHERE AccNo Like '0#[02].0?1' ORDER BY 1",
     {"002.001", "010.001"}},
    {"LikeNegatedSet", "SELECT AccNo FROM Accounts WHERE AccNo Like '00[!1].*' ORDER BY 1", {"002.001", "002.010"}},
    {"DateBetweenIncludesBothEnds",
     "SELECT TNo FROM Transactions WHERE TDate BETWEEN #03/01/2024# AND #03/15/2024# ORDER BY TNo", {"1", "2"}},
    {"DateLessThan", "SELECT TNo FROM Transactions WHERE TDate < #03/15/2024#", {"1"}},
    {"DateNotPlaceholder", "SELECT TNo FROM Transactions WHERE Transactions.tDate <> #01/01/1900# AND TNo = '1'", {"1"}},
    {"ConcatNullAsEmpty", "SELECT TNo FROM Transactions WHERE Status & '' <> 'R' ORDER BY Val(TNo)", {"2", "10"}},
    {"ConcatAlias", "SELECT [Naam] & ', ' & [Wyk] AS Naam FROM Members WHERE MemberNo = 'M1'", {"van Wyk, J, 1"}},
    {"ConcatNullAndNullIsNull", "SELECT Status & Status FROM Transactions WHERE TNo = '2'", {"<null>"}},
    {"YearMonthFormat",
     "SELECT Year([TDate]) & '/' & Format$(Month([TDate]),'00') AS lMonth FROM Transactions ORDER BY TDate",
     {"2024/03", "2024/03", "2024/04"}},
    {"FormatDate", "SELECT Format$([TDate],'yyyymm') FROM Transactions WHERE TNo = '10'", {"202404"}},
    {"DoubleQuotedText", "SELECT TNo FROM Transactions WHERE Transactions.LidNr = \"M1\"", {"1"}},
    {"InListWithDoubleQuotes", "SELECT AccNo FROM Accounts WHERE AccNo In (\"001.001\", \"010.001\") ORDER BY AccNo",
     {"001.001", "010.001"}},
    {"IdentifiersInAnyCase", "SELECT tno FROM TransacTions WHERE TDAte = #04/02/2024#;", {"10"}},
    {"TrueFalse", "SELECT AccNo FROM Accounts WHERE AccGroup = True", {"001.000"}},
    {"TrueIsMinusOne", "SELECT AccGroup FROM Accounts WHERE AccNo = '001.000'", {"True"}},
    {"NotOfComparison", "SELECT AccNo FROM Accounts WHERE Not (AccType = 3) AND Not AccGroup ORDER BY 1",
     {"001.001", "010.001"}},
    {"TextEqualsIgnoresCase", "SELECT MemberNo FROM Members WHERE Naam = 'VAN WYK, J'", {"M1"}},
    {"NonAsciiIgnoresCase", "SELECT MemberNo FROM Members WHERE Naam Like 'érasmus*' AND Naam = 'ÉRASMUS, P'", {"M2"}},
    {"AccentedSortsWithItsLetter", "SELECT MemberNo FROM Members ORDER BY Naam", {"M3", "M2", "M1"}},
    {"ExactCurrencySum", "SELECT Sum(Amount) FROM TLines WHERE TNo = '10'", {"0"}},
    {"HavingSeesNoFloatNoise",
     "SELECT TNo, Sum(Amount) AS S FROM TLines GROUP BY TNo HAVING Sum(Amount) <> 0", {}},
    {"SumOverNoRowsIsNull", "SELECT Sum(Amount) FROM TLines WHERE TNo = 'none'", {"<null>"}},
    {"TrialBalance",
     "SELECT TLines.AccNo, Sum(TLines.Amount) AS SumOfAmount FROM TLines INNER JOIN Transactions ON "
     "TLines.TNo = Transactions.TNo WHERE TDate <= #03/31/2024# GROUP BY TLines.AccNo ORDER BY TLines.AccNo",
     {"001.001|100.3", "002.001|-100.1", "002.010|-0.2"}},
    {"NestedJoinsWithParentheses",
     "SELECT Accounts.AccName, TLines.Amount FROM Transactions INNER JOIN (Accounts INNER JOIN TLines ON "
     "Accounts.AccNo = TLines.AccNo) ON Transactions.TNo = TLines.TNo WHERE Transactions.TNo = '1' ORDER BY TSeq",
     {"Tjekrekening|100.1", "Kollekte|-100.1"}},
    {"LeftJoinKeepsUnmatched",
     "SELECT Accounts.AccNo, Count(TLines.TNo) FROM Accounts LEFT JOIN TLines ON Accounts.AccNo = TLines.AccNo "
     "GROUP BY Accounts.AccNo ORDER BY Accounts.AccNo",
     {"001.000|0", "001.001|3", "002.001|1", "002.010|1", "010.001|2"}},
    {"RightJoin",
     "SELECT Accounts.AccNo FROM TLines RIGHT JOIN Accounts ON Accounts.AccNo = TLines.AccNo WHERE TLines.TNo Is Null",
     {"001.000"}},
    {"SelfJoinByAlias",
     "SELECT Accounts_1.AccName AS GroupName, Accounts.AccNo FROM Accounts LEFT JOIN Accounts AS Accounts_1 ON "
     "Accounts.GroupNo = Accounts_1.GroupNo AND Accounts_1.AccGroup = True WHERE Accounts.AccNo = '001.001'",
     {"Bank|001.001"}},
    {"NotInSubquery", "SELECT AccNo FROM Accounts WHERE AccNo NOT IN (SELECT AccNo From TLines) ORDER BY AccNo",
     {"001.000"}},
    {"FirstLastMaxMin", "SELECT First(TSeq), Last(TSeq), Max(Amount), Min(Amount) FROM TLines WHERE TNo = '10'",
     {"0|2|0.2|-0.3"}},
    {"CountStar", "SELECT Count(*) AS N FROM TLines", {"7"}},
    {"OrderByAggregate",
     "SELECT AccNo, Sum(Amount) AS S FROM TLines GROUP BY AccNo ORDER BY Sum(Amount) DESC, AccNo",
     {"001.001|100", "010.001|0.3", "002.010|-0.2", "002.001|-100.1"}},
    {"HavingOnText", "SELECT Wyk FROM Members GROUP BY Wyk Having (Wyk <> '') ORDER BY Wyk", {"1", "10", "21"}},
    {"ValSortsNumerically", "SELECT TNo FROM Transactions ORDER BY Val(Transactions.TNo)", {"1", "2", "10"}},
    {"IIfNzIsNull",
     "SELECT IIf(IsNull(Status), 'none', Status), Nz(LidNr, '-') FROM Transactions ORDER BY Val(TNo)",
     {"R|M1", "none|M2", "|-"}},
    {"StringFunctions",
     "SELECT Left$(AccName, 3), Mid$(AccName, 2, 2), Right$(AccName, 2), Len(AccName), UCase(AccName), "
     "LCase(AccName), Trim('  x ') FROM Accounts WHERE AccNo = '002.001'",
     {"Kol|ol|te|8|KOLLEKTE|kollekte|x"}},
    {"SelectStarOverJoinQualifiesRepeats",
     "SELECT * FROM Transactions INNER JOIN TLines ON Transactions.TNo = TLines.TNo WHERE TLines.TNo = '2' AND TSeq = 0",
     {"2|2024-03-15|K2|Dankoffer|<null>|DEP|M2|10|<null>|2|0|001.001|0.2"}},
    {"DistinctCaseInsensitive", "SELECT DISTINCT TType FROM Transactions ORDER BY TType", {"CHQ", "DEP"}},
    {"Arithmetic", "SELECT 7 / 2, 7 \\ 2, 7 Mod 3, 2 ^ 3, -2 ^ 2 FROM Accounts WHERE AccNo = '001.000'",
     {"3.5|3|1|8|-4"}},
    {"CurrencyArithmeticExact", "SELECT Sum(Amount * 3) FROM TLines WHERE TNo = '10'", {"0"}},
    {"BooleanAsValue", "SELECT (1 = 1), (1 = 2) FROM Accounts WHERE AccNo = '001.000'", {"True|False"}},
    {"TopN", "SELECT TOP 2 AccNo FROM Accounts ORDER BY AccNo DESC", {"010.001", "002.010"}},
    {"UnionAll", "SELECT AccNo FROM Accounts WHERE AccNo = '001.000' UNION ALL SELECT MemberNo FROM Members "
                 "WHERE MemberNo = 'M1' ORDER BY AccNo",
     {"001.000", "M1"}},
    {"ParametersNeverSpliced", "SELECT Count(*) FROM Accounts WHERE AccName = 'x'' OR ''1''=''1'", {"0"}},
};

// ValuesIn makes one test per element of queryCases.
INSTANTIATE_TEST_SUITE_P(Dialect, Queries, ::testing::ValuesIn(queryCases),
                         CaseName());

// Action statements, each followed by a query showing what it changed.
struct ActionCase
{
    const char* name;
    // Statements run in list order, so later ones can use tables that earlier ones create;
    // UpdateOverNestedJoin creates Lidmate and BESOEK before its UPDATE joins them.
    QList<const char*> statements;
    // Read through rows() after every statement has run; its result is the case's only check.
    const char* check;
    QStringList expected;
};

// Like Queries, adds only GetParam over a fresh fixture per case.
class Actions : public DbFixture, public ::testing::WithParamInterface<ActionCase>
{
};

TEST_P(Actions, ChangeRows)
{
    const ActionCase& c = GetParam();
    // Without dbFailOnError, rows that break a rule are skipped instead of thrown.
    // DuplicateRowsSkippedWithoutFailOnError depends on this: the SELECT yields M1, M2 and a Null
    // key, and 'm1' matches M1, so Members stays as it was.
    for (const char* s : c.statements)
        db->Execute(QString::fromUtf8(s));
    EXPECT_EQ(rows(QString::fromUtf8(c.check)), c.expected);
}

// DeleteCascadesToLines deletes transaction 1, dated 03/01/2024, and through FK_T its two lines,
// leaving TNo 2 and 10. UpdateOverJoin copies DocNo only to members whose MemberNo matches a
// LidNr, so M3 keeps Wyk 21. In UpdateOverNestedJoin, Besoekpunt 'A' matches LYN_1 'a'. Only
// Lidmate 11 reaches a member, M1 with LidNr '11', because Lidmate 13's 'B' has no BESOEK row.
// UpdateDefaultsGroups counts all five accounts: three already held 500 and two get it.
static const ActionCase actionCases[] = {
    {"DeleteStarFrom", {"Delete * from members WHERE Wyk = '10'"}, "SELECT MemberNo FROM Members ORDER BY 1", {"M1", "M3"}},
    {"DeleteCascadesToLines", {"Delete * from Transactions WHERE Transactions.TDate <= #03/01/2024#"},
     "SELECT DISTINCT TNo FROM TLines ORDER BY Val(TNo)", {"2", "10"}},
    {"UpdateNotToggles", {"UPDATE Accounts SET AccGroup = Not AccGroup"},
     "SELECT AccNo FROM Accounts WHERE AccGroup = True ORDER BY 1", {"001.001", "002.001", "002.010", "010.001"}},
    {"UpdateDefaultsGroups", {"UPDATE Accounts set AssetGroup = 500 where assetgroup = 0 "},
     "SELECT Count(*) FROM Accounts WHERE AssetGroup = 500", {"5"}},
    {"UpdateOverJoin",
     {"UPDATE Members INNER JOIN Transactions ON Members.MemberNo = Transactions.LidNr SET Members.Wyk = Transactions.DocNo"},
     "SELECT MemberNo, Wyk FROM Members ORDER BY 1", {"M1|K1", "M2|K2", "M3|21"}},
    {"UpdateOverNestedJoin",
     {"CREATE TABLE Lidmate (Lidmate_id TEXT(10), Besoekpunt TEXT(10), Groepindikator TEXT(10))",
      "CREATE TABLE BESOEK (LYN_1 TEXT(10), wyk TEXT(10))",
      "INSERT INTO Lidmate VALUES ('11', 'A', 'G1')", "INSERT INTO Lidmate VALUES ('13', 'B', 'G3')",
      "INSERT INTO BESOEK VALUES ('a', 'W9')",
      "UPDATE (Lidmate INNER JOIN BESOEK ON Lidmate.Besoekpunt = BESOEK.LYN_1) INNER JOIN Members ON "
      "Lidmate.Lidmate_id = Members.lidnr SET Members.Wyk = besoek.wyk"},
     "SELECT MemberNo, Wyk FROM Members ORDER BY 1", {"M1|W9", "M2|10", "M3|21"}},
    {"InsertSelect",
     {"CREATE TABLE Budgets (AccNo TEXT(7), [Year] INT, Total CURRENCY)",
      "INSERT INTO Budgets (AccNo, [Year], Total) VALUES ('002.001', 0, 12.5)",
      "Insert Into Budgets (AccNo, Year, Total) SELECT AccNo, 1, Total from Budgets WHERE year = 0"},
     "SELECT AccNo, [Year], Total FROM Budgets ORDER BY [Year]", {"002.001|0|12.5", "002.001|1|12.5"}},
    {"SelectIntoTemp",
     {"SELECT TLines.AccNo, Sum(TLines.Amount) AS SumOfAmount INTO TEMP FROM TLines GROUP BY TLines.AccNo"},
     "SELECT AccNo, SumOfAmount FROM Temp WHERE AccNo = '010.001'", {"010.001|0.3"}},
    {"CreateTableAutoincrementStartsAtOne",
     {"Create Table Departments  (DepartmentID  AUTOINCREMENT  CONSTRAINT PK_KEY UNIQUE PRIMARY KEY, Department TEXT(50))",
      "INSERT INTO Departments (Department) VALUES ('Geen')",
      "INSERT INTO Departments (Department) VALUES ('Toets Departement')"},
     "SELECT * FROM Departments order by departmentid", {"1|Geen", "2|Toets Departement"}},
    {"AlterTableAddColumns",
     {"ALTER TABLE Members ADD COLUMN BankBranchNo TEXT(8)", "ALTER TABLE Accounts ADD COLUMN BankAccNominated INT",
      "ALTER TABLE Accounts ADD COLUMN DepartmentID LONG", "ALTER TABLE Members ADD COLUMN Bedrag CURRENCY",
      "UPDATE Members SET BankBranchNo = '632005', Bedrag = 1.5 WHERE MemberNo = 'M1'"},
     "SELECT BankBranchNo, Bedrag FROM Members WHERE MemberNo = 'M1'", {"632005|1.5"}},
    {"DuplicateRowsSkippedWithoutFailOnError",
     {"INSERT INTO Members (MemberNo, Naam) SELECT LidNr, TDetail FROM Transactions",
      "INSERT INTO Members (MemberNo, Naam) VALUES ('m1', 'dup')"},
     "SELECT MemberNo, Naam FROM Members ORDER BY MemberNo", {"M1|van Wyk, J", "M2|Érasmus, P", "M3|de Klerk, A"}},
    {"DeleteNotInSubquery", {"DELETE FROM Members WHERE MemberNo NOT IN (SELECT LidNr From Transactions WHERE LidNr Is Not Null)"},
     "SELECT MemberNo FROM Members ORDER BY 1", {"M1", "M2"}},
    {"DropTable", {"CREATE TABLE Temp (x INT)", "Drop table Temp"}, "SELECT Count(*) FROM Accounts", {"5"}},
};

// Both suites share the prefix Dialect, and gtest tells them apart by the fixture names Queries
// and Actions.
INSTANTIATE_TEST_SUITE_P(Dialect, Actions, ::testing::ValuesIn(actionCases),
                         CaseName());
