#pragma once

#include "entry/TransactionEntry.h"
#include "foundation/forms/FormLoad.h"

#include <QDialog>
#include <QSet>
#include <QStringList>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class UnboundGrid;

// The window part the ledger entry and the batch entry share: detail, member and note boxes,
// the Debit/Credit choice, the main-line grid and the split grid over the arrays of a
// TransactionEntry, and the bottom row of buttons. It handles the account cells, the member
// look-up and the checks before a save; each dialog adds its own fields, its save and its reset.
// Closing by Close, Escape or the close box while the entry differs from the one the dialog
// last started or loaded asks before the typing is dropped; Cancel drops it without a question.
class EntryDialog : public Form<QDialog>
{
    Q_OBJECT

public:
    explicit EntryDialog(QWidget* parent = nullptr);
    ~EntryDialog() override;

    // Closing ends the showing: the next one loads anew.
    void done(int r) override;
    // Asks first when typed data would be lost.
    void reject() override;

    // The grid columns: account, name and amount, the same in both grids.
    void SetupGrid();
    // True when the entry may be saved; otherwise the collected messages are shown.
    bool TransactionOK();

    TransactionEntry& Entry() { return m_entry; }
    TransactionEntry::Side SelectedSide() const;
    QString ChosenMemberNo() const { return m_memberNo; }
    QString ChosenWyk() const { return m_wyk; }

protected:
    // What differs between the dialogs.
    virtual bool checksDocNo() const = 0;
    // Whether the main line's account cell is typed into (and refuses groups) like a split's.
    virtual bool mainAccountEditable() const { return false; }
    // Whether the only split row may be deleted.
    virtual bool mayDeleteLastSplit() const { return false; }
    // Whether the cursor goes to the amount after an account was picked with a cell button.
    virtual bool amountAfterPick() const { return false; }
    // Whether the "..." member picker lists only members with full bank details.
    virtual bool onlyDebitOrderMembers() const { return false; }
    virtual void cmdPost_Click() = 0;
    // What each dialog loads once per showing, after the form is placed and translated, the
    // grids are set up and "Keep detail" is unticked.
    virtual void LoadEntry() = 0;

    // The document-number caption ("Label1(1)") and box ("txtDocNo"), the box as long as the
    // number both the ledger and the batch tables hold; each dialog places them.
    void newDocNoBox(const QString& caption);
    QString docNoText() const;

    // The rows of the form grid from row 1 on are taken; row 0 is the dialog's own.
    QGridLayout* formLayout() const { return m_form; }
    // Caption, labels, Debit/Credit and the prefilled detail of the type; returns the settings.
    TransactionEntry::TypeSettings ApplyTypeSettings(const QString& tType);
    // Clears the chosen member and ward, the detail and the member-number boxes.
    void ClearMember();
    void setChosenMember(const QString& memberNo, const QString& wyk)
    {
        m_memberNo = memberNo;
        m_wyk = wyk;
    }
    // Shows both arrays again after the program changed them.
    void RedisplayGrids();
    void FocusDetail();
    // The entry on screen is the one to compare with when the dialog is closed: called when a
    // new entry starts and when a stored one is loaded.
    void RememberEntry();
    // Whether the entry differs from the one remembered (the cell being typed into aside).
    bool EntryChanged() const;
    // What the user sees of the entry, as texts; each dialog adds its own fields.
    virtual QStringList EntryState() const;
    // Narrows the box to the column of that name in the ledger and the batch tables.
    static void FitToColumns(QLineEdit* box, const QString& column);

    UnboundGrid* m_tdbgMain;
    UnboundGrid* m_tdbgSplits;
    QLineEdit* m_txtDetail;
    QLineEdit* m_txtMemberNo;
    QLineEdit* m_txtNotes;
    QPushButton* m_cmdShowMember;
    QRadioButton* m_optDR;
    QRadioButton* m_optCR;
    QCheckBox* m_chkDetail;
    QLabel* m_lblDetail;
    QPushButton* m_cmdDelLine;
    QPushButton* m_command1;
    QPushButton* m_cmdCancel;
    QPushButton* m_cmdPost;
    QLabel* m_lblDocNo = nullptr;
    QLineEdit* m_txtDocNo = nullptr;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BeforePlacing() override;
    void Form_Load() override;
    bool leaveAccountCell(UnboundGrid* grid, int row, int column, int newRow, int newColumn);
    void accountButton(UnboundGrid* grid, int column);
    void memberLookUp();
    void cmdShowMember_Click();
    void cmdDelLine_Click();

    TransactionEntry m_entry;
    QGridLayout* m_form;
    QGroupBox* m_frame1;
    QString m_memberNo;
    QString m_wyk;
    // Empty until an entry was started or loaded in this showing.
    QStringList m_rememberedEntry;
    // Account numbers typed in this showing that name no account: their cells are marked.
    QSet<QString> m_unknownAccounts;
};
