#pragma once

#include "foundation/forms/FormLoad.h"
#include "members/ui/MemberListGrid.h"

#include <QDialog>
#include <QStringList>
#include <memory>

class DataControl;
class DataGrid;
class QMouseEvent;
class QToolBar;

// Picks members. Single pick (Mode 0): the chosen member's number, name and ward are read back
// afterwards. Multi-select (any other Mode): the selected members get Members.Pick = True and
// the caller reads those. Mode and the outputs stay readable between showings, like the one
// program-wide dialog they stand for; OnlyDebitOrders holds for the next showing only.
class frmPickMember : public Form<QDialog>
{
    Q_OBJECT

public:
    explicit frmPickMember(QWidget* parent = nullptr);
    ~frmPickMember() override;

    static QString MemberNo();
    static QString MemberName();
    static void setMode(int vMode);
    static int Mode();
    static void setOnlyDebitOrders(bool vBool);
    static QString Wyk();

    void Setupdata();
    void SetupToolbar();
    void ClearFilter();
    void SetupGrid();

    // Shows the picker modally with the inputs set before.
    static void ShowModal(QWidget* parent = nullptr);

    QString RecordSource() const;

    // Closing ends the showing: the next one loads anew and the debit-order restriction lapses.
    void done(int r) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load() override;
    QString sourceWithoutOrder(const QString& condition) const;
    // The list read with condition, by name; the outputs emptied.
    void readList(const QString& condition);
    void filterChange(int column);
    void headClick(int column);
    void dblClick();
    void pickCurrent();
    void flagSelected();
    void toolbarClick(const QString& key);

    QToolBar* m_toolbar;
    DataControl* m_data;
    DataGrid* m_grid;
    QStringList m_filterFields;
    MemberListGrid::Filter m_filter;
    std::unique_ptr<QMouseEvent> m_click; // the double-click in the grid that picks
};
