/*
 * Holds the window-free side of a transaction entry in two grid arrays, the main line and the
 * splits, whose cells the dialogs bind to and edit directly. The reset methods rebuild those
 * arrays, and TakeAccountCell rewrites a typed account cell in place. CellAmount is the one reader
 * of amount cells: SplitTotal, Check and BuildLines all go through it, so they treat typed text
 * and program-put amounts the same way. Check collects messages in a fixed order: document number,
 * split count, amounts and totals, side, then accounts. BuildLines runs after a clean Check and
 * takes its signs only from the chosen side.
 */
#include "entry/TransactionEntry.h"

#include "foundation/Globals.h"
#include "foundation/modCommon.h"
#include "ledger/TLines.h"
#include "ledger/clsAccount.h"
#include "members/clsMembers.h"
#include "platform/format/Format.h"
#include "platform/format/ParseAmount.h"
#include "platform/core/GridArray.h"

namespace {

// A message about a typed text: the text stands before the translated rest in both languages.
QString aboutTyped(const QString& typed, const QString& rest)
{
    // The leading quote pairs with the quote that opens rest, so typed "999" with the account
    // message gives "'999' is an invalid account number".
    return QStringLiteral("'") + typed + txt(rest);
}

} // namespace

// Both arrays start with one row, so each bound grid has a row to show before any reset.
TransactionEntry::TransactionEntry()
    : m_main(std::make_shared<GridArray>(1, ColumnCount))
    , m_splits(std::make_shared<GridArray>(1, ColumnCount))
{
}

void TransactionEntry::ResetMainLine(const QString& accNo)
{
    // Clearing comes first because the look-up reads the account number that ClearMainLine has
    // just written.
    ClearMainLine(accNo);
    LookUpMainName();
}

void TransactionEntry::ClearMainLine(const QString& accNo)
{
    // Clear then ReDim drops every earlier row, leaving exactly one.
    m_main->Clear();
    m_main->ReDim(1, ColumnCount);
    m_main->setValue(0, AccNoColumn, accNo);
    m_main->setValue(0, NameColumn, QString());
    m_main->setValue(0, AmountColumn, QString());
}

void TransactionEntry::LookUpMainName()
{
    clsAccount account;
    // The fetch result is not checked; the name written is whatever the account object holds after
    // the fetch.
    account.TFetch(m_main->Value(0, AccNoColumn));
    m_main->setValue(0, NameColumn, account.AccName());
}

void TransactionEntry::ResetSplits()
{
    m_splits->Clear();
    m_splits->ReDim(1, ColumnCount);
}

TransactionEntry::AccountCell TransactionEntry::TakeAccountCell(GridArray& lines, int row, bool refuseGroups) const
{
    const QString typed = lines.Value(row, AccNoColumn).toString();
    clsAccount account;
    // The cell is looked up in standard form, but on failure the typed text is what stays.
    if (!account.TFetch(QVariant(account.StandardForm(typed)))) {
        lines.setValue(row, NameColumn, QString());
        // A blank or whitespace-only cell is not an error: it is emptied and counts as Taken.
        if (!typed.trimmed().isEmpty())
            return AccountCell::Unknown;
        lines.setValue(row, AccNoColumn, QString());
        return AccountCell::Taken;
    }
    // Groups are tested only after a successful fetch, so an unknown number is never reported as a
    // group.
    if (refuseGroups && account.Group()) {
        lines.setValue(row, AccNoColumn, QString());
        lines.setValue(row, NameColumn, QString());
        return AccountCell::GroupRefused;
    }
    // The cell is rewritten with the account's own number, replacing the typed form.
    lines.setValue(row, AccNoColumn, account.AccNo());
    lines.setValue(row, NameColumn, account.AccName());
    return AccountCell::Taken;
}

