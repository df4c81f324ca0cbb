#pragma once

#include "foundation/forms/FormLoad.h"

#include <QDialog>

class DataControl;
class DataGrid;
class QToolBar;

// The previous-year uncleared items of one bank account: listed with their amount as DR or
// CR, added through frmTransPrev, deleted at once without a question.
class frmPrevTrans : public Form<QDialog>
{
    Q_OBJECT

public:
    explicit frmPrevTrans(QWidget* parent = nullptr);

    void setAccNo(const QString& accNo) { m_accNo = accNo; }

    // Reads the list again; an engine error is shown and the rows stay.
    void Setupdata();
    void SetupGrid();
    void SetupToolbars();

private:
    void Form_Load() override;
    // Reads the account's items into the list; engine errors go to the caller.
    void ReadItems();
    void toolbarClick(const QString& key);
    void deleteCurrent();

    QString m_accNo;
    QToolBar* m_toolbar;
    DataControl* m_data;
    DataGrid* m_grid;
};
