#pragma once

#include "foundation/forms/FormLoad.h"
#include "members/PledgeFlags.h"
#include "members/ui/MemberListGrid.h"

#include <QStringList>
#include <QWidget>

class DataControl;
class DataGrid;
class QToolBar;

// The member register: every member with number, ward, birth date, pledge flag and name; a
// filter bar, sorting by header, the ward changed by a right-click, and the pledges of the
// current member. A child window of the main window; closing it deletes it.
class frmMembers : public Form<QWidget>
{
    Q_OBJECT

public:
    explicit frmMembers(QWidget* parent = nullptr);

    // Recomputes every member's pledge flag and reloads the list (default order, current filter).
    // Engine errors go to the caller: the load, which then closes the window.
    void Setupdata();
    void ClearFilter();
    void SetupGrid();
    void SetupToolbar();

    // The record source as last set (for the benchmark and tests).
    QString RecordSource() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Form_Load() override;
    void toolbarClick(const QString& key);
    void filterChange(int column);
    void headClick(int column);
    void mouseUp(Qt::MouseButton button);
    void openPromises();
    enum class Flags { AsTheyAre, PutRight };
    // The list read with condition in order, the pledge flags put right first when asked.
    void readList(const QString& condition, const QString& order, Flags flags);
    // The list read again for filter in order (MemberListGrid::Reread): false when the file
    // refused it, the register then showing what it showed.
    bool reread(const MemberListGrid::Filter& filter, const QString& order, Flags flags);

    QToolBar* m_toolbar;
    DataControl* m_data;
    DataGrid* m_grid;
    QStringList m_filterFields;
    MemberListGrid::Filter m_filter;
    PledgeFlags m_pledgeFlags;
};