std::optional<Currency> TransactionEntry::CellAmount(const QVariant& cell)
{
    if (cell.metaType() == QMetaType::fromType<Currency>()) {
        // An amount put in by the program is held to what the file can keep, as a typed one.
        const Currency amount = cell.value<Currency>();
        // A Currency the file cannot hold is treated like unreadable text.
        if (!amount.isStorable())
            return std::nullopt;
        return amount.abs();
    }
    const QString text = cell.toString();
    // Whitespace-only text reads as a zero amount, not as an error.
    if (text.trimmed().isEmpty())
        return Currency();
    const std::optional<Currency> v = ParseAmount(text);
    if (!v)
        return std::nullopt;
    // The sign is dropped: "-12.50" and "12.50" give the same amount, because BuildLines sets
    // signs from the side.
    return v->abs();
}

Currency TransactionEntry::SplitTotal() const
{
    Currency total;
    for (int r = 0; r < m_splits->Count(); ++r)
        total += CellAmount(m_splits->Value(r, AmountColumn)).value_or(Currency());
    return total;
}

QList<TransactionEntry::Problem> TransactionEntry::Check(bool checkDocNo, const QString& docNo, Side side) const
{
    QList<Problem> problems;
    if (checkDocNo && docNo.isEmpty())
        problems << Problem{txt("Dokument nommer mag nie blanko wees nie|Doc number may not be blank")};
    if (m_splits->Count() == 0)
        problems << Problem{txt("Geen verdeling nie|No splits")};

    // A cell that is no amount is named; the totals are compared only when every cell reads and
    // their sum is a number (a split that takes it past the range is named instead).
    bool amountsRead = true;
    // Becomes empty once Currency::sum cannot hold the running total, which stops further summing.
    std::optional<Currency> total = Currency();
    auto checkAmount = [&](const GridArray& lines, int row, bool split) {
        const QVariant cell = lines.Value(row, AmountColumn);
        const std::optional<Currency> amount = CellAmount(cell);
        // Only splits are summed; the main row goes through the same reading check with split
        // false.
        if (amount && split && total)
            total = Currency::sum(*total, *amount);
        if (!amount || !total) {
            amountsRead = false;
            const QString shown = cell.metaType() == QMetaType::fromType<Currency>() ? cell.value<Currency>().toString()
                                                                                      : cell.toString();
            problems << Problem{modCommon::InvalidAmount(shown)};
            // After a failure the total restarts at zero, so the next split is summed and checked
            // again rather than named for the same overflow; amountsRead stays false, so no totals
            // message follows.
            total = total.value_or(Currency());
        }
    };
    checkAmount(*m_main, 0, false);
    for (int r = 0; r < m_splits->Count(); ++r)
        checkAmount(*m_splits, r, true);

    // Example: main 100, splits 60 and 30; every cell reads, 90 differs from 100, and the message
    // gives 90 as the right main amount.
    if (amountsRead && total != CellAmount(m_main->Value(0, AmountColumn)).value_or(Currency())) {
        const QString shown = vb::Format(*total, QStringLiteral("Currency"));
        problems << Problem{txt(QStringLiteral("Totaal van verdeling stem nie ooreen met hoofbedrag nie, dit behoord ") + shown
                                + QStringLiteral(" te wees") + QStringLiteral("|Total of splits does not match main amount, it should be ")
                                + shown)};
    }
    // The aboutSide flag makes JoinProblems use a different joining text after this message.
    if (side == Side::None)
        problems << Problem{txt("Dui aan of hoofbedrag DT of KT is|Indicate whether main amount is DR or CR"), true};

    clsAccount accounts;
    const QString invalidAccount = QStringLiteral("' is 'n ongeldige rekeningnommer|' is an invalid account number");
    // An empty account cell does not show which line is meant, nor does a number typed on one
    // of several splits: the message names the line.
    auto accountProblem = [&](const QString& accNo, const QString& line, bool split) {
        const QString text = aboutTyped(accNo, invalidAccount);
        // Example: an empty main account gets " (main line)" after the message; "999" on the
        // second split gets " (split, row 2)"; "999" on the main line gets no suffix.
        return Problem{accNo.isEmpty() || split ? text + line : text};
    };
    const QString mainAccount = m_main->Value(0, AccNoColumn).toString();
    if (!accounts.Find(QVariant(mainAccount)))
        problems << accountProblem(mainAccount, txt(" (hooflyn)| (main line)"), false);
    for (int r = 0; r < m_splits->Count(); ++r) {
        const QString accNo = m_splits->Value(r, AccNoColumn).toString();
        if (!accounts.Find(QVariant(accNo)))
            problems << accountProblem(accNo, txt(" (verdeling, ry %1)| (split, row %1)").arg(r + 1), true);
    }
    return problems;
}

