#pragma once

#include <QWidget>

// The debit-order batch manager.
// A child window of the main window, one instance; its content comes with its own window.
class frmBatchesDO : public QWidget
{
    Q_OBJECT
public:
    explicit frmBatchesDO(QWidget* parent = nullptr);
};
