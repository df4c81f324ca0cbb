/*
 * Reads and writes the chart-of-accounts data that sits beside the account record: drop-down
 * choice lists, the group and account tree, balances, budgets, the root account and balance-group
 * positions. Every read opens a snapshot recordset on MainDatabase, walks it to Eof and closes it
 * before returning, so no recordset outlives its call. A group and its accounts are linked only by
 * the first three characters of the account number, matched with a Like pattern ending in '*'.
 * ForEachGroup, AccountNumbersOf and RepointBalanceGroups all rely on that link, so the tree, the
 * number lists and the repointing agree on which accounts belong to a group. Shown texts go
 * through txt for the language in use.
 */
#include "ledger/ChartRules.h"

#include "foundation/Globals.h"
#include "foundation/modCommon.h"
#include "ledger/AccountTypes.h"
#include "ledger/clsAccount.h"
#include "platform/core/ProgramServices.h"
#include "platform/db/Dao.h"
#include "platform/format/Format.h"

namespace ChartRules {

namespace {

// Picks the query for a list. Departments breaks out of the switch to the trailing return, which
// also serves any value outside the enum, so every input gets a query.
QString ChoicesSql(ChoiceList list)
{
    switch (list) {
    case ChoiceList::LiabilityGroups:
        // Liability groups are balance groups 100 to 499 inclusive, and asset groups are
        // everything from 500 up. Group numbers below 100 appear in neither list.
        return QStringLiteral("SELECT * FROM BalanceGroups WHERE GroupNo BETWEEN 100 and 499");
    case ChoiceList::AssetGroups:
        return QStringLiteral("SELECT * FROM BalanceGroups WHERE GroupNo > 499");
    case ChoiceList::GroupTypes:
        // Types 2 to 99 are offered for groups and types from 100 up for accounts. Type 1 and
        // below are in neither list.
        return QStringLiteral("SELECT * FROM AccTypes WHERE TypeNo BETWEEN 2 AND 99 order by TypeNo");
    case ChoiceList::AccountTypes:
        return QStringLiteral("SELECT * FROM AccTypes WHERE TypeNo > 99 order by TypeNo");
    case ChoiceList::Departments:
        break;
    }
    return QStringLiteral("SELECT * FROM Departments order by departmentid");
}

// The text and number columns of each list.
std::pair<QString, QString> ChoiceFields(ChoiceList list)
{
    // Pairs with ChoicesSql case by case. The first column becomes Choice::text and the second
    // becomes Choice::data.
    switch (list) {
    case ChoiceList::LiabilityGroups:
    case ChoiceList::AssetGroups:
        return {QStringLiteral("GroupName"), QStringLiteral("GroupNo")};
    case ChoiceList::GroupTypes:
    case ChoiceList::AccountTypes:
        return {QStringLiteral("Description"), QStringLiteral("TypeNo")};
    case ChoiceList::Departments:
        break;
    }
    return {QStringLiteral("Department"), QStringLiteral("DepartmentID")};
}

// Collects the Accno column of any query in the query's row order. An empty result gives an empty
// list, and the caller's query must select Accno.
QStringList AccNos(const QString& sql)
{
    QStringList numbers;
    auto rs = MainDatabase->OpenRecordset(sql, dbOpenSnapshot);
    while (!rs->Eof()) {
        numbers << rs->Fields(QStringLiteral("Accno")).asString();
        rs->MoveNext();
    }
    rs->Close();
    return numbers;
}

// The groups of the chart, by name.
QString GroupsSql(const QString& columns)
{
    // AccGroup = True marks group rows. The columns text goes into the statement as given, so it
    // must be a valid column list.
    return QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM Accounts WHere AccGroup = True Order by AccName");
}

// The accounts under a group (by the group part of its number), by name.
QString AccountsOfSql(const QString& columns, const QString& groupAccNo)
{
    // For example, "004.000" gives the pattern '004*', which matches "004.001" and "004.120".
    // AccGroup = False keeps the group row itself out.
    return QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM Accounts WHere AccGroup = False ")
           + QStringLiteral(" AND ACCNo Like ") + modCommon::QuoteSql(groupAccNo.left(3) + QStringLiteral("*"))
           + QStringLiteral(" ORDER By AccName");
}

} // namespace

// Fills one Choice per row in the query's order, taking text and number from the columns that
// ChoiceFields names for the same list.
QList<Choice> Choices(ChoiceList list)
{
    const auto [textField, dataField] = ChoiceFields(list);
    QList<Choice> choices;
    auto rs = MainDatabase->OpenRecordset(ChoicesSql(list), dbOpenSnapshot);
    while (!rs->Eof()) {
        choices.append({rs->Fields(textField).asString(), rs->Fields(dataField).asInt()});
        rs->MoveNext();
    }
    rs->Close();
    return choices;
}

// Only the existence of the row matters; the selected columns are never read.
bool HasRoot()
{
    auto root = MainDatabase->OpenRecordset(
        QStringLiteral("SELECT Accno, AccName, GroupNo FROM Accounts WHERE AccNo = '001.000'"), dbOpenSnapshot);
    const bool hasRoot = !root->Eof();
    root->Close();
    return hasRoot;
}

// Walks groups and accounts in AccName order. Each group's accounts are read and their recordset
// closed before visit runs, so visit gets the complete list while only the groups recordset is
// still open. accType is filled for groups and groupNo for accounts; the other field stays 0.
void ForEachGroup(const std::function<void(const ChartNode& group, const QList<ChartNode>& accounts)>& visit)
{
    auto groups = MainDatabase->OpenRecordset(GroupsSql(QStringLiteral("Accno, AccName, AccType")), dbOpenSnapshot);
    while (!groups->Eof()) {
        ChartNode group;
        group.accNo = groups->Fields(QStringLiteral("Accno")).asString();
        group.accName = groups->Fields(QStringLiteral("AccName")).asString();
        group.accType = groups->Fields(QStringLiteral("AccType")).asInt();
        QList<ChartNode> members;
        auto accounts =
            MainDatabase->OpenRecordset(AccountsOfSql(QStringLiteral("Accno, AccName, GroupNo"), group.accNo), dbOpenSnapshot);
        while (!accounts->Eof()) {
            ChartNode account;
            account.accNo = accounts->Fields(QStringLiteral("Accno")).asString();
            account.accName = accounts->Fields(QStringLiteral("AccName")).asString();
            account.groupNo = accounts->Fields(QStringLiteral("GroupNo")).asInt();
            members.append(account);
            accounts->MoveNext();
        }
        accounts->Close();
        visit(group, members);
        groups->MoveNext();
    }
    groups->Close();
}

QStringList GroupNumbers()
{
    // Uses the same query as ForEachGroup, so the numbers come in the order the tree shows.
    return AccNos(GroupsSql(QStringLiteral("Accno")));
}

QStringList AccountNumbersOf(const QString& groupAccNo)
{
    // Uses the same Like pattern as ForEachGroup, so the list holds exactly the accounts the tree
    // shows under that group.
    return AccNos(AccountsOfSql(QStringLiteral("Accno"), groupAccNo));
}

QString BalanceText(const QString& accNo)
{
    // With no tLines rows for the account, Sum yields null and the text is "R0.00". Lines that add
    // up to zero go through the format's zero section instead.
    auto rs = MainDatabase->OpenRecordset(
        QStringLiteral("Select Sum(Amount) as Total from tLines Where accno = ") + modCommon::QuoteSql(accNo), dbOpenSnapshot);
    const Field total = rs->Fields(QStringLiteral("Total"));
    QString text;
    if (total.isNull())
        text = QStringLiteral("R0.00");
    else
        text = vb::Format(total.asCurrency(), txt("0.00 \\D\\T ;0.00 \\K\\T ;0.00|0.00 \\D\\R ;0.00 \\C\\R ;0.00"));
    rs->Close();
    return text;
}

// Year 0 is this year's budget. A stored total below zero counts as income and is shown without
// its sign, so a total of -1200 gives "Budgeted income" and "R1,200.00".
BudgetLine BudgetOf(const QString& accNo)
{
    BudgetLine line;
    auto rs = MainDatabase->OpenRecordset(
        QStringLiteral("Select Total from budgets Where Year = 0 and accno = ") + modCommon::QuoteSql(accNo), dbOpenSnapshot);
    if (rs->Eof()) {
        line.caption = txt("Geen begroting|No budget");
    } else {
        const Currency total = rs->Fields(QStringLiteral("Total")).asCurrency();
        line.found = true;
        line.caption = txt("Begrote|Budgeted") + (total.isNegative() ? txt(" inkomste| income") : txt(" uitgawe| expense"));
        line.amount = vb::Format(total.abs(), QStringLiteral("R#,##0.00"));
    }
    rs->Close();
    return line;
}

Outcome CreateFirstAccounts()
{
    // The root is named after the ledger type's description. If that type row is missing, the name
    // is empty.
    auto types = MainDatabase->OpenRecordset(QStringLiteral("SELECT * FROM AccTypes Where TypeNo = ") + QString::number(AccountType::Ledger), dbOpenSnapshot);
    clsAccount root;
    root.Clear();
    // setAccNo splits "001.000" into group 1 and minor 0, which Add then stores.
    root.setAccNo(QStringLiteral("001.000"));
    root.setAccName(types->Eof() ? QString() : txt(types->Fields(QStringLiteral("Description")).asString()));
    root.setAccType(AccountType::Ledger);
    // Headings the file holds, so the root, which carries the year's result, stands on the
    // balance sheet; its headings cannot be edited afterwards.
    root.setAssetGroup(modCommon::RootBalanceGroup(true));
    root.setLiabilityGroup(modCommon::RootBalanceGroup(false));
    root.setCreatedBy(CurrentUser.UserName());
    root.setDateCreated(ProgramServices::now());
    root.setGroup(false);
    types->Close();
    // Add refuses an invalid number and turns database errors into refusals, so its outcome is
    // passed on as it is.
    return root.Add();
}

void RepointBalanceGroups(const QString& accNo, long oldAsset, long newAsset, long oldLiability, long newLiability)
{
    // Both updates share the three-character pattern, so only accounts of the same group move.
    // Each update changes only rows still at the old position: old asset 510 and new 520 moves
    // rows at 510 and leaves rows at 530. The two statements run separately, not in one
    // transaction.
    const QString pattern = modCommon::QuoteSql(accNo.left(3) + QStringLiteral("*"));
    MainDatabase->Execute(QStringLiteral("Update accounts set AssetGroup = ") + QString::number(newAsset)
                          + QStringLiteral(" WHERE AssetGroup = ") + QString::number(oldAsset) + QStringLiteral(" And AccNo Like ")
                          + pattern);
    MainDatabase->Execute(QStringLiteral("Update accounts set LiabilityGroup = ") + QString::number(newLiability)
                          + QStringLiteral(" WHERE LiabilityGroup = ") + QString::number(oldLiability)
                          + QStringLiteral(" And AccNo Like ") + pattern);
}

bool IsNominatedCode(const QString& typed)
{
    // More than two characters fail first and any other character than 0 to 9 fails next. An empty
    // text passes both tests and counts as no code.
    if (typed.size() > 2)
        return false;
    for (const QChar c : typed)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace ChartRules