QString TransactionEntry::JoinProblems(const QList<Problem>& problems)
{
    QString joined;
    // Each joining text is chosen by the previous message. Messages a, b, c give a, a new line,
    // "AND " b, a new line, "AND " c.
    for (int i = 0; i < problems.size(); ++i) {
        if (i > 0)
            joined += QStringLiteral("\r\n")
                      + txt(problems.at(i - 1).aboutSide ? QStringLiteral("EN  |AND ") : QStringLiteral("EN |AND "));
        joined += problems.at(i).text;
    }
    return joined;
}

void TransactionEntry::BuildLines(TLines& lines, Side side) const
{
    clsAccount rules;
    const bool debit = side == Side::Debit;
    // An unreadable amount counts as zero here, so Check has to pass first.
    const Currency main = CellAmount(m_main->Value(0, AmountColumn)).value_or(Currency());
    // Example: Debit with main 100 and one split 100 gives +100 then -100; Credit or None gives
    // -100 then +100.
    lines.Add(rules.StandardForm(m_main->Value(0, AccNoColumn).toString()), debit ? main : -main);
    for (int r = 0; r < m_splits->Count(); ++r) {
        const Currency split = CellAmount(m_splits->Value(r, AmountColumn)).value_or(Currency());
        lines.Add(rules.StandardForm(m_splits->Value(r, AccNoColumn).toString()), debit ? -split : split);
    }
}

TransactionEntry::TypeSettings TransactionEntry::SettingsFor(const QString& tType)
{
    TypeSettings s;
    // Positional fields follow the struct order: caption, doc-number label, detail label, debit
    // shown, credit shown, selected side, detail text, series.
    if (tType == QLatin1String("C")) {
        s = {txt("Tjek|Cheque"), txt("Tjek nr|Cheque no"), txt("Betaal|Pay"),
             false, true, Side::Credit, QString(), QStringLiteral("CHEQUE")};
    } else if (tType == QLatin1String("R")) {
        s = {txt("Kwitansie|Receipt"), txt("Kwitansie nr|Receipt no"),
             txt("Ontvang van|Received from"), true, false, Side::Debit, QString(), QStringLiteral("RECEIPT")};
    } else if (tType == QLatin1String("J")) {
        s = {txt("Joernaal|Journal"), txt("Dokument nr|Doc no"), txt("Detail"),
             true, true, Side::None, QString(), QStringLiteral("JOURNAL")};
    } else if (tType == QLatin1String("D")) {
        s = {txt("Deposito|Deposit"), txt("Strokie nr|Slip no"), txt("Detail"),
             false, true, Side::Credit, txt("Deposito|Deposit"), QStringLiteral("DEPOSIT")};
    } else {
        // An unknown type keeps the defaults: no side options, Side::None and no series.
        s.caption = txt("Transaksie|Transaction");
    }
    return s;
}

TransactionEntry::Member TransactionEntry::LookUpMember(const QString& memberNo)
{
    clsMembers member;
    // The fetch result is not checked; the three fields hold whatever the member object gives
    // after it.
    member.TFetch(memberNo);
    return {member.MemberNo(), member.MemberName(), member.Wyk()};
}
