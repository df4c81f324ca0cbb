#pragma once

#include <QDialog>

class DataControl;
class DataGrid;
class QToolBar;

// The previous-year uncleared items of one bank account: listed with their amount as DR or
// CR, added through frmTransPrev, deleted at once without a question.
class frmPrevTrans : public QDialog
{
    Q_OBJECT

public:
    explicit frmPrevTrans(QWidget* parent = nullptr);

    void setAccNo(const QString& accNo) { m_accNo = accNo; }

    void Setupdata();
    void SetupGrid();
    void SetupToolbars();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void toolbarClick(const QString& key);
    void deleteCurrent();
    void showError(const QString& description);

    QString m_accNo;
    QToolBar* m_toolbar;
    DataControl* m_data;
    DataGrid* m_grid;
    bool m_loaded = false;
};
