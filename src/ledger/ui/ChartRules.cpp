/*
 * Runs the direct queries the chart window needs around clsAccount: a balance summed from tLines,
 * the current year's budget row, the creation of the root account, a bulk move of a group's
 * accounts between balance-sheet positions, and a check of typed nominated codes. Each read opens
 * and closes its own snapshot recordset on MainDatabase, and the updates are run with Execute.
 * Account numbers reach the SQL through modCommon::QuoteSql.
 */
#include "ledger/ui/ChartRules.h"

#include "foundation/Globals.h"
#include "foundation/modCommon.h"
#include "ledger/AccountTypes.h"
#include "ledger/clsAccount.h"
#include "platform/core/ProgramServices.h"
#include "platform/db/Dao.h"
#include "platform/format/Format.h"

namespace ChartRules {

QString BalanceText(const QString& accNo)
{
    auto rs = MainDatabase->OpenRecordset(
        QStringLiteral("Select Sum(Amount) as Total from tLines Where accno = ") + modCommon::QuoteSql(accNo), dbOpenSnapshot);
    const Field total = rs->Fields(QStringLiteral("Total"));
    QString text;
    // Sum over no rows gives Null, which is kept apart from a zero total: an account without lines
    // shows R0.00, while lines that add up to nothing use the format's zero section.
    if (total.isNull())
        text = QStringLiteral("R0.00");
    else
        text = vb::Format(total.asCurrency(), txt("0.00 \\D\\T ;0.00 \\K\\T ;0.00|0.00 \\D\\R ;0.00 \\C\\R ;0.00"));
    rs->Close();
    return text;
}

BudgetLine BudgetOf(const QString& accNo)
{
    BudgetLine line;
    auto rs = MainDatabase->OpenRecordset(
        QStringLiteral("Select Total from budgets Where Year = 0 and accno = ") + modCommon::QuoteSql(accNo), dbOpenSnapshot);
    // Only the row of Year = 0 is read; without it the line has no amount and found stays false.
    if (rs->Eof()) {
        line.caption = txt("Geen begroting|No budget");
    } else {
        const Currency total = rs->Fields(QStringLiteral("Total")).asCurrency();
        line.found = true;
        // A negative total counts as income, and zero or positive as expense; for example, -1200
        // gives the income caption and, through abs, R1,200.00.
        line.caption = txt("Begrote|Budgeted") + (total.isNegative() ? txt(" inkomste| income") : txt(" uitgawe| expense"));
        line.amount = vb::Format(total.abs(), QStringLiteral("R#,##0.00"));
    }
    rs->Close();
    return line;
}

void CreateFirstAccounts()
{
    auto types = MainDatabase->OpenRecordset(QStringLiteral("SELECT * FROM AccTypes Where TypeNo = ") + QString::number(AccountType::Ledger), dbOpenSnapshot);
    clsAccount root;
    root.Clear();
    root.setAccNo(QStringLiteral("001.000"));
    // Without an AccTypes row for the ledger type, the root is created with an empty name.
    root.setAccName(types->Eof() ? QString() : txt(types->Fields(QStringLiteral("Description")).asString()));
    root.setAccType(AccountType::Ledger);
    // Headings the file holds, so the root, which carries the year's result, stands on the
    // balance sheet; its headings cannot be edited afterwards.
    root.setAssetGroup(modCommon::RootBalanceGroup(true));
    root.setLiabilityGroup(modCommon::RootBalanceGroup(false));
    root.setCreatedBy(CurrentUser.UserName());
    root.setDateCreated(ProgramServices::now());
    root.setGroup(false);
    root.Add();
    types->Close();
}

void RepointBalanceGroups(const QString& accNo, long oldAsset, long newAsset, long oldLiability, long newLiability)
{
    // The Like pattern keeps both updates to accounts whose number starts with the group's first
    // three characters; for 005.000 the pattern is 005* and it matches 005.001, 005.002 and the
    // group row itself.
    const QString pattern = modCommon::QuoteSql(accNo.left(3) + QStringLiteral("*"));
    // Only rows at the old position move: with oldAsset 3 and newAsset 4, an account of the group
    // at asset position 3 goes to 4, while one at 5 stays at 5.
    MainDatabase->Execute(QStringLiteral("Update accounts set AssetGroup = ") + QString::number(newAsset)
                          + QStringLiteral(" WHERE AssetGroup = ") + QString::number(oldAsset) + QStringLiteral(" And AccNo Like ")
                          + pattern);
    MainDatabase->Execute(QStringLiteral("Update accounts set LiabilityGroup = ") + QString::number(newLiability)
                          + QStringLiteral(" WHERE LiabilityGroup = ") + QString::number(oldLiability)
                          + QStringLiteral(" And AccNo Like ") + pattern);
}

bool IsNominatedCode(const QString& typed)
{
    // Length is checked first, then each character: "7" and "07" pass, "123" fails on length and
    // "1a" on its second character; an empty text skips the loop and passes as no code.
    if (typed.size() > 2)
        return false;
    for (const QChar c : typed)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace ChartRules
