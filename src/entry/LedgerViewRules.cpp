/*
 * Builds the ledger view's SQL text, sort orders, amount cells, balance format, toolbar states,
 * budget line and caption as free functions that keep no state. Only BudgetText reads the
 * database; the rest work from their arguments alone. ButtonStates is the one toolbar rule, and
 * Allows asks it again when an action runs.
 */
#include "entry/LedgerViewRules.h"

#include "entry/RunningBalance.h"
#include "foundation/Globals.h"
#include "ledger/AccountTypes.h"
#include "platform/db/Dao.h"
#include "platform/format/Format.h"

namespace LedgerViewRules {

QString BaseQuery()
{
    return QStringLiteral("SELECT Transactions.TNo, TSeq, AccNo, Amount, TDate, TType, ")
           + QStringLiteral(" DocNo, TDetail, Status, Notes ")
           + QStringLiteral(" FROM Transactions INNER JOIN TLines ON Transactions.TNo = TLines.TNo ")
           + QStringLiteral(" WHERE AccNo = ?");
}

QString DateOrder()
{
    // LedgerRows::Read compares an order with this exact text to choose its own in-memory date
    // sort, by date and then by the number's Val, so this text and that sort must keep to the same
    // order.
    return QStringLiteral("TDate, Val(Transactions.TNo)");
}

QString SortClause(int column)
{
    // Type sorts by type then document number, and Detail by detail then date; Date, Debit,
    // Credit, Balance and any number outside the enum all fall to DateOrder.
    switch (column) {
    case TypeColumn:
        return QStringLiteral("TType, DocNo");
    case DocNoColumn:
        return QStringLiteral("DocNo");
    case StatusColumn:
        return QStringLiteral("Status");
    case DetailColumn:
        return QStringLiteral("TDetail, TDate");
    default:
        return DateOrder();
    }
}

QVariant DebitCell(const QVariant& amount)
{
    // Null or unset gives empty text, and so does an amount on the other side: 250 shows as a
    // debit, -250 as a credit, and 0 on neither side.
    if (amount.isNull() || !amount.isValid())
        return QString();
    const Currency v = RunningBalance::AmountOf(amount);
    return v > Currency() ? QVariant::fromValue(v) : QVariant(QString());
}

QVariant CreditCell(const QVariant& amount)
{
    if (amount.isNull() || !amount.isValid())
        return QString();
    const Currency v = RunningBalance::AmountOf(amount);
    return v < Currency() ? QVariant::fromValue(v) : QVariant(QString());
}

QString BalanceFormat()
{
    // Each language's text has three sections, for positive, negative and zero balances; the
    // backslashes make the letters show as written.
    return txt("0.00 \\D\\T ;0.00 \\K\\T ;0.00|0.00 \\D\\R ;0.00 \\C\\R ;0.00");
}

QMap<QString, bool> ButtonStates(long accType, const clsUser& user)
{
    // Every key is set here, so the map always holds all nine and later steps only switch them;
    // Account and Exit are never switched off.
    QMap<QString, bool> on;
    for (const char* key : {"Account", "Journal", "Exit"})
        on[QString::fromLatin1(key)] = true;
    for (const char* key : {"Budget", "PrevTrans", "Cheque", "Receipt", "Deposit", "Recon"})
        on[QString::fromLatin1(key)] = false;

    if (accType == AccountType::BankAccount) {
        on[QStringLiteral("Cheque")] = true;
        on[QStringLiteral("Recon")] = true;
        on[QStringLiteral("PrevTrans")] = true;
        on[QStringLiteral("Receipt")] = false;
    } else if (accType == AccountType::Cash) {
        on[QStringLiteral("Receipt")] = true;
        on[QStringLiteral("Deposit")] = true;
    } else if (accType == AccountType::IncomeAndExpenditure) {
        on[QStringLiteral("Budget")] = true;
    }

    // A right withheld overrides the type; the previous-year items go by the type alone.
    if (!user.Budgets())
        on[QStringLiteral("Budget")] = false;
    if (!user.Cheques())
        on[QStringLiteral("Cheque")] = false;
    if (!user.Receipts())
        on[QStringLiteral("Receipt")] = false;
    if (!user.Journals())
        on[QStringLiteral("Journal")] = false;
    if (!user.Deposits())
        on[QStringLiteral("Deposit")] = false;
    if (!user.Recon())
        on[QStringLiteral("Recon")] = false;
    // A bank account for a user without the Recon right ends with Cheque and PrevTrans on and
    // Recon off.
    return on;
}

bool Allows(const QString& key, long accType, const clsUser& user)
{
    // Rebuilds the whole map on each call; a key that is not in it gives false.
    return ButtonStates(accType, user).value(key, false);
}

QString EntryType(const QString& key)
{
    static const QMap<QString, QString> types{{QStringLiteral("Cheque"), QStringLiteral("C")},
                                              {QStringLiteral("Receipt"), QStringLiteral("R")},
                                              {QStringLiteral("Journal"), QStringLiteral("J")},
                                              {QStringLiteral("Deposit"), QStringLiteral("D")}};
    return types.value(key);
}

QString BudgetText(const QString& accNo)
{
    auto rs = MainDatabase->OpenRecordset(QStringLiteral("Select Total from budgets Where Year = 0 and accno = ?"),
                                          {accNo}, dbOpenSnapshot);
    if (rs->Eof()) {
        rs->Close();
        return QString();
    }
    const Currency total = rs->Fields(QStringLiteral("Total")).asCurrency();
    rs->Close();
    // A negative total reads as income and any other, zero included, as expense, shown without its
    // sign: -1200 gives the income text with 1200.00.
    return txt("Begrote|Budgeted")
           + txt(total.isNegative() ? QStringLiteral(" inkomste| income") : QStringLiteral(" uitgawe| expense"))
           + QStringLiteral(" = R") + vb::Format(total.abs(), QStringLiteral("0.00"));
}

QString Caption(const QString& accNo, const QString& accName)
{
    return txt("Transaksies|Transactions") + QStringLiteral(" - ") + accNo
           + QStringLiteral(" - ") + accName;
}

std::optional<qint32> WholeTNo(const QVariant& tno)
{
    bool ok = false;
    // toInt also takes a sign and leading noughts, so " 007 " gives 7 and "-3" gives -3, while
    // empty text gives none.
    const qint32 n = tno.toString().trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

} // namespace LedgerViewRules
