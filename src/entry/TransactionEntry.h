#pragma once

#include "platform/format/Currency.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

class GridArray;
class TLines;

// What the ledger entry and the batch entry share without a window: the main line and the
// split lines as in-memory arrays (cells: account number, name, amount as typed), the account
// cells, the member look-up, the checks before a save with their collected messages, and the
// signs of the lines, which come from the Debit/Credit choice and never from what was typed.
class TransactionEntry
{
public:
    enum Column { AccNoColumn = 0, NameColumn = 1, AmountColumn = 2 };
    static constexpr int ColumnCount = 3;
    enum class Side { None, Debit, Credit };

    // One collected message, already in the current language. The message about the side is
    // followed by a joining text of its own.
    struct Problem
    {
        QString text;
        bool aboutSide = false;
    };

    // What a type of transaction looks like in the dialog.
    struct TypeSettings
    {
        QString caption;
        QString docNoLabel;
        QString detailLabel;
        bool debitShown = false;
        bool creditShown = false;
        Side selected = Side::None;
        QString detailText; // put into the detail box ("D" only)
        QString series;     // the document-number series
    };

    struct Member
    {
        QString memberNo;
        QString memberName;
        QString wyk;
    };

    TransactionEntry();

    const std::shared_ptr<GridArray>& MainLine() const { return m_main; }
    const std::shared_ptr<GridArray>& Splits() const { return m_splits; }

    // One main row with the account, its name (looked up) and no amount.
    void ResetMainLine(const QString& accNo);
    // The same without the look-up: the name stays empty until LookUpMainName.
    void ClearMainLine(const QString& accNo);
    // Puts the main account's name into the main row; engine errors go to the caller.
    void LookUpMainName();
    // One empty split row.
    void ResetSplits();

    // What became of a typed account cell.
    enum class AccountCell { Taken, GroupRefused, Unknown };
    // The number typed into a row's account cell, put in standard form and looked up: the row
    // gets the account's number and name (an empty cell stays empty). A group is refused when
    // refuseGroups holds: both cells are emptied. A number that names no account stays in its
    // cell as typed, with no name, so the clerk sees it and the save can name it.
    AccountCell TakeAccountCell(GridArray& lines, int row, bool refuseGroups) const;

    // A typed amount without its sign; an empty cell is 0; nothing for text that is no amount.
    static std::optional<Currency> CellAmount(const QVariant& cell);
    // The sum of the split amounts that read as amounts.
    Currency SplitTotal() const;

    // The checks before a save, in order; the document number is checked only when asked.
    QList<Problem> Check(bool checkDocNo, const QString& docNo, Side side) const;
    // The messages as one text: from the second on, each on a new line after "AND".
    static QString JoinProblems(const QList<Problem>& problems);

    // The lines to save: the main line first, then the splits in order, accounts in standard
    // form; the main line +|amount| for Debit and -|amount| otherwise, each split the opposite.
    void BuildLines(TLines& lines, Side side) const;

    static TypeSettings SettingsFor(const QString& tType);
    // The member with that number; empty texts when there is none.
    static Member LookUpMember(const QString& memberNo);

private:
    std::shared_ptr<GridArray> m_main;
    std::shared_ptr<GridArray> m_splits;
};
