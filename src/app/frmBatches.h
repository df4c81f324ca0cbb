#pragma once

#include <QWidget>

// The batch manager.
// A child window of the main window, one instance; its content comes with its own window.
class frmBatches : public QWidget
{
    Q_OBJECT
public:
    explicit frmBatches(QWidget* parent = nullptr);
};
