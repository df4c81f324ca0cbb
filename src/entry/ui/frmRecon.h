#pragma once

#include "entry/Reconciliation.h"
#include "foundation/forms/FormLoad.h"
#include "foundation/forms/WindowSteps.h"

#include <QDialog>
#include <QPointer>
#include <memory>

struct DaoError;
class DataControl;
class DataGrid;
class DateField;
class DDCalc;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWindow;
class Printout;

// The reconciliation of one bank account against one statement: the statement page, then the
// ticking page with the difference and its light, then completion with the report. Modeless,
// and one at a time: Open() refuses a second account while one is being reconciled, and the
// window refuses an account that another program is reconciling. The rules
// and SQL live in Reconciliation and ReconReport; this window wires the controls to them.
class frmRecon : public Form<QDialog>
{
    Q_OBJECT

public:
    // Shows the reconciliation of the account, or brings the open one to the front (with a
    // message when it reconciles another account). The window deletes itself when closed.
    static frmRecon* Open(const QString& accNo, QWidget* parent = nullptr);
    static frmRecon* Instance();

    ~frmRecon() override;

    QString AccNo() const { return m_recon.AccNo(); }

    void CalcDifference();
    void CleanUp();
    // False when the completion was refused or rolled back; the window then stays open.
    bool CompleteRecon();
    Currency FullCurrentBalance();
    Currency CurrentBalance();
    // False when the account is being reconciled elsewhere: the window says so and closes. An
    // engine error goes to the caller (the load), which tells it and closes the window.
    bool LoadPrevTrans();
    Currency StartBalance();
    void PrintReport();
    void SetupControls();
    // Reads the list in the order; false when the file refused (told, and the window keeps the
    // list it shows).
    bool Setupdata(const QString& sOrder);
    Currency UnCleared();
    void RefreshData() { m_refreshed = true; }
    void SetupGrid();
    void Warning();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape closes a dialog without a close event: it takes the same way out.
    void reject() override;

private:
    explicit frmRecon(const QString& accNo, QWidget* parent);
    // Closes the window whose load holds no account, without the question of the close.
    void goWithoutTheAccount();

    // Asks about typing not stored and lets the account go; False when the user keeps the window.
    bool readyToClose();

    void Form_Load() override;
    // How the window reads again what it shows: an engine error told once in its own box.
    WindowSteps::Reread reread();
    // Setupdata's read; engine errors go to the caller and leave the list as it was.
    void fillList(const QString& sOrder);
    void focusWindowChanged(QWindow* window);
    void cmdNext_Click();
    void cmdPrev_Click();
    void tick();
    void headClick(int column);
    void sideOf(DDCalc* field, const QRadioButton* debit);
    void setLight(const QString& key);
    void syncStatement();
    // The statement page as typed: number, date, opening and closing balance.
    QStringList statementState() const;
    // Closes without asking about the statement: completed, or dropped by the user's own answer.
    void closeQuietly();
    int box(const QString& prompt, int style);
    // An engine error, with lead before it, through EngineError as one of the window's own boxes.
    void box(const DaoError& error, const QString& lead = QString());
    // What a service handed back, every message as one of the window's own boxes.
    void box(const Outcome& outcome);

    Reconciliation m_recon;
    QTabWidget* m_SSTab;
    QLineEdit* m_txtStatementNo;
    DateField* m_DTDate;
    DDCalc* m_DDCOpen;
    DDCalc* m_DDCClose;
    QRadioButton* m_optDROpen;
    QRadioButton* m_optCROpen;
    QRadioButton* m_optDRClose;
    QRadioButton* m_optCRClose;
    QLabel* m_Label4;
    DataControl* m_datMark;
    DataGrid* m_TDBGMark;
    QLabel* m_Label5;
    QLineEdit* m_txtDifference;
    QLabel* m_Image1;
    QPushButton* m_cmdCancel;
    QPushButton* m_cmdPrev;
    QPushButton* m_cmdNext;
    std::unique_ptr<Printout> m_report;
    bool m_refreshed = false;
    bool m_cleanedUp = false;
    bool m_refused = false;
    bool m_quietClose = false;
    // The statement page as the load left it; empty until the window has loaded whole.
    QStringList m_loadedStatement;
    // Set when another window of the program took over: the next return asks again.
    bool m_returnPending = true;
    int m_ownBoxes = 0;
};
