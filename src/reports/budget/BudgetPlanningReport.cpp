/*
 * Prints the budget planning report from one query of every budget row under its group header,
 * ordered by group, account and year. The loop places each row into one of six slots by year and
 * sign and adds it to the account, group and grand arrays. After moving to the next row, it prints
 * the account row when the number changes and the group total when the group name changes; a
 * group's first row also prints its caption line. The loop breaks at end of data before these
 * checks, so the last account, the last group and the grand total are printed after it.
 */
#include "reports/budget/BudgetPlanningReport.h"

#include "foundation/Globals.h"
#include "foundation/printout/Printout.h"
#include "platform/core/BoxCodes.h"
#include "platform/db/Dao.h"
#include "platform/db/DaoError.h"
#include "platform/format/Format.h"
#include "platform/report/VSPrinter.h"
#include "reports/budget/BudgetLayout.h"

#include <array>

namespace {

const QString AccountFormat = QStringLiteral(">200|>700|<2700|>1000|>1000|>!1000|>1000|>1000|>!1000");
const QString GroupFormat = QStringLiteral("<3600|>1000|>1000|>!1000|>1000|>1000|>1000");
constexpr int CaptionBorder = 7;
constexpr int AccountBorder = 5;

// Slot Year (0 current, 1 next, 2 previous) of an income budget, Year + 3 of an expenditure one.
constexpr int YearCount = 3;
using Slots = std::array<Currency, 2 * YearCount>;
// Printed order: income previous, current, next year, then expenditure likewise.
constexpr int PrintOrder[] = {2, 0, 1, 5, 3, 4};
constexpr int SubscriptOutOfRange = 9;

QStringList slotCells(const Slots& slots)
{
    QStringList cells;
    for (int slot : PrintOrder)
        cells << vb::Format(slots[std::size_t(slot)].abs(), QStringLiteral("#,##0.00;; "));
    return cells;
}

} // namespace

ReportResult BudgetPlanningReport::Print(const ReportOptions& options)
{
    auto rs = MainDatabase->OpenRecordset(
        QStringLiteral("SELECT Accounts_1.AccName AS GroupName, Accounts.AccNo, Accounts.AccName, Budgets.Year, Budgets.Total "
                       " FROM (Accounts INNER JOIN Budgets ON Accounts.AccNo = Budgets.AccNo) LEFT JOIN Accounts AS "
                       "Accounts_1 ON Accounts.GroupNo = Accounts_1.GroupNo "
                       " WHERE (((Accounts_1.AccGroup)=True)) ORDER BY Accounts_1.AccNo, Accounts.Accno, Year"),
        dbOpenSnapshot);

    // The message is returned before StartDoc, so no document is made when no budget exists.
    if (rs->Eof())
        return ReportResult::Message(txt(QStringLiteral("Geen begroting ingevoer|No budgets entered")),
                                     int(BoxCodes::Exclamation));

    Printout out;
    VSPrinter& vp = out.vp();
    vp.setOrientation(VSPrinter::orPortrait);
    vp.StartDoc();
    out.TitleLine(Printout::WithWorkDate(QStringLiteral("Begroting|Budget")));
    vp.setFontSize(8);

    // The column captions that follow the first cell.
    const QStringList caption = Printout::Captions(txt(
        "Inkomste Vorige Jaar|Inkomste Huidige Jaar|Inkomste Volgende Jaar|Uitgawes Vorige Jaar|Uitgawes Huidige Jaar|"
        "Uitgawes Volgende Jaar",
        "Income Previous Year|Income Current Year|Income Next Year|Expenses Prev Year|Expenses Current Year|"
        "Expenses Next Year"));
    Field groupField = rs->Fields(QStringLiteral("GroupName"));
    Field accNo = rs->Fields(QStringLiteral("AccNo"));
    Field accName = rs->Fields(QStringLiteral("AccName"));
    Field year = rs->Fields(QStringLiteral("Year"));
    Field total = rs->Fields(QStringLiteral("Total"));

    // Read from the first row before the loop, so that row is not treated as a change of account.
    QString currentAccNo = accNo.asString();
    QString currentName = accName.asString();
    QString groupName;
    Slots account{}, group{}, grand{};
    auto accountRow = [&] {
        vp.setTableBorder(AccountBorder);
        out.Row(AccountFormat, {}, QStringList{QString(), currentAccNo, currentName} + slotCells(account));
        account = Slots{};
    };
    auto groupTotal = [&] {
        vp.setTableBorder(CaptionBorder);
        vp.AddTableCells(GroupFormat, {}, QStringList{groupName} + slotCells(group), out.ContinuesTable());
        group = Slots{};
    };
    for (;;) {
        vp.setTableBorder(CaptionBorder);
        // A new group name prints its caption row at font size 6, then calls
        // setContinuesTable(false) before the group's first account row.
        if (groupField.asString() != groupName) {
            groupName = groupField.asString();
            vp.setText(QStringLiteral("\r\n"));
            vp.setFontSize(6);
            out.ContinueRow(GroupFormat, {}, QStringList{groupName} + caption);
            out.setContinuesTable(false);
        }
        const int y = year.asInt();
        if (y < 0 || y >= YearCount)
            throw DaoError{SubscriptOutOfRange, QStringLiteral("Subscript out of range")};
        const Currency amount = total.asCurrency();
        // A negative total counts as income. Year 1 with -500 goes to slot 1, and Year 2 with 300
        // goes to slot 5.
        const auto slot = std::size_t(amount < Currency() ? y : y + YearCount);
        // The account slot is assigned, so a repeated year within one account keeps only its last
        // amount there, while the group and grand arrays add both.
        account[slot] = amount;
        group[slot] += amount;
        grand[slot] += amount;

        rs->MoveNext();
        if (rs->Eof())
            break;
        if (accNo.asString() != currentAccNo) {
            accountRow();
            currentAccNo = accNo.asString();
            currentName = accName.asString();
        }
        if (groupField.asString() != groupName) {
            // The account row for the group's last account was already printed above, so the total
            // follows it.
            groupTotal();
            if (options.pageBreaks == 1)
                vp.NewPage();
        }
    }
    accountRow();
    groupTotal();
    if (options.pageBreaks == 1)
        vp.NewPage();
    else
        vp.setText(QStringLiteral("\r\n"));
    // The grand total repeats the captions, with a blank first cell, above its own row.
    vp.setTableBorder(CaptionBorder);
    out.ContinueRow(GroupFormat, {}, QStringList{QString()} + caption);
    vp.AddTableCells(GroupFormat, {}, QStringList{txt("Groot totaal", "Grand Total")} + slotCells(grand),
                     out.ContinuesTable());
    return out.Finish();
}
